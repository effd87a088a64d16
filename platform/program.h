#pragma once

#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace tibo::pc {
class Machine;
}

namespace tibo::platform {

// The desktop options of both programs. Whatever follows the options is the command tail.
struct ProgramOptions {
  bool fullscreen = false;
  int scale = 0;  // 0: the largest whole multiple that fits the desktop
  bool aspect = true;
  // Which of the three the command line chose; the others may come from the remembered settings.
  bool fullscreenGiven = false;
  bool scaleGiven = false;
  bool aspectGiven = false;
  bool headless = false;
  long frames = -1;                                       // headless: end after this many pictures
  std::vector<std::pair<long, std::string>> screenshots;  // --screenshot-at N:FILE.png
  std::string recordPath;                                 // --record FILE
  std::string demoPath;                                   // --playdemo FILE
  std::string tracePath;                                  // --trace FILE
  bool force = false;           // --force: --record and --trace may replace a file of another kind
  std::string commandTail;      // the words after the options, joined by single blanks
  std::set<std::string> flags;  // the program's own flags that were given, e.g. "--recover"

  bool has(const std::string& flag) const { return flags.count(flag) != 0; }
};

// A flag (an option without a value) that only one program takes.
struct ProgramFlag {
  std::string name;  // "--recover"
  std::string help;  // one line for --help
};

struct ProgramInfo {
  std::string executable;               // "tibo2"
  std::string windowTitle;              // "Tibo II"
  std::string version;                  // "0.8"
  bool writesPlayTrace = false;         // takes --trace: only a program with frames of play has it
  std::vector<ProgramFlag> flags = {};  // the program's own flags
  // The program's own keys for --help, each {"Ctrl+Z", "undo"} (a help of several lines parted by
  // '\n' goes on under its key), or {"", "a line of its own"}; the window's keys (fullscreen,
  // screenshot) are the runner's and follow the keys, and the lines of their own close the list.
  std::vector<std::pair<std::string, std::string>> keys = {};
  // More lines for --help (where the program looks for its files); none when empty.
  std::function<std::string()> helpNotes = {};
  // Where F12 writes a windowed run's screenshots (made when missing); the current directory when
  // empty or when it answers an empty path.
  std::function<std::filesystem::path()> screenshotFolder = {};
  // Where a windowed run remembers fullscreen, scale and aspect between runs (settings.ini); none
  // when empty or when it answers an empty path. Headless runs neither read nor write it.
  std::function<std::filesystem::path()> settingsFile = {};
};

// Parses the options, builds the machine on the chosen backend, runs `body` and answers the exit
// status: body's result, ProgramEnd's status, 2 for bad options (--trace for a program without
// play among them), a demo that cannot be played or a recording or trace that would replace a
// file of another kind, 1 for a failure that escaped or a file of the run that could not be
// written (RunOutputLost).
using ProgramBody = std::function<int(pc::Machine& machine, const ProgramOptions& options)>;
int runProgram(int argc, char** argv, const ProgramInfo& info, const ProgramBody& body);

}  // namespace tibo::platform
