#include "game/title_bounce.h"

#include "routines/draw.h"

namespace tibo::game {

void stepTitleBounce(TitleBounce& bounce, int16_t& facing) {
  if (bounce.bounceUp == 0) {
    bounce.bounceY += 1;
    // From 190 the step reaches 191 and turns, and the next test takes it back to 190 in the same
    // call.
    if (bounce.bounceY > 190) {
      bounce.bounceUp = 1;
      bounce.bounceColor += 1;
    }
  }
  if (bounce.bounceUp == 1) {
    bounce.bounceY -= 1;
    if (bounce.bounceY < 10) {
      bounce.bounceUp = 0;
      bounce.bounceColor += 1;
    }
  }
  if (bounce.bounceLeft == 0) {
    bounce.bounceX += 5;
    facing = 1;
    if (bounce.bounceX > 625) {
      bounce.bounceLeft = 1;
      bounce.bounceColor += 1;
    }
  }
  if (bounce.bounceLeft == 1) {
    bounce.bounceX -= 5;
    facing = -1;
    if (bounce.bounceX < 15) {
      bounce.bounceLeft = 0;
      bounce.bounceColor += 1;
    }
  }
  // Turning on both axes in one step adds 2, so 7 can become 9; testing for 8 alone would miss
  // that.
  if (bounce.bounceColor >= 8) bounce.bounceColor = 1;
  bounce.bounceFrame += 1;
  if (bounce.bounceFrame == 5) bounce.bounceFrame = 1;
}

void stepAndDrawTitleBounce(pc::Machine& machine, TitleBounce& bounce, int16_t& facing) {
  stepTitleBounce(bounce, facing);
  routines::DrawTibo(machine, bounce.bounceX, bounce.bounceY, facing, bounce.bounceFrame,
                     bounce.bounceColor, routines::Legs::Game);
}

}  // namespace tibo::game
