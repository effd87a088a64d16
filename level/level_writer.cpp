#include <initializer_list>
#include <string>

#include "level/level_bytes.h"
#include "level/level_file.h"
#include "level/table_room.h"
#include "pc/failure.h"

namespace tibo {
namespace {

std::string integer(int16_t value) {
  return std::to_string(value);
}
std::string quoted(const std::string& value) {
  return '"' + value + '"';
}

// One line of the file: the items joined by commas, ended by CR LF.
void addLine(std::string& out, std::initializer_list<std::string> items) {
  bool first = true;
  for (const std::string& item : items) {
    if (!first) out += ',';
    first = false;
    out += item;
  }
  out += "\r\n";
}

void requireStorableString(const std::string& value, const std::string& what) {
  if (value.find('"') != std::string::npos) {
    throw Failure(error_number::IllegalFunctionCall,
                  "illegal function call: " + what +
                      " contains a double quote, which a level file cannot store");
  }
}

void requireWritable(const Level& level) {
  const LevelHeader& header = level.header;
  requireTableRoom(header.wallCount, "walls");
  requireTableRoom(header.platformCount, "platforms");
  requireTableRoom(header.warpCount, "warps");
  requireTableRoom(header.textCount, "texts");
  requireStorableString(header.nextLevel, "the next level name");
  for (int i = 0; i < header.textCount; ++i) {
    requireStorableString(level.texts[i].text, "text " + std::to_string(i + 1));
  }
}

template <typename Rectangle>
void addRectangles(std::string& out, int count,
                   const std::array<Rectangle, MaxObjectsPerKind>& table) {
  for (int i = 0; i < count; ++i) {
    const Rectangle& entry = table[i];
    addLine(out, {integer(entry.x1), integer(entry.y1), integer(entry.x2), integer(entry.y2)});
  }
}

}  // namespace

std::string formatLevel(const Level& level) {
  requireWritable(level);
  const LevelHeader& header = level.header;
  std::string out;
  addLine(out,
          {integer(header.width), integer(header.height), integer(header.goalX),
           integer(header.goalY), integer(header.startX), integer(header.startY),
           integer(header.tiboColor), integer(header.backgroundColor), quoted(header.nextLevel),
           formatGravity(header.gravity), integer(header.wallCount), integer(header.platformCount),
           integer(header.textCount), integer(header.warpCount)});
  addRectangles(out, header.wallCount, level.walls);
  addRectangles(out, header.platformCount, level.platforms);
  for (int i = 0; i < header.warpCount; ++i) {
    const Warp& warp = level.warps[i];
    addLine(out, {integer(warp.x), integer(warp.y), integer(warp.destX), integer(warp.destY)});
  }
  for (int i = 0; i < header.textCount; ++i) {
    const LevelText& text = level.texts[i];
    addLine(out, {integer(text.x), integer(text.y), quoted(text.text), integer(text.color)});
  }
  return out;
}

}  // namespace tibo
