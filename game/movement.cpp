#include "game/movement.h"

#include "game/int16_math.h"
#include "game/physics.h"
#include "pc/keyboard.h"

namespace tibo::game {

namespace {

using namespace physics;

void jump(GameState& state, const Level& level) {
  state.speedY = jumpSpeed(level.header.gravity);
  state.jumpUsed = 1;
}

void stepWalkFrame(GameState& state) {
  // Walking cycles through pictures 1 to 4; standing still shows 2.
  if (state.speedX != 0) state.walkFrame = toInt16(state.walkFrame + 1);
  if (state.walkFrame == 5) state.walkFrame = 1;
  if (state.speedX == 0 || state.walkFrame == 0) state.walkFrame = 2;
}

void moveHorizontally(GameState& state) {
  if (state.speedX == 0) return;
  const int applied = state.speedX;
  state.tiboX = toInt16(state.tiboX + applied);
  // Friction takes 1 after the move: Right pressed from rest, with no bonus, moves 10 pixels and
  // leaves speed 9.
  if (applied > 0) state.speedX -= 1;
  if (state.speedX < 0) state.speedX += 1;
}

void moveVertically(GameState& state) {
  if (state.speedY != 0) {
    const int applied = state.speedY;
    state.tiboY = toInt16(state.tiboY + applied);
    if (applied < 0) state.speedY += 1;
    if (state.speedY > 0) state.speedY -= 1;
  }
  // The 2 added here outweighs the 1 just taken off, so a fall gains 1 per frame (3 becomes 4),
  // while a rise loses 3 (-18 becomes -15).
  state.speedY = toInt16(state.speedY + 2);
  if (state.speedY > FallSpeedCap) state.speedY = FallSpeedCap;
}

}  // namespace

void moveTibo(GameState& state, const Level& level, const std::string& key) {
  if (key == pc::KeyRight) {
    state.speedX = toInt16(state.speedX + state.speedBonus + SteeringImpulse);
    state.facing = 1;
  }
  if (key == pc::KeyLeft) {
    state.speedX = toInt16(state.speedX - (state.speedBonus + SteeringImpulse));
    state.facing = -1;
  }
  if (key == pc::KeyUp) {
    if (state.jumpUsed == 0 && state.speedY == 0) {
      jump(state, level);
    } else if (state.supertiboMode == 1) {
      jump(state, level);
    }
  }
  if (key == pc::KeyDown && state.speedX > 0) state.speedX -= 1;
  if (key == pc::KeyDown && state.speedX < 0) state.speedX += 1;
  stepWalkFrame(state);
  moveHorizontally(state);
  moveVertically(state);
}

void clampToLevelEdges(GameState& state, const LevelHeader& header) {
  if (state.tiboX < EdgeMargin) {
    state.tiboX = EdgeMargin;
    state.speedX = EdgePush;
  }
  // In a level 640 wide the limit is 625, so 630 becomes 625 with speed -5.
  const int rightLimit = header.width - EdgeMargin;
  if (state.tiboX > rightLimit) {
    state.tiboX = toInt16(rightLimit);
    state.speedX = -EdgePush;
  }
}

}  // namespace tibo::game
