#include <string>

#include "files/failure.h"
#include "level/item_reader.h"
#include "level/level_bytes.h"
#include "level/table_room.h"

namespace tibo {
namespace {

void readHeader(ItemReader& items, LevelHeader& header) {
  header.width = items.nextInteger();
  header.height = items.nextInteger();
  header.goalX = items.nextInteger();
  header.goalY = items.nextInteger();
  header.startX = items.nextInteger();
  header.startY = items.nextInteger();
  header.tiboColor = items.nextInteger();
  header.backgroundColor = items.nextInteger();
  header.nextLevel = items.nextString();
  header.gravity = items.nextNumber();
  header.wallCount = items.nextInteger();
  header.platformCount = items.nextInteger();
  // Texts are counted before warps here, though the warp entries come before the text entries
  // further on.
  header.textCount = items.nextInteger();
  header.warpCount = items.nextInteger();
}

// Walls and platforms are both two corners.
template <typename Rectangle>
void readRectangles(ItemReader& items, int count, std::array<Rectangle, MaxObjectsPerKind>& table) {
  for (int i = 0; i < count; ++i) {
    Rectangle& entry = table[i];
    entry.x1 = items.nextInteger();
    entry.y1 = items.nextInteger();
    entry.x2 = items.nextInteger();
    entry.y2 = items.nextInteger();
  }
}

}  // namespace

void readLevel(std::string_view bytes, Level& level) {
  ItemReader items(bytes);
  LevelHeader& header = level.header;
  readHeader(items, header);
  // The counts come from the file and bound the loops that index the fixed arrays, so they are
  // checked before any entry is read.
  requireTableRoom(header.wallCount, "walls");
  requireTableRoom(header.platformCount, "platforms");
  requireTableRoom(header.warpCount, "warps");
  requireTableRoom(header.textCount, "texts");

  // With 2 walls, no platforms, no warps and 1 text, items 15 to 22 are the walls and 23 to 26 the
  // text. A count of zero takes no items.
  readRectangles(items, header.wallCount, level.walls);
  readRectangles(items, header.platformCount, level.platforms);
  for (int i = 0; i < header.warpCount; ++i) {
    Warp& warp = level.warps[i];
    warp.x = items.nextInteger();
    warp.y = items.nextInteger();
    warp.destX = items.nextInteger();
    warp.destY = items.nextInteger();
  }
  for (int i = 0; i < header.textCount; ++i) {
    LevelText& text = level.texts[i];
    text.x = items.nextInteger();
    text.y = items.nextInteger();
    text.text = items.nextString();
    text.color = items.nextInteger();
  }
}

}  // namespace tibo
