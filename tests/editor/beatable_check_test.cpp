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
#include "solver/grade.h"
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
  return showsToolBarMessage(backend, message);
}

// The check is the grade's own search for the shortest route, as `tibolevel grade` makes it.
solver::SolveResult solvedDirectly(std::string_view bytes) {
  Level level;
  readLevel(bytes, level);
  return solver::solveLevel(level, solver::playShortestOptions(0));
}

solver::Grade gradedDirectly(std::string_view bytes) {
  Level level;
  readLevel(bytes, level);
  return solver::gradeForPlay(level, 0, nullptr);
}

// F9's answer for a level it beats: the shortest route's frames and the grade.
std::string beatableMessage(std::string_view bytes) {
  return "Beatable in " + std::to_string(solvedDirectly(bytes).frames()) + " frames, grade " +
         std::to_string(gradedDirectly(bytes).grade);
}

TEST(BeatableCheck, ABeatableLevelShowsItsFramesGradeAndRouteUntilEsc) {
  const solver::Grade expected = gradedDirectly(ReachableGoal);
  ASSERT_TRUE(expected.route.solved());
  const std::string message = beatableMessage(ReachableGoal);
  EditorSession session;
  session.writeFile("goal.lev", ReachableGoal);
  session.key(F9);
  framesWhileSearching(session).then([message, expected](EditorSession& s) {
    EXPECT_EQ(s.state.message, message);
    EXPECT_TRUE(showsMessage(s.backend(), message));
    // The route at the grade: Tibo's positions every four frames, the goal frame's last, joined
    // by a yellow line; its hardest segment over it in light red, from a ring.
    const auto& positions = expected.route.positions;
    const auto& route = s.state.route;
    ASSERT_GE(route.size(), 3u);
    EXPECT_EQ(route.front().x, positions.front().x);
    EXPECT_EQ(route[1].x, positions[4].x);
    EXPECT_EQ(route.back().x, positions.back().x);
    const auto& hardest = s.state.hardestSegment;
    ASSERT_FALSE(hardest.empty());
    EXPECT_EQ(hardest.front().x, expected.hardest.start.x);
    EXPECT_EQ(hardest.front().y, expected.hardest.start.y);
    for (size_t i = 1; i < route.size(); ++i) {
      const int shown = s.backend().shownPixel(route[i].x, route[i].y);
      EXPECT_TRUE(shown == 14 || shown == 12) << "route point " << i;
    }
    for (size_t i = 1; i < hardest.size(); ++i) {
      EXPECT_EQ(s.backend().shownPixel(hardest[i].x, hardest[i].y), 12) << "hardest point " << i;
      // Halfway between two points the line goes on.
      EXPECT_NE(s.backend().shownPixel((hardest[i - 1].x + hardest[i].x) / 2,
                                       (hardest[i - 1].y + hardest[i].y) / 2),
                0)
          << "between hardest points " << i - 1 << " and " << i;
    }
    EXPECT_EQ(s.backend().shownPixel(hardest.front().x + 9, hardest.front().y), 12) << "no ring";
  });
  session.key(pc::KeyEsc).then([](EditorSession& s) {
    EXPECT_TRUE(s.state.route.empty());
    EXPECT_TRUE(s.state.hardestSegment.empty());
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
    // The goal lies below the level.
    EXPECT_EQ(s.state.message, "No solution within 3000 frames:\nthe goal is outside the level");
    EXPECT_TRUE(showsMessage(s.backend(), "No solution within 3000 frames:"));
    EXPECT_TRUE(s.state.route.empty());
  });
  session.clickButton("Quit");
  EXPECT_EQ(session.run("fall.lev"), 0);
}

// The floor drawn right to left, as a designer's drag from right to left stores it: Tibo falls
// through it.
TEST(BeatableCheck, NoSolutionNamesAndOutlinesAFloorTiboPassesThrough) {
  EditorSession session;
  session.writeFile("through.lev",
                    "640,200,500,140,100,150,14,1,\"x\",1,0,1,0,0\r\n599,170,0,185\r\n");
  session.press(320, 100, 0).key(F9);
  framesWhileSearching(session).then([](EditorSession& s) {
    EXPECT_EQ(s.state.message,
              "No solution within 3000 frames:\n"
              "1 platform drawn backwards, Tibo passes through (outlined)");
    EXPECT_TRUE(showsMessage(s.backend(), "No solution within 3000 frames:"));
    EXPECT_TRUE(showsToolBarMessage(
        s.backend(), "1 platform drawn backwards, Tibo passes through (outlined)", 1));
    // Light red, two pixels out from the platform's corners.
    EXPECT_EQ(s.backend().shownPixel(601, 178), 12);
    EXPECT_EQ(s.backend().shownPixel(300, 187), 12);
  });
  session.key(pc::KeyEsc).then([](EditorSession& s) {
    EXPECT_TRUE(s.state.passThrough.empty());
    EXPECT_NE(s.backend().shownPixel(601, 178), 12);
  });
  session.clickButton("Quit");
  EXPECT_EQ(session.run("through.lev"), 0);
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
              escAfter < 0 ? beatableMessage(shippedLevel("4.lev")) : "Check cancelled");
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
