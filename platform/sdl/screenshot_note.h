#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace tibo::platform {

// How long the note that a screenshot was saved stays over the shown picture, in seconds.
inline constexpr double ScreenshotNoteSeconds = 1.0;

// Draws `text` in the PC's 8x8 font, white on dark grey, in a box at the bottom-left corner of a
// picture of colour indices (`pixels`, `width` x `height`). The box is cut at the picture's right
// edge. Only a copy of the shown picture is drawn on: the screenshot and the program's pages never
// hold the note.
void drawScreenshotNote(std::vector<uint8_t>& pixels, int width, int height, std::string_view text);

}  // namespace tibo::platform
