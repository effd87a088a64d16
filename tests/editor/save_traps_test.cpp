// Save replaces the file that Load finds by the name typed, keeps links as they were, and writes
// every level that was loaded, also one whose strings hold a double quote.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "tests/editor/editor_session.h"
#include "tests/editor/example_levels.h"
#include "tests/support/environment_variable.h"

namespace tibo::editor::test {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view OldBytes = "200,75,0,0,0,0,7,0,\"x\",1,0,0,0,0\r\n";
// Hand-edited: double quotes inside bare strings, which the reader keeps.
constexpr std::string_view QuotedTextBytes =
    "400,150,340,100,20,100,14,1,\"x\",.5,0,0,1,0\r\n40,80,say \"hi\",15\r\n";
constexpr std::string_view QuotedNextLevelBytes =
    "400,150,340,100,20,100,14,1,my \"best\".lev,.5,0,0,0,0\r\n";

struct SaveTrap {
  const char* what;
  std::string_view loaded;                   // the bytes of start.lev, loaded at start-up
  void (*make)(EditorSession& session);      // what the directory holds besides
  std::string saveAs;                        // the name typed at Save
  std::vector<std::string> holdingTheLevel;  // files that hold `loaded` afterwards
  std::vector<std::pair<std::string, std::string_view>> others;  // other files and their bytes
  std::set<std::string> entries;                                 // the whole directory afterwards
};

const SaveTrap Traps[] = {
    {"a name differing from a file's only in case",
     ExampleLevelBytes,
     [](EditorSession& s) { s.writeFile("Level.lev", OldBytes); },
     "LEVEL.LEV",
     {"Level.lev"},
     {},
     {"Level.lev", "start.lev"}},
    {"the exact name of one of two files differing in case",
     ExampleLevelBytes,
     [](EditorSession& s) {
       s.writeFile("A.LEV", OldBytes);
       s.writeFile("a.lev", OldBytes);
     },
     "a.lev",
     {"a.lev"},
     {{"A.LEV", OldBytes}},
     {"A.LEV", "a.lev", "start.lev"}},
    {"a text with a double quote loads and saves as it was",
     QuotedTextBytes,
     [](EditorSession&) {},
     "out.lev",
     {"out.lev"},
     {},
     {"out.lev", "start.lev"}},
    {"a next level name with double quotes",
     QuotedNextLevelBytes,
     [](EditorSession&) {},
     "out.lev",
     {"out.lev"},
     {},
     {"out.lev", "start.lev"}},
    {"a file with a second hard link",
     ExampleLevelBytes,
     [](EditorSession& s) {
       s.writeFile("a.lev", OldBytes);
       fs::create_hard_link(s.pathOf("a.lev"), s.pathOf("b.lev"));
     },
     "a.lev",
     {"a.lev", "b.lev"},
     {},
     {"a.lev", "b.lev", "start.lev"}},
    {"a dangling symbolic link",
     ExampleLevelBytes,
     [](EditorSession& s) { fs::create_symlink("made.lev", s.pathOf("link.lev")); },
     "link.lev",
     {"made.lev"},
     {},
     {"link.lev", "made.lev", "start.lev"}},
};

TEST(SaveTraps, SaveWritesTheLoadedLevelIntoTheFileLoadWouldFind) {
  for (const SaveTrap& trap : Traps) {
    SCOPED_TRACE(trap.what);
    EditorSession session;
    const test_support::EnvironmentVariable stateHome("XDG_STATE_HOME", session.pathOf(".state"));
    session.writeFile("start.lev", trap.loaded);
    trap.make(session);
    session.pressButton("Save").answer("Enter filename:", trap.saveAs).release();
    session.clickButton("Quit");
    ASSERT_EQ(session.run("start.lev"), 0);

    for (const std::string& name : trap.holdingTheLevel) {
      EXPECT_EQ(session.readFile(name), trap.loaded) << name;
    }
    for (const auto& [name, bytes] : trap.others) EXPECT_EQ(session.readFile(name), bytes) << name;
    std::set<std::string> entries = session.filesIn("");
    entries.erase(".state");
    EXPECT_EQ(entries, trap.entries);
    if (fs::exists(session.pathOf(".state/tibo2/recovery"))) {
      EXPECT_TRUE(fs::is_empty(session.pathOf(".state/tibo2/recovery")));
    }
  }
}

}  // namespace
}  // namespace tibo::editor::test
