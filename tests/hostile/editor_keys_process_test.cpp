// The built tiboedit as a process, its keys read from a demo: Ctrl+S writes the command line's
// file where it lies, and Shift+F5's play leaves the level's start in the saved bytes.
#include <gtest/gtest.h>

#include <filesystem>

#include "tests/hostile/program_process.h"
#include "tests/support/file_bytes.h"
#include "tests/support/temporary_directory.h"

namespace tibo::hostile {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view Level =
    "640,200,500,100,300,110,14,1,\"next.lev\",1,0,1,0,0\r\n"
    "0,130,640,150\r\n";

TEST(BuiltEditorKeys, CtrlSSavesTheCommandLinesFileInItsOwnCase) {
  test_support::TemporaryDirectory dir;
  test_support::writeBytes(dir.at("mine.lev"), Level);
  // "6" widens the level; Shift+F5 plays from the pointer and Esc comes back; Ctrl+S saves; "2"
  // heightens it after the save, unsaved; Quit (x 602..638 of the tool bar).
  test_support::writeBytes(dir.at("keys.demo"),
                           "0 mouse 100 60\n"
                           "3 keys \"6\"\n"
                           "5 key scan:58\n"
                           "10 key esc\n"
                           "14 keys \"\\x13\"\n"
                           "16 keys \"2\"\n"
                           "18 mouse 620 5 left\n"
                           "19 mouse 620 5\n");
  const ProgramRun editor =
      runProgramIn(dir.path(), TIBOEDIT_PROGRAM,
                   {"--headless", "--frames", "100", "--playdemo", "keys.demo", "mine.lev"});
  ASSERT_EQ(editor.status, 0) << editor.output;
  EXPECT_EQ(test_support::readBytes(dir.at("mine.lev")),
            "660,200,500,100,300,110,14,1,\"next.lev\",1,0,1,0,0\r\n0,130,640,150\r\n");
  // Nothing was written under the name as the command line has it, MINE.LEV.
  EXPECT_FALSE(fs::exists(dir.at("MINE.LEV")));
}

}  // namespace
}  // namespace tibo::hostile
