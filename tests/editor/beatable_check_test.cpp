// F9: the solver's answer on the tool bar and the route over the level, while the editor goes on
// showing frames.
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <memory>
#include <sstream>
#include <thread>

#include "level/level_bytes.h"
#include "pc/keyboard.h"
#include "pc/pc_scan_codes.h"
#include "solver/solver.h"
#include "tests/editor/editor_session.h"
#include "tests/game/game_harness.h"

namespace tibo::editor::test {
namespace {

const std::string F9 = pc::scanCodeKey(pc::functionKey(9));

// Tibo starts on a floor at (300, 110); the goal's box is a short run to the right.
constexpr std::string_view ReachableGoal =
    "640,200,450,85,300,110,14,1,\"x\",1,0,1,0,0\r\n"
    "0,130,640,150\r\n";
// Nothing to land on, and the goal below the level: every way falls out.
constexpr std::string_view NoFloor = "640,75,500,500,300,10,14,1,\"x\",1,0,0,0,0\r\n";

// Frames of the editor while the search runs on its worker, with real time for it between them
// until the check has given its answer.
EditorSession& framesWhileSearching(EditorSession& session, int frames = 400) {
  for (int i = 0; i < frames; ++i) {
    session.idle().then([](EditorSession& s) {
      if (s.state.message.empty()) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    });
  }
  return session;
}

bool showsMessage(const platform::HeadlessBackend& backend, const std::string& message) {
  return game::test::showsText(backend, message, 630 - 8 * static_cast<int>(message.size()), 14,
                               14);
}

solver::SolveResult solvedDirectly(std::string_view bytes) {
  Level level;
  readLevel(bytes, level);
  return solver::solveLevel(level, solver::SolveOptions{});
}

TEST(BeatableCheck, ABeatableLevelShowsItsFramesAndTheRouteUntilEsc) {
  const solver::SolveResult expected = solvedDirectly(ReachableGoal);
  ASSERT_TRUE(expected.solved());
  const std::string message = "Beatable in " + std::to_string(expected.frames()) + " frames";
  EditorSession session;
  session.writeFile("goal.lev", ReachableGoal);
  session.key(F9);
  framesWhileSearching(session).then([message, expected](EditorSession& s) {
    EXPECT_EQ(s.state.message, message);
    EXPECT_TRUE(showsMessage(s.backend(), message));
    // Tibo's positions every four frames, the goal frame's last.
    const auto& route = s.state.route;
    ASSERT_GE(route.size(), 3u);
    EXPECT_EQ(route.front().x, expected.positions.front().x);
    EXPECT_EQ(route[1].x, expected.positions[4].x);
    EXPECT_EQ(route.back().x, expected.positions.back().x);
    for (size_t i = 1; i < route.size(); ++i) {
      EXPECT_EQ(s.backend().shownPixel(route[i].x, route[i].y), 14) << "route point " << i;
    }
  });
  session.key(pc::KeyEsc).then([](EditorSession& s) {
    EXPECT_TRUE(s.state.route.empty());
    EXPECT_EQ(s.state.message, "");
  });
  session.clickButton("Quit");
  EXPECT_EQ(session.run("goal.lev"), 0);
  // The level was only looked at.
  EXPECT_TRUE(session.state.history.undoCount() == 0);
}

TEST(BeatableCheck, TheRouteGoesWithTheNextChange) {
  EditorSession session;
  session.writeFile("goal.lev", ReachableGoal);
  session.key(F9);
  framesWhileSearching(session).then([](EditorSession& s) { EXPECT_FALSE(s.state.route.empty()); });
  session.key("6").then([](EditorSession& s) {
    EXPECT_TRUE(s.state.route.empty());
    EXPECT_EQ(s.state.message, "");
  });
  session.clickButton("Quit");
  EXPECT_EQ(session.run("goal.lev"), 0);
}

TEST(BeatableCheck, AnUnbeatableLevelSaysSoAndDrawsNothing) {
  EditorSession session;
  session.writeFile("fall.lev", NoFloor);
  session.key(F9);
  framesWhileSearching(session).then([](EditorSession& s) {
    EXPECT_EQ(s.state.message, "No solution within 3000 frames");
    EXPECT_TRUE(showsMessage(s.backend(), "No solution within 3000 frames"));
    EXPECT_TRUE(s.state.route.empty());
  });
  session.clickButton("Quit");
  EXPECT_EQ(session.run("fall.lev"), 0);
}

std::string shippedLevel(const std::string& name) {
  std::ifstream in(std::string(TIBO_LEVELS_DIR) + "/" + name, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

// The frames shown while the search runs follow its course, not the machine's speed, so a demo
// with F9 replays the same everywhere: on a machine whose frames take long the answer comes in the
// same frame as on a fast one, and an Esc stops the search at the same point.
TEST(BeatableCheck, TheFramesOfTheSearchAreTheSameOnASlowMachine) {
  struct Run {
    long answeredAt = -1;
    std::string message;
  };
  const auto run = [](int millisecondsPerFrame, int escAfter) {
    EditorSession session;
    session.writeFile("4.lev", shippedLevel("4.lev"));
    auto result = std::make_shared<Run>();
    session.key(F9);
    for (int i = 0; i < 60; ++i) {
      if (i == escAfter) session.key(pc::KeyEsc);
      session.idle().then([millisecondsPerFrame, result](EditorSession& s) {
        std::this_thread::sleep_for(std::chrono::milliseconds(millisecondsPerFrame));
        if (result->answeredAt < 0 && !s.state.message.empty()) {
          result->answeredAt = s.machine.frameCount();
          result->message = s.state.message;
        }
      });
    }
    session.clickButton("Quit");
    EXPECT_EQ(session.run("4.lev"), 0);
    return *result;
  };
  for (int escAfter : {-1, 3}) {
    SCOPED_TRACE(escAfter < 0 ? "to the answer" : "cancelled");
    const Run fast = run(0, escAfter);
    const Run slow = run(15, escAfter);
    EXPECT_EQ(fast.message,
              escAfter < 0
                  ? "Beatable in " +
                        std::to_string(solvedDirectly(shippedLevel("4.lev")).frames()) + " frames"
                  : "Check cancelled");
    EXPECT_GT(fast.answeredAt, 5) << "the search showed its progress in frames of its own";
    EXPECT_EQ(slow.answeredAt, fast.answeredAt);
    EXPECT_EQ(slow.message, fast.message);
  }
}

TEST(BeatableCheck, TheEditorShowsProgressAndEscCancels) {
  EditorSession session;
  session.writeFile("7.lev", shippedLevel("7.lev"));
  session.key(F9).idle(2).then([](EditorSession& s) {
    EXPECT_EQ(s.machine.mode(), pc::ScreenMode::Game);
    // "Checking: N states (Esc cancels)", right-aligned, whatever N is by now.
    bool shown = false;
    for (int length = 32; length < 45; ++length) {
      shown = shown || game::test::showsText(s.backend(), "Checking: ", 630 - 8 * length, 14, 14);
    }
    EXPECT_TRUE(shown);
  });
  session.key(pc::KeyEsc);
  framesWhileSearching(session, 100).then([](EditorSession& s) {
    EXPECT_EQ(s.state.message, "Check cancelled");
    EXPECT_TRUE(s.state.route.empty());
  });
  session.clickButton("Quit");
  EXPECT_EQ(session.run("7.lev"), 0);
}

}  // namespace
}  // namespace tibo::editor::test
