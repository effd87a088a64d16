#include "level/level_file.h"

#include "level/file_access.h"
#include "level/level_bytes.h"

namespace tibo {

void readLevelFile(const std::string& path, Level& level) {
  readLevel(readFileBytes(resolveFileNameCase(path)), level);
}

void writeLevelFile(const std::string& path, const Level& level) {
  replaceFileBytes(path, formatLevel(level));
}

}  // namespace tibo
