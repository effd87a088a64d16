#pragma once

#include <array>
#include <string>
#include <string_view>

#include "pc/canvas.h"
#include "pc/machine.h"

namespace tibo::pc {

// The 320x200 screen of 40x25 text cells. Characters are drawn into its page as they are written
// (white on colour 0), and the text is kept for reading back. The cursor is 1-based.
class PromptScreen {
 public:
  static constexpr uint8_t TextColour = 15;
  static constexpr uint8_t CursorColour = 7;

  PromptScreen();

  Canvas& canvas() { return canvas_; }
  const Canvas& canvas() const { return canvas_; }

  void reset();  // blank page and text, cursor home
  void locate(int row, int column);
  int row() const { return row_; }
  int column() const { return column_; }

  // Writes at the cursor and moves it on, to the next row after column 40, scrolling after row 25.
  void put(char character);
  void write(std::string_view text);
  void newLine();
  // Moves the cursor one cell back (to the end of the row above at column 1) and blanks that cell.
  void eraseBack();

  char textAt(int row, int column) const;
  std::string textRow(int row) const;
  // The page with the cursor drawn on it, into `picture` (320 * 200 bytes).
  void renderWithCursor(uint8_t* picture) const;

 private:
  void setCell(int row, int column, char character);
  void scroll();

  Canvas canvas_;
  std::array<std::array<char, PromptColumns>, PromptRows> text_{};
  int row_ = 1;
  int column_ = 1;
};

}  // namespace tibo::pc
