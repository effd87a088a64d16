// The table of hostile level files loaded by tiboedit: named on its command line, and typed at
// Load over a level already being edited.
#include <gtest/gtest.h>

#include <optional>

#include "editor/questions.h"
#include "level/level_bytes.h"
#include "tests/editor/editor_session.h"
#include "tests/hostile/hostile_files.h"
#include "tests/hostile/level_dump.h"
#include "tests/hostile/ordinary_user.h"

namespace tibo::hostile {
namespace {

using editor::test::EditorSession;

// The longest answer the line input takes.
constexpr std::size_t LongestTypedName = 255;

class HostileFileInEditor : public ::testing::TestWithParam<HostileFile> {
 protected:
  // Runs the session on the row's fixture, as an ordinary user where the row's file must be
  // unreadable; skips the test when that cannot be.
  void runSession(EditorSession& session, const std::string& name, const std::string& commandTail) {
    const auto run = [&] { EXPECT_EQ(session.run(commandTail), EditorSession::ScriptDone); };
    if (!GetParam().unreadable) return run();
    const std::optional<int> child = asOrdinaryUser(session.pathOf(""), session.pathOf(name), run);
    if (!child) GTEST_SKIP() << "the superuser could not become an ordinary user";
    EXPECT_EQ(*child, 0) << "the editor's run failed as an ordinary user; its messages are above";
  }

  // After the load: the message for a failure and the level as it was, or the level loaded.
  void expectOutcome(EditorSession& session, const Level& before) {
    const HostileFile& file = GetParam();
    if (file.errorNumber == 0) {
      session.then([&file](EditorSession& s) { EXPECT_TRUE(readsAsTheRow(file, s.state.level)); });
      return;
    }
    session.dismiss(editor::loadFailureMessage(file.errorNumber)).then([&before](EditorSession& s) {
      EXPECT_EQ(dumpLevel(s.state.level), dumpLevel(before)) << "the level changed";
    });
  }
};

TEST_P(HostileFileInEditor, AtStartUpShowsTheMessageAndKeepsTheFreshLevel) {
  EditorSession session;
  const std::string name = GetParam().make(session.pathOf(""));
  Level fresh;
  fresh.header.width = 200;
  fresh.header.height = 75;
  expectOutcome(session, fresh);
  session.idle(2);
  runSession(session, name, name);
}

INSTANTIATE_TEST_SUITE_P(Table, HostileFileInEditor, ::testing::ValuesIn(hostileFiles()),
                         [](const auto& row) { return row.param.label; });

// Typed at Load over a level already being edited: the rows whose names the line input takes.
class HostileFileTypedAtLoad : public HostileFileInEditor {};

std::vector<HostileFile> typableFiles() {
  std::vector<HostileFile> rows;
  for (const HostileFile& file : hostileFiles()) {
    if (!file.tooLongToType) rows.push_back(file);
  }
  return rows;
}

TEST_P(HostileFileTypedAtLoad, ShowsTheMessageAndKeepsTheLevel) {
  EditorSession session;
  session.writeFile("known.lev", KnownLevel);
  const std::string name = GetParam().make(session.pathOf(""));
  ASSERT_LE(name.size(), LongestTypedName) << "the row can only be given on a command line";
  Level known;
  readLevel(KnownLevel, known);
  session.idle().pressButton("Load").answer("Enter filename:", name);
  expectOutcome(session, known);
  session.release().idle();
  runSession(session, name, "known.lev");
}

INSTANTIATE_TEST_SUITE_P(Table, HostileFileTypedAtLoad, ::testing::ValuesIn(typableFiles()),
                         [](const auto& row) { return row.param.label; });

}  // namespace
}  // namespace tibo::hostile
