#pragma once

// The desktop settings a windowed run remembers between runs: fullscreen, scale and aspect, in a
// small text file (settings.ini), one "name = value" a line:
//
//   # a comment runs from '#' to the end of its line; blank lines are allowed
//   fullscreen = yes        # yes or no
//   scale = 3               # 1 to 16, or auto (the largest window that fits the desktop)
//   aspect = yes            # yes (the original 4:3 picture) or no (square pixels)
//
// A name may be missing (its default is used) or repeated (the last one counts). Anything else
// makes the file damaged: it is reported and ignored as a whole, never fatal, and the next run's
// end writes a good one over it. Options given on the command line win over the file.

#include <filesystem>
#include <iosfwd>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "platform/program.h"

namespace tibo::platform {

struct DesktopSettings {
  std::optional<bool> fullscreen;
  std::optional<int> scale;  // 0: auto
  std::optional<bool> aspect;

  bool operator==(const DesktopSettings&) const = default;
};

// A damaged settings text: the line (from 1) and what is wrong with it.
class SettingsError : public std::runtime_error {
 public:
  SettingsError(int line, const std::string& problem)
      : std::runtime_error("line " + std::to_string(line) + ": " + problem), line_(line) {}
  int line() const { return line_; }

 private:
  int line_;
};

// Throws SettingsError for a damaged text.
DesktopSettings parseDesktopSettings(std::string_view text);
// The file's text, with the comment that documents it.
std::string formatDesktopSettings(const DesktopSettings& settings);

// The file's settings; none for a missing or empty file. It is read as the level files are: a
// plain file only (a named pipe or a device is refused at once), of at most 64 KiB. A damaged or
// unreadable one is reported on `report` ("tibo2: FILE: line 2: ...; ignored") and gives none.
DesktopSettings readDesktopSettings(const std::filesystem::path& file, std::string_view program,
                                    std::ostream& report);
// Writes the file (and its folder, 0700 when new) as a level is saved: a fresh temporary file of a
// unique name in the same folder, never reached through a link, renamed over it; a settings file
// that is a symbolic link has the file it names replaced. A read-only file is left as it is. A
// failure is reported on `report` and is not fatal.
void writeDesktopSettings(const std::filesystem::path& file, const DesktopSettings& settings,
                          std::string_view program, std::ostream& report);

// The options with the remembered settings filled in where the command line gave none.
ProgramOptions withRememberedSettings(ProgramOptions options, const DesktopSettings& remembered);
// What to remember after a run with these options that ended in or out of fullscreen.
DesktopSettings settingsToRemember(const ProgramOptions& options, bool endedInFullscreen);

}  // namespace tibo::platform
