#pragma once

#include <array>
#include <string_view>

namespace tibo::game {

// The story paragraph of the read-me screen, one centred line each.
inline constexpr std::array<std::string_view, 7> StoryLines{
    "In the first Tibo game you met Tibo, a small and sheepish critter. He",
    "had lost his dinner and so ran off through level after level in search of",
    "food. Back then, every one of those levels was no bigger than the screen.",
    "In Tibo II, the levels can be of any size, and the warps are new as well.",
    "The controls are the same as in the first game, and those players who",
    "can time their jumps perfectly will find that Tibo can double jump too.",
    "We hope that you enjoy playing Tibo II just as much as we enjoyed making it!",
};

}  // namespace tibo::game
