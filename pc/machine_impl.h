#pragma once

#include <array>
#include <vector>

#include "pc/canvas.h"
#include "pc/machine.h"
#include "pc/prompt_screen.h"
#include "pc/random24.h"

namespace tibo::pc {

// The machine's parts behind its facade.
struct Machine::Impl {
  Impl() : pages{Canvas(GameWidth, GameHeight), Canvas(GameWidth, GameHeight)} {}

  // Page 0 is drawn on, page 1 is shown.
  std::array<Canvas, 2> pages;
  PromptScreen prompt;
  std::vector<uint8_t> promptPicture = std::vector<uint8_t>(PromptWidth * PromptHeight);
  Random24 random;
  bool shownBefore = false;
  double lastShowTime = 0;
  bool polledBeforeFirstPicture = false;
};

}  // namespace tibo::pc
