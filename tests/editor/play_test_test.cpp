// F5: the edited level in the game's own loop, and back to the editor as it was.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "pc/pc_scan_codes.h"
#include "tests/editor/editor_session.h"
#include "tests/game/game_harness.h"
#include "tests/game/screens_checks.h"

namespace tibo::editor::test {
namespace {

const std::string F5 = pc::scanCodeKey(pc::functionKey(5));

// Tibo starts on a floor at (300, 110), far from the goal at (0, 0).
constexpr std::string_view FloorLevel =
    "640,200,0,0,300,110,14,1,\"next.lev\",1,0,1,0,0\r\n"
    "0,130,640,150\r\n";

// What the editor holds and shows, taken before the play-test and compared after it.
struct Snapshot {
  EditorState state;
  std::vector<uint8_t> picture;
  int background = 0;
};

EditorSession& takeSnapshot(EditorSession& session, std::shared_ptr<Snapshot> snapshot) {
  return session.then([snapshot](EditorSession& s) {
    *snapshot = Snapshot{s.state, s.backend().shownPixels(), s.backend().shownBackground()};
  });
}

EditorSession& expectSnapshot(EditorSession& session, std::shared_ptr<Snapshot> snapshot) {
  return session.then([snapshot](EditorSession& s) {
    EXPECT_TRUE(s.state == snapshot->state) << "the editor's state changed";
    EXPECT_TRUE(s.state.level == snapshot->state.level) << "the level changed";
    EXPECT_EQ(s.state.scrollX, snapshot->state.scrollX);
    EXPECT_EQ(s.state.fileName, snapshot->state.fileName);
    EXPECT_TRUE(s.backend().shownPixels() == snapshot->picture) << "the editor looks different";
    EXPECT_EQ(s.backend().shownBackground(), snapshot->background);
    EXPECT_EQ(s.machine.mode(), pc::ScreenMode::Game);
  });
}

// An edited, unsaved level: loaded, scrolled, a platform added, the Warp tool on.
EditorSession& editSomething(EditorSession& session) {
  session.key(pc::KeyRight).key(pc::KeyLeft);
  session.key("p").click(100, 60, RightButton).click(200, 70, LeftButton);
  session.clickButton("Warp").click(400, 150, 0);
  return session;
}

TEST(PlayTest, EscReturnsToTheEditorExactlyAsItWas) {
  EditorSession session;
  session.writeFile("floor.lev", FloorLevel);
  auto before = std::make_shared<Snapshot>();
  editSomething(session);
  takeSnapshot(session, before).key(F5).idle(3).then([](EditorSession& s) {
    // The game's own picture: the level's background, Tibo on the floor in his colour 14.
    EXPECT_EQ(s.backend().shownBackground(), 1);
    EXPECT_NE(s.state.level.header.platformCount, 0);
    int tiboPixels = 0;
    for (uint8_t pixel : s.backend().shownPixels()) tiboPixels += pixel == 14;
    EXPECT_GT(tiboPixels, 20);
  });
  session.key(pc::KeyEsc).release();
  expectSnapshot(session, before).clickButton("Quit");
  EXPECT_EQ(session.run("floor.lev"), 0);
}

TEST(PlayTest, PlaysAsTibo2PlaysTheSameLevel) {
  // The same keys on the same level: the play-test's pictures are tibo2's, but for the numbers of
  // the head-up display's top row, which count real frames of each run.
  const std::vector<std::string> keys{
      "", pc::KeyRight, "", "", pc::KeyRight, pc::KeyUp,   "",
      "", pc::KeyRight, "", "", "",           pc::KeyLeft, pc::KeyDown};
  constexpr int Frames = 60;
  constexpr int FirstRowBelowTheCounters = 12;
  game::test::GameHarness game;
  game.writeFile("FLOOR.LEV", std::string(FloorLevel));
  for (size_t i = 0; i < keys.size(); ++i) {
    if (!keys[i].empty()) game.backend.keyAt(static_cast<long>(i) + 1, keys[i]);
  }
  std::vector<std::vector<uint8_t>> played;
  game.backend.onShow = [&played](long, const pc::Picture& picture) {
    played.emplace_back(picture.pixels, picture.pixels + picture.width * picture.height);
  };
  game.run("floor.lev", Frames);
  ASSERT_EQ(played.size(), static_cast<size_t>(Frames));

  EditorSession session;
  session.writeFile("floor.lev", FloorLevel);
  auto tested = std::make_shared<std::vector<std::vector<uint8_t>>>();
  session.idle().key(F5);
  for (int i = 0; i < Frames; ++i) {
    session.then([tested](EditorSession& s) { tested->push_back(s.backend().shownPixels()); });
    session.key(i < static_cast<int>(keys.size()) ? keys[i] : "");
  }
  session.key(pc::KeyEsc);
  ASSERT_EQ(session.run("floor.lev"), EditorSession::ScriptDone);
  ASSERT_EQ(tested->size(), played.size());
  const size_t below = FirstRowBelowTheCounters * pc::GameWidth;
  for (size_t frame = 0; frame < played.size(); ++frame) {
    EXPECT_TRUE(std::equal(played[frame].begin() + below, played[frame].end(),
                           (*tested)[frame].begin() + below))
        << "picture " << frame << " differs";
  }
}

// Shift+F5 plays as F5 plays a level whose start is at the pointer, and leaves the start as it
// was.
TEST(PlayTest, ShiftF5StartsTiboAtThePointer) {
  constexpr int Frames = 12;
  constexpr int FirstRowBelowTheCounters = 12;
  // Each run's pictures of the play; the editor is scrolled, so the pointer's level point is
  // (100 + 40, 60 + 15).
  const auto play = [](std::string_view bytes, const std::string& key, int startX, int startY) {
    auto pictures = std::make_shared<std::vector<std::vector<uint8_t>>>();
    auto session = std::make_unique<EditorSession>();
    session->writeFile("floor.lev", bytes);
    session->key(pc::KeyRight, 2).key(pc::KeyDown).press(100, 60, 0).key(key);
    for (int i = 0; i < Frames; ++i) {
      session->then(
          [pictures](EditorSession& s) { pictures->push_back(s.backend().shownPixels()); });
      session->key(i == 4 ? pc::KeyRight : "");
    }
    session->key(pc::KeyEsc).release().then([startX, startY](EditorSession& s) {
      EXPECT_EQ(s.machine.mode(), pc::ScreenMode::Game);
      EXPECT_EQ(s.state.level.header.startX, startX) << "the level's start point moved";
      EXPECT_EQ(s.state.level.header.startY, startY);
    });
    EXPECT_EQ(session->run("floor.lev"), EditorSession::ScriptDone);
    return *pictures;
  };
  const std::string ShiftF5 = pc::scanCodeKey(pc::shiftedFunctionKey(5));
  const auto fromPointer = play(FloorLevel, ShiftF5, 300, 110);
  std::string movedStart(FloorLevel);
  movedStart.replace(movedStart.find("300,110"), 7, "140,75");
  const auto fromStart = play(movedStart, F5, 140, 75);
  const auto fromLevelsStart = play(FloorLevel, F5, 300, 110);
  ASSERT_EQ(fromPointer.size(), static_cast<size_t>(Frames));
  ASSERT_EQ(fromStart.size(), fromPointer.size());
  const size_t below = FirstRowBelowTheCounters * pc::GameWidth;
  for (size_t frame = 0; frame < fromPointer.size(); ++frame) {
    EXPECT_TRUE(std::equal(fromPointer[frame].begin() + below, fromPointer[frame].end(),
                           fromStart[frame].begin() + below))
        << "picture " << frame << " differs";
  }
  // And not as it plays from the level's own start.
  EXPECT_FALSE(std::equal(fromPointer.back().begin() + below, fromPointer.back().end(),
                          fromLevelsStart.back().begin() + below));
}

TEST(PlayTest, TheGoalShowsTheCompletionBoxAndEntersNoNextLevel) {
  // The goal is put down on the start point in the editor, so only the unsaved level has it
  // there; a next level that does not exist and the final level "x" both come back.
  for (const char* next : {"next.lev", "x"}) {
    SCOPED_TRACE(next);
    EditorSession session;
    std::string bytes(FloorLevel);
    bytes.replace(bytes.find("next.lev"), 8, next);
    session.writeFile("floor.lev", bytes);
    auto before = std::make_shared<Snapshot>();
    session.clickButton("Finish").click(250, 90, RightButton).idle();
    takeSnapshot(session, before).key(F5).idle(40).then([](EditorSession& s) {
      EXPECT_TRUE(game::test::showsCentredText(s.backend(), "You beat level  0!", 85));
      EXPECT_TRUE(
          game::test::showsCentredText(s.backend(), "Hit a key to go to the next level", 110));
    });
    session.key(" ").idle();
    expectSnapshot(session, before).clickButton("Quit");
    EXPECT_EQ(session.run("floor.lev"), 0);
  }
}

TEST(PlayTest, TheGameOverReturnsAfterItsKey) {
  EditorSession session;
  // No floor: Tibo falls out six times (5 lives).
  session.writeFile("fall.lev", "640,75,500,0,300,10,14,1,\"x\",1,0,0,0,0\r\n");
  auto before = std::make_shared<Snapshot>();
  session.idle();
  takeSnapshot(session, before).key(F5).idle(1500).then([before](EditorSession& s) {
    // Still in the game: only the game over's key (a key in play ends nothing) comes back.
    EXPECT_FALSE(s.backend().shownPixels() == before->picture);
  });
  session.key(" ").idle();
  expectSnapshot(session, before).clickButton("Quit");
  EXPECT_EQ(session.run("fall.lev"), 0);
}

TEST(PlayTest, AFailureInPlayShowsTheGamesMessageAndKeepsTheLevel) {
  // Tibo's colour -2 loads, but the display refuses it: error 5 at his first picture. Both of the
  // error screen's buttons come back.
  const struct {
    const char* button;
    int x, y;
  } buttons[] = {{"Quit", 350, 140}, {"Reset", 285, 140}};
  for (const auto& button : buttons) {
    SCOPED_TRACE(button.button);
    EditorSession session;
    session.writeFile("bad.lev", "640,200,0,0,300,110,-2,1,\"x\",1,0,1,0,0\r\n0,130,640,150\r\n");
    auto before = std::make_shared<Snapshot>();
    session.idle();
    takeSnapshot(session, before).key(F5).idle(2).then([](EditorSession& s) {
      EXPECT_TRUE(game::test::showsCentredText(s.backend(), "An error has occured...", 56));
      EXPECT_TRUE(game::test::showsCentredText(s.backend(), "Unknown error:  5", 65));
    });
    // The error screen's buttons are tested at the driver's x.
    session.press(button.x - 1, button.y, LeftButton).release().press(0, 0, 0).idle();
    expectSnapshot(session, before).clickButton("Quit");
    EXPECT_EQ(session.run("bad.lev"), 0);
  }
}

}  // namespace
}  // namespace tibo::editor::test
