#pragma once

#include "game/game.h"

namespace tibo::game {

// The pieces of a frame of play, each drawn shifted by the frame's camera. The frame loop calls
// them in drawing order with the collision tests between them.

void drawTiboFirstPass(Game& game);
void drawLevelBorder(Game& game);
void drawWarp(Game& game, const Warp& warp);
void drawLevelText(Game& game, const LevelText& text);
// Platforms and walls get the random-colour overlay right after their own picture.
void drawPlatform(Game& game, const Platform& platform);
void drawWall(Game& game, const Wall& wall);
void drawGoal(Game& game);

}  // namespace tibo::game
