#pragma once

#include <cstdint>
#include <string>

#include "routines/mouse.h"

namespace tibo::game {

// The title menu's bouncing Tibo; the victory screen steps it too. Never reset.
struct TitleBounce {
  int16_t bounceX = 0;
  int16_t bounceY = 0;
  int16_t bounceUp = 0;
  int16_t bounceLeft = 0;
  int16_t bounceColor = 0;
  int16_t bounceFrame = 0;
};

// The frame rate the game aims at from start-up on, and when the Delay question is left empty.
inline constexpr int16_t DefaultTargetFps = 25;

// The one global record of tibo2, alive for the whole run.
struct GameState {
  // --- shell
  std::string levelFileName = "0.lev";
  int16_t targetFps = DefaultTargetFps;
  int16_t lives = 5;
  int16_t startedByPlay = 0;
  TitleBounce titleBounce;
  routines::MouseState mouseState;
  std::string commandTail;  // as start-up read it: blanks skipped, a-z upper-cased

  // --- frame loop and governor
  int16_t fps = 0;
  int16_t framesThisSecond = 0;
  double secondStart = 0;
  int16_t delayCount = 0;
  std::string rateSign;
  std::string frameKey;
  int16_t levelNumber = 0;
  int32_t levelStartClock = 0;
  int32_t runStartClock = 0;
  int32_t levelTime = 0;
  float levelEntryClock = 0;  // clock at level entry; level 0's finish times count from it
  int16_t cameraX = 0;
  int16_t cameraY = 0;

  // --- movement
  int16_t tiboX = 0;
  int16_t tiboY = 0;
  int16_t speedX = 0;
  int16_t speedY = 0;
  int16_t facing = 0;
  int16_t walkFrame = 0;
  int16_t jumpUsed = 0;
  int16_t speedBonus = 0;

  // --- hidden modes
  int16_t supertiboMode = 0;
  int16_t randomColourMode = 0;
  int16_t whiteTiboMode = 0;
  int16_t godMode = 0;
  int16_t noClipping = 0;
  int16_t supertiboStep = 0;
  int16_t randomColourStep = 0;
  int16_t whiteTiboStep = 0;
  int16_t godStep = 0;
  int16_t blinkPhase = 0;

  // --- level flow
  int16_t goalReached = 0;

  // --- error handler
  bool errorHandlerArmed = false;
  int16_t errorNumber = 0;
};

}  // namespace tibo::game
