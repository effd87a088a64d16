// Del removes the topmost object under the pointer; the others keep their order.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "level/level_bytes.h"
#include "pc/pc_scan_codes.h"
#include "tests/editor/editor_session.h"
#include "tests/editor/example_levels.h"

namespace tibo::editor::test {
namespace {

const std::string Delete = pc::scanCodeKey(pc::ScanCode::Delete);

// A wall over two platforms that overlap at (75, 75), the second drawn over the first (its corners
// in the other order); two warps; the second text over the second warp's destination ring.
const std::vector<std::string> Walls{"60,60,90,90"};
const std::vector<std::string> Platforms{"0,0,100,100", "150,150,50,50"};
const std::vector<std::string> Warps{"400,100,500,20", "300,40,450,100"};
const std::vector<std::string> Texts{"230,10,\"one\",15", "440,96,\"dest\",2"};

// The level's file with the lines in `removed` left out.
std::string layeredWithout(const std::vector<std::string>& removed) {
  std::string tables;
  std::array<int, 4> counts{};
  int kind = 0;
  for (const auto* table : {&Walls, &Platforms, &Texts, &Warps}) {
    for (const std::string& line : *table) {
      if (std::find(removed.begin(), removed.end(), line) != removed.end()) continue;
      ++counts[kind];
    }
    ++kind;
  }
  for (const auto* table : {&Walls, &Platforms, &Warps, &Texts}) {
    for (const std::string& line : *table) {
      if (std::find(removed.begin(), removed.end(), line) == removed.end()) tables += line + "\r\n";
    }
  }
  return "640,200,0,0,0,0,7,0,\"x\",1," + std::to_string(counts[0]) + "," +
         std::to_string(counts[1]) + "," + std::to_string(counts[2]) + "," +
         std::to_string(counts[3]) + "\r\n" + tables;
}

TEST(Delete, RemovesTheTopmostObjectUnderThePointer) {
  const struct {
    const char* what;
    std::vector<std::pair<int, int>> points;
    std::vector<std::string> removed;
  } cases[] = {
      {"the wall over both platforms", {{75, 75}}, {Walls[0]}},
      {"then the platform drawn last", {{75, 75}, {75, 75}}, {Walls[0], Platforms[1]}},
      {"the first platform; the second keeps its place", {{10, 10}}, {Platforms[0]}},
      {"a text over a warp's destination ring", {{450, 100}}, {Texts[1]}},
      {"then the warp by its destination", {{450, 100}, {450, 100}}, {Texts[1], Warps[1]}},
      {"a warp by its entry ring's edge", {{309, 40}}, {Warps[1]}},
      {"the first warp; the second keeps its number", {{500, 20}}, {Warps[0]}},
      {"a text by a pixel of its glyph box", {{234, 15}}, {Texts[0]}},
      {"the wall by its left edge", {{60, 75}}, {Walls[0]}},
      {"the wall by its top edge", {{75, 60}}, {Walls[0]}},
      {"a platform drawn right to left by its left edge", {{50, 120}}, {Platforms[1]}},
      {"and by its top edge", {{120, 50}}, {Platforms[1]}},
      {"nothing just outside the ring, the text and the rectangles",
       {{311, 40}, {300, 45}, {231, 15}, {256, 15}, {151, 75}, {49, 120}, {120, 49}},
       {}},
  };
  const std::string layered = layeredWithout({});
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EditorSession session;
    session.writeFile("a.lev", layered);
    for (auto [x, y] : c.points) session.press(x, y, 0, Delete);
    session.clickButton("Quit");
    ASSERT_EQ(session.run("a.lev"), 0);
    EXPECT_EQ(formatLevel(session.state.level), layeredWithout(c.removed));
  }
}

TEST(Delete, EveryKindCanBeEmptied) {
  EditorSession session;
  session.writeFile("example.lev", ExampleLevelBytes);
  // The wall, the platforms, the text and the warp of the example, one press each.
  for (auto [x, y] : {std::pair{310, 140}, {100, 140}, {300, 125}, {50, 84}, {250, 40}}) {
    session.press(x, y, 0, Delete);
  }
  session.press(500, 100, 0, Delete).clickButton("Quit");
  EXPECT_EQ(session.run("example.lev"), 0);
  const LevelHeader& header = session.state.level.header;
  EXPECT_EQ(header.wallCount, 0);
  EXPECT_EQ(header.platformCount, 0);
  EXPECT_EQ(header.textCount, 0);
  EXPECT_EQ(header.warpCount, 0);
  EXPECT_EQ(session.state.history.undoCount(), 5u);
}

}  // namespace
}  // namespace tibo::editor::test
