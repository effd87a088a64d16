#include <initializer_list>
#include <optional>
#include <string>

#include "files/failure.h"
#include "level/level_bytes.h"
#include "level/level_file.h"
#include "level/table_room.h"

namespace tibo {
namespace {

std::string integer(int16_t value) {
  return std::to_string(value);
}

// Whether the reader takes `value` back whole from the item spelt as it is, without quotes: it
// must not look like a quoted string or begin with the blanks the reader skips, and must not hold
// the comma or line feed that would end it early (a CR alone is no line end).
bool readsBackUnquoted(const std::string& value) {
  return !value.empty() && value.front() != '"' && value.front() != ' ' &&
         value.find_first_of(",\n") == std::string::npos;
}

// Between double quotes, as always, unless the string holds one: the reader keeps a double quote
// inside an unquoted item, so such a string is written bare where that reads back.
std::optional<std::string> stringItem(const std::string& value) {
  if (value.find('"') == std::string::npos) return '"' + value + '"';
  if (readsBackUnquoted(value)) return value;
  return std::nullopt;
}

std::string storedString(const std::string& value) {
  return *stringItem(value);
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

struct Unstorable {
  std::string what;  // "Text 3", "The next level name"
  bool tooLong;
};

std::optional<Unstorable> unstorableString(const Level& level) {
  const auto check = [](const std::string& value, std::string what) -> std::optional<Unstorable> {
    if (value.size() > files::LongestString) return Unstorable{std::move(what), true};
    if (!stringItem(value)) return Unstorable{std::move(what), false};
    return std::nullopt;
  };
  if (auto found = check(level.header.nextLevel, "The next level name")) return found;
  for (int i = 0; i < level.header.textCount && i < MaxObjectsPerKind; ++i) {
    if (auto found = check(level.texts[i].text, "Text " + std::to_string(i + 1))) return found;
  }
  return std::nullopt;
}

void requireWritable(const Level& level) {
  const LevelHeader& header = level.header;
  requireTableRoom(header.wallCount, "walls");
  requireTableRoom(header.platformCount, "platforms");
  requireTableRoom(header.warpCount, "warps");
  requireTableRoom(header.textCount, "texts");
  if (const auto found = unstorableString(level)) {
    if (found->tooLong) {
      throw files::Failure(files::error_number::StringTooLong,
                           "string too long: " + found->what + " holds more than " +
                               std::to_string(files::LongestString) + " characters");
    }
    throw files::Failure(files::error_number::IllegalFunctionCall,
                         "illegal function call: " + found->what +
                             " holds a double quote and a comma, a line feed or a leading blank or "
                             "quote, which a level file cannot store");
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

std::optional<std::string> unsavableObject(const Level& level) {
  if (const auto found = unstorableString(level)) return found->what;
  return std::nullopt;
}

std::string formatLevel(const Level& level) {
  requireWritable(level);
  const LevelHeader& header = level.header;
  std::string out;
  addLine(out,
          {integer(header.width), integer(header.height), integer(header.goalX),
           integer(header.goalY), integer(header.startX), integer(header.startY),
           integer(header.tiboColor), integer(header.backgroundColor),
           storedString(header.nextLevel), formatGravity(header.gravity), integer(header.wallCount),
           integer(header.platformCount), integer(header.textCount), integer(header.warpCount)});
  addRectangles(out, header.wallCount, level.walls);
  addRectangles(out, header.platformCount, level.platforms);
  for (int i = 0; i < header.warpCount; ++i) {
    const Warp& warp = level.warps[i];
    addLine(out, {integer(warp.x), integer(warp.y), integer(warp.destX), integer(warp.destY)});
  }
  for (int i = 0; i < header.textCount; ++i) {
    const LevelText& text = level.texts[i];
    addLine(out, {integer(text.x), integer(text.y), storedString(text.text), integer(text.color)});
  }
  return out;
}

}  // namespace tibo
