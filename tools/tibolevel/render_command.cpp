#include <ostream>

#include "level/level_file.h"
#include "platform/png_file.h"
#include "tools/tibolevel/render_command.h"
#include "tools/tibolevel/render_level.h"

namespace tibo::tibolevel {

int runRender(Arguments operands, std::ostream& out, std::ostream& err) {
  if (const auto refused =
          refusedOutput(operands[1], platform::OutputKind::PngPicture, "render", err)) {
    return *refused;
  }
  Level level;
  readLevelFile(operands[0], level);
  LevelPicture picture = renderLevel(level);
  platform::writeIndexedPng(operands[1], picture.pixels.data(), picture.width, picture.height,
                            level.header.backgroundColor);
  out << operands[1] << ": " << picture.width << " x " << picture.height
      << " pixels, level position (" << picture.left << ", " << picture.top
      << ") at the top left\n";
  return ExitSuccess;
}

}  // namespace tibo::tibolevel
