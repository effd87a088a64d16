#include "game/play_trace.h"

#include "game/screens.h"

namespace tibo::game {

std::string traceLine(long frame, const GameState& s) {
  std::string line = std::to_string(frame);
  // Widening each field to long gives the braced list a single element type.
  for (long value :
       {long{s.levelNumber}, long{s.tiboX}, long{s.tiboY}, long{s.speedX}, long{s.speedY},
        long{s.facing}, long{s.walkFrame}, long{s.jumpUsed}, long{s.lives}, long{s.goalReached}}) {
    line += ' ';
    line += std::to_string(value);
  }
  return line;
}

}  // namespace tibo::game
