// What F9 names in a level without a solution: a table of small levels.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editor/level_findings.h"
#include "level/level_bytes.h"

namespace tibo::editor::test {
namespace {

// 640 x 200, goal at (500, 140), start at (100, 150) over a floor from (0, 170) to (640, 185):
// nothing wrong to see. Each case replaces the header's first fields and the objects.
std::vector<std::string> reasonsFor(const std::string& header, const std::string& objects) {
  Level level;
  readLevel(header + "\r\n" + objects, level);
  return reasonsForNoSolution(level);
}

const std::string Backwards = "drawn backwards, Tibo passes through (outlined)";

TEST(LevelFindings, NamesWhatCanBeSeenWithoutPlaying) {
  const std::string Floor = "0,170,640,185\r\n";
  const struct {
    const char* what;
    std::string header;
    std::string objects;
    std::vector<std::string> reasons;
  } Cases[] = {
      {"a fine level", "640,200,500,140,100,150,14,1,\"x\",1,0,1,0,0", Floor, {}},
      {"the start left of the level",
       "640,200,500,140,-10,150,14,1,\"x\",1,0,1,0,0",
       Floor,
       {"the start is outside the level"}},
      {"the goal below the level",
       "640,200,500,500,100,150,14,1,\"x\",1,0,1,0,0",
       Floor,
       {"the goal is outside the level"}},
      {"a floor drawn right to left",
       "640,200,500,140,100,150,14,1,\"x\",1,0,1,0,0",
       "599,170,0,185\r\n",
       {"1 platform " + Backwards}},
      {"platforms and a wall drawn bottom to top",
       "640,200,500,140,100,150,14,1,\"x\",1,1,3,0,0",
       "10,185,50,170\r\n0,185,640,170\r\n300,190,200,180\r\n" + Floor,
       {"2 platforms and 1 wall " + Backwards}},
      {"the goal high above every landing",
       "640,1000,500,100,100,880,14,1,\"x\",1,0,1,0,0",
       "0,900,640,915\r\n",
       {"the goal is out of reach of any landing"}},
      {"a ledge halfway up",
       "640,1000,500,100,100,880,14,1,\"x\",1,0,2,0,0",
       "0,900,640,915\r\n200,200,300,210\r\n",
       {}},
      {"a ledge drawn backwards halfway up",
       "640,1000,500,100,100,880,14,1,\"x\",1,0,2,0,0",
       "0,900,640,915\r\n300,200,200,210\r\n",
       {"1 platform " + Backwards, "the goal is out of reach of any landing"}},
      {"no gravity: no jump",
       "640,200,500,80,100,150,14,1,\"x\",0,0,1,0,0",
       Floor,
       {"the goal is out of reach of any landing"}},
      {"a warp to the goal's height",
       "640,1000,500,100,100,880,14,1,\"x\",1,0,1,0,1",
       "0,900,640,915\r\n100,880,400,120\r\n",
       {}},
  };
  for (const auto& c : Cases) {
    EXPECT_EQ(reasonsFor(c.header, c.objects), c.reasons) << c.what;
  }
}

TEST(LevelFindings, OutlinesThePlatformsAndWallsTiboPassesThroughInTableOrder) {
  Level level;
  readLevel(
      "640,200,0,0,0,0,14,1,\"x\",1,1,2,0,0\r\n"
      "30,40,10,50\r\n"
      "1,2,3,4\r\n5,8,7,6\r\n",
      level);
  const PassThroughObjects found = passThroughObjects(level);
  EXPECT_EQ(found.platforms, 1);
  EXPECT_EQ(found.walls, 1);
  EXPECT_EQ(found.boxes, (std::vector<LevelBox>{{5, 8, 7, 6}, {30, 40, 10, 50}}));
}

}  // namespace
}  // namespace tibo::editor::test
