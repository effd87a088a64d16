#include "platform/program_options.h"

#include <algorithm>
#include <charconv>
#include <functional>
#include <limits>
#include <optional>
#include <string_view>

namespace tibo::platform {

namespace {

// Also serves as a marker: with this maximum, numberInto words its message as "of at least".
constexpr long NoMaximum = std::numeric_limits<long>::max();

std::optional<long> wholeNumber(std::string_view text, long minimum, long maximum = NoMaximum) {
  long value = 0;
  const char* end = text.data() + text.size();
  auto [rest, error] = std::from_chars(text.data(), end, value);
  // from_chars accepts no leading blank or plus sign and reports a number too large for long as an
  // error. The last test refuses trailing text, so "12x" is not a number.
  if (text.empty() || error != std::errc() || rest != end) return std::nullopt;
  if (value < minimum || value > maximum) return std::nullopt;
  return value;
}

// Reads the value of an option that takes one; answers the problem, or "" when it was good.
using ValueReader = std::function<std::string(ProgramOptions&, const std::string&)>;

ValueReader numberInto(long minimum, long maximum,
                       const std::function<void(ProgramOptions&, long)>& store) {
  // The reader lives on in the option table, so it captures copies of the bounds and of store.
  return [minimum, maximum, store](ProgramOptions& options, const std::string& value) {
    std::optional<long> number = wholeNumber(value, minimum, maximum);
    if (!number) {
      return "needs a whole number " +
             (maximum == NoMaximum
                  ? "of at least " + std::to_string(minimum)
                  : "from " + std::to_string(minimum) + " to " + std::to_string(maximum));
    }
    store(options, *number);
    return std::string();
  };
}

// The pointer to member lets one reader serve every option that stores a path. Only an empty value
// is refused here; whether the file can be opened is not checked.
ValueReader pathInto(std::string ProgramOptions::*field) {
  return [field](ProgramOptions& options, const std::string& value) -> std::string {
    if (value.empty()) return "needs a file name";
    options.*field = value;
    return "";
  };
}

std::string readScreenshotAt(ProgramOptions& options, const std::string& value) {
  // The first colon separates the parts, so the path may contain more of them: "100:a:b.png" asks
  // for frame 100 in "a:b.png".
  std::size_t colon = value.find(':');
  std::optional<long> frame;
  if (colon != std::string::npos) frame = wholeNumber(std::string_view(value).substr(0, colon), 0);
  // Without a colon the frame is empty too, so the test ends before it calculates with npos.
  if (!frame || colon + 1 == value.size()) return "needs FRAME:FILE.png, e.g. 100:title.png";
  options.screenshots.emplace_back(*frame, value.substr(colon + 1));
  return "";
}

struct ValueOption {
  std::string_view name;
  ValueReader read;
};

const std::vector<ValueOption>& valueOptions() {
  // Built on the first call and kept, so the pointer parseCommandLine takes to an entry stays
  // valid.
  static const std::vector<ValueOption> table = {
      {"--scale", numberInto(1, LargestScale,
                             [](ProgramOptions& o, long n) {
                               o.scale = static_cast<int>(n);
                               o.scaleGiven = true;
                             })},
      {"--frames", numberInto(0, NoMaximum, [](ProgramOptions& o, long n) { o.frames = n; })},
      {"--screenshot-at", readScreenshotAt},
      {"--record", pathInto(&ProgramOptions::recordPath)},
      {"--playdemo", pathInto(&ProgramOptions::demoPath)},
      {"--trace", pathInto(&ProgramOptions::tracePath)},
  };
  return table;
}

const ProgramFlag* findFlag(const ProgramInfo& info, const std::string& word) {
  for (const ProgramFlag& flag : info.flags) {
    // The pointer leads into info.flags and is good only while that list is unchanged.
    if (flag.name == word) return &flag;
  }
  return nullptr;
}

CommandLine refuse(std::string problem) {
  // Starting from a fresh CommandLine drops whatever options were read before the problem.
  CommandLine refused;
  refused.action = CommandLine::Action::Refuse;
  refused.problem = std::move(problem);
  return refused;
}

}  // namespace

CommandLine parseCommandLine(const std::vector<std::string>& arguments, const ProgramInfo& info) {
  CommandLine line;
  ProgramOptions& options = line.options;
  std::size_t at = 0;
  for (; at < arguments.size(); ++at) {
    const std::string& word = arguments[at];
    if (word == "--") {
      // Steps over the "--" itself, which keeps it out of the command tail. Words after it may
      // start with a dash.
      ++at;
      break;
    }
    // The empty word is tested first because it has no character to look at; it starts the tail. A
    // lone "-" counts as an option.
    if (word.empty() || word[0] != '-') break;
    if (word == "--help") {
      // Parsing goes on, so an unknown option after --help still gets the line refused.
      line.action = CommandLine::Action::Help;
    } else if (word == "--version") {
      // Help wins over version in whichever order the two are given.
      if (line.action != CommandLine::Action::Help) line.action = CommandLine::Action::Version;
    } else if (word == "--fullscreen" || word == "--windowed") {
      // Of two opposite flags the later one counts, here and for the aspect below.
      options.fullscreen = word == "--fullscreen";
      options.fullscreenGiven = true;
    } else if (word == "--aspect" || word == "--no-aspect") {
      options.aspect = word == "--aspect";
      options.aspectGiven = true;
    } else if (word == "--headless") {
      options.headless = true;
    } else if (word == "--force") {
      options.force = true;
    } else if (word == "--trace" && !info.writesPlayTrace) {
      // This has to come before the table lookup, since the table lists --trace whatever the
      // program is.
      return refuse("option '--trace' writes frames of play, which " + info.executable +
                    " does not have");
    } else if (const ProgramFlag* flag = findFlag(info, word)) {
      options.flags.insert(flag->name);
    } else {
      const ValueOption* option = nullptr;
      for (const ValueOption& candidate : valueOptions()) {
        if (word == candidate.name) option = &candidate;
      }
      if (!option) return refuse("unknown option '" + word + "'");
      if (at + 1 == arguments.size()) return refuse("option '" + word + "' needs a value");
      // The next word is the value whatever it looks like: "--record --force" names a file called
      // --force. Advancing here keeps the loop from reading the value as an option.
      std::string problem = option->read(options, arguments[++at]);
      if (!problem.empty()) return refuse("option '" + word + "' " + problem);
    }
  }
  // The words are joined without quoting, so one word "A B" and two words "A" and "B" give the
  // same tail.
  for (std::size_t first = at; at < arguments.size(); ++at) {
    if (at > first) options.commandTail += ' ';
    options.commandTail += arguments[at];
  }
  // Checked after the loop because --headless may come later than the options that need it. Help
  // and version are answered even without it.
  if (line.action == CommandLine::Action::Run && !options.headless &&
      (options.frames >= 0 || !options.screenshots.empty())) {
    return refuse("--frames and --screenshot-at need --headless");
  }
  return line;
}

namespace {

// "  NAME" and its help from column 27 on, as the options are listed.
std::string helpLine(const std::string& name, const std::string& help) {
  std::string line = "  " + name;
  line.resize(std::max<std::size_t>(line.size() + 1, 27), ' ');
  return line + help + "\n";
}

std::string programFlagsText(const ProgramInfo& info) {
  if (info.flags.empty()) return "";
  std::string text = info.executable + ":\n";
  for (const ProgramFlag& flag : info.flags) text += helpLine(flag.name, flag.help);
  return text + "\n";
}

std::string notesText(const ProgramInfo& info) {
  std::string text;
  if (info.helpNotes) text += "\n" + info.helpNotes();
  // Calling an unset function would throw, so it is tested first. No function and an empty path
  // both leave the paragraph out.
  const std::filesystem::path settings = info.settingsFile ? info.settingsFile() : "";
  if (!settings.empty()) {
    text += "\nThe window's fullscreen, scale and aspect are remembered in\n  " +
            settings.string() + "\n(the options above win over it).\n";
  }
  return text;
}

std::string keysText(const ProgramInfo& info) {
  const std::filesystem::path shots = info.screenshotFolder ? info.screenshotFolder() : "";
  std::string text = "Keys:\n";
  for (const auto& [key, help] : info.keys) {
    if (key.empty()) continue;
    // A help of several lines goes on in the help column under its key.
    std::string_view lines = help;
    for (std::string_view name = key; !lines.empty(); name = "") {
      const std::size_t end = std::min(lines.find('\n'), lines.size());
      text += helpLine(std::string(name), std::string(lines.substr(0, end)));
      lines.remove_prefix(std::min(end + 1, lines.size()));
    }
  }
  text += helpLine("Alt+Enter, F11", "fullscreen on and off") +
          helpLine("F12", "save the shown picture as tibo-NNNN.png in") +
          helpLine("", (shots.empty() ? std::string("the current directory") : shots.string()) +
                           " (it shows a note)");
  // The program's lines of their own close the list.
  for (const auto& [key, help] : info.keys) {
    if (key.empty()) text += "  " + help + "\n";
  }
  return text;
}

}  // namespace

std::string usageText(const ProgramInfo& info) {
  return "Usage: " + info.executable +
         " [OPTION]... [LEVEL FILE]\n"
         "\n"
         "Display:\n"
         "  --fullscreen             start in fullscreen (Alt+Enter or F11 toggles it)\n"
         "  --windowed               start in a window\n"
         "  --scale N                window size as a whole multiple of the picture (1 to 16)\n"
         "  --no-aspect              square pixels instead of the original 4:3 picture\n"
         "  --aspect                 the original 4:3 picture\n"
         "\n"
         "Runs without a window:\n"
         "  --headless               no window, a virtual clock\n"
         "  --frames N               end after N pictures (needs --headless)\n"
         "  --screenshot-at N:FILE   write picture N as a PNG (needs --headless, repeatable)\n"
         "  --record FILE            write the input of every frame as a demo\n"
         "  --playdemo FILE          play a demo instead of the keyboard and mouse\n" +
         std::string(
             info.writesPlayTrace
                 ? "  --trace FILE             write one line per frame of play\n"
                   "  --force                  let --record, --trace and --screenshot-at replace\n"
                   "                           a file that is not a demo, a trace or a PNG\n"
                 : "  --force                  let --record and --screenshot-at replace a file\n"
                   "                           that is not a demo or a PNG\n") +
         "\n" + programFlagsText(info) +
         "  --help                   show this help\n"
         "  --version                show the version\n"
         "  --                       ends the options: what follows is the level file name\n"
         "\n" +
         keysText(info) +
         "\n"
         "A gamepad plays every screen: the d-pad or the left stick are the arrow keys, A is up,\n"
         "B is down, Start and Back are Esc; the right stick moves the mouse pointer (the further\n"
         "it is tilted, the faster), the right shoulder button is the left mouse button and the\n"
         "left shoulder button the right one. The browser build (tools/build-web.sh) also plays\n"
         "on phones and tablets, with keys on the screen.\n" +
         notesText(info);
}

}  // namespace tibo::platform
