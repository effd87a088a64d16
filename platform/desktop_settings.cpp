#include "platform/desktop_settings.h"

#include <ostream>

#include "files/failure.h"
#include "files/file_status.h"
#include "files/folders.h"
#include "files/name_value_lines.h"
#include "files/plain_file.h"
#include "files/replace_file.h"
#include "platform/program_options.h"

namespace tibo::platform {

namespace {

// Far more than the few lines the file holds; a file that never ends is cut off here.
constexpr std::size_t LargestSettingsFile = 65536;

bool yesNo(std::string_view value, int line, std::string_view name) {
  if (value == "yes") return true;
  if (value == "no") return false;
  throw SettingsError(line,
                      std::string(name) + " must be yes or no, not '" + std::string(value) + "'");
}

// Returns 0 for auto. A written "0" is refused, so 0 has no second spelling, and an empty value
// fails the same way because scale stays 0.
int scaleValue(std::string_view value, int line) {
  if (value == "auto") return 0;
  int scale = 0;
  for (char c : value) {
    // The size check comes before the next multiplication, so a long row of digits cannot
    // overflow. With a limit of 16, "1000" reaches 100 and stops at its last digit, while "40"
    // passes the loop and is refused by the range check after it.
    if (c < '0' || c > '9' || scale > LargestScale) {
      scale = -1;
      break;
    }
    scale = scale * 10 + (c - '0');
  }
  if (value.empty() || scale < 1 || scale > LargestScale) {
    throw SettingsError(line, "scale must be auto or a whole number from 1 to " +
                                  std::to_string(LargestScale) + ", not '" + std::string(value) +
                                  "'");
  }
  return scale;
}

std::string yesNoText(bool value) {
  return value ? "yes" : "no";
}

}  // namespace

DesktopSettings parseDesktopSettings(std::string_view text) {
  DesktopSettings settings;
  files::forEachNameValue(
      text,
      [&settings](const files::NameValueLine& line) {
        // No name or value holds a '#': from there on a line is a comment.
        if (line.name.find('#') != std::string_view::npos) {
          throw SettingsError(line.number, "expected name = value");
        }
        const std::string_view value =
            files::trimmedOfBlanks(line.value.substr(0, line.value.find('#')));
        if (line.name == "fullscreen") {
          settings.fullscreen = yesNo(value, line.number, line.name);
        } else if (line.name == "aspect") {
          settings.aspect = yesNo(value, line.number, line.name);
        } else if (line.name == "scale") {
          settings.scale = scaleValue(value, line.number);
        } else {
          throw SettingsError(line.number, "unknown setting '" + std::string(line.name) + "'");
        }
      },
      [](int number) { throw SettingsError(number, "expected name = value"); });
  return settings;
}

// The text parses back to equal settings as long as the scale is 0 or within the limit, since 0 is
// written as auto.
std::string formatDesktopSettings(const DesktopSettings& settings) {
  std::string text =
      "# The desktop settings of tibo2 and tiboedit, written when a window closes.\n"
      "# fullscreen = yes|no; scale = auto|1..16 (the window as a multiple of the picture);\n"
      "# aspect = yes|no (no: square pixels). Command-line options win over this file.\n";
  if (settings.fullscreen) text += "fullscreen = " + yesNoText(*settings.fullscreen) + "\n";
  if (settings.scale) {
    text += "scale = " + (*settings.scale == 0 ? "auto" : std::to_string(*settings.scale)) + "\n";
  }
  if (settings.aspect) text += "aspect = " + yesNoText(*settings.aspect) + "\n";
  return text;
}

DesktopSettings readDesktopSettings(const std::filesystem::path& file, std::string_view program,
                                    std::ostream& report) {
  std::string text;
  try {
    text = files::readPlainFile(file.string(), LargestSettingsFile, "a settings file");
  } catch (const files::Failure& unread) {
    const int number = unread.number();
    if (number == files::error_number::FileNotFound ||
        number == files::error_number::PathNotFound) {
      return {};
    }
    report << program << ": " << file.string() << ": cannot be read (" << unread.what()
           << "); ignored\n";
    return {};
  }
  try {
    return parseDesktopSettings(text);
  } catch (const SettingsError& damaged) {
    report << program << ": " << file.string() << ": " << damaged.what() << "; ignored\n";
    return {};
  }
}

void writeDesktopSettings(const std::filesystem::path& file, const DesktopSettings& settings,
                          std::string_view program, std::ostream& report) {
  const auto fail = [&](const std::string& why) {
    report << program << ": " << file.string() << ": not written: " << why << "\n";
  };
  // A file the user made read-only keeps what it says, also for the superuser.
  if (files::isReadOnlyFile(file.string())) {
    return fail("it is read-only, so this run's settings are not remembered");
  }
  try {
    files::ensureFolder(file.parent_path());
    // No copy of the old contents is kept for a file that must be rewritten in place.
    files::replaceFileBytes(file.string(), formatDesktopSettings(settings), {});
  } catch (const files::Failure& failure) {
    fail(failure.what());
  }
}

// The Given flags are needed because an option's value alone does not tell a default from a choice
// made on the command line.
ProgramOptions withRememberedSettings(ProgramOptions options, const DesktopSettings& remembered) {
  if (!options.fullscreenGiven && remembered.fullscreen)
    options.fullscreen = *remembered.fullscreen;
  if (!options.scaleGiven && remembered.scale) options.scale = *remembered.scale;
  if (!options.aspectGiven && remembered.aspect) options.aspect = *remembered.aspect;
  return options;
}

// All three fields are set, so the file made from this names all three. Fullscreen comes from how
// the run ended, not from the option it began with.
DesktopSettings settingsToRemember(const ProgramOptions& options, bool endedInFullscreen) {
  return DesktopSettings{endedInFullscreen, options.scale, options.aspect};
}

}  // namespace tibo::platform
