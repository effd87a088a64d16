#include "pc/prompt_screen.h"

#include <cstring>

#include "files/failure.h"
#include "pc/font.h"

namespace tibo::pc {

namespace {
constexpr int CellSize = 8;
}

PromptScreen::PromptScreen() : canvas_(PromptWidth, PromptHeight) {
  reset();
}

void PromptScreen::reset() {
  canvas_.clear();
  canvas_.resetLastPoint();
  for (auto& row : text_) row.fill(' ');
  row_ = column_ = 1;
}

void PromptScreen::locate(int row, int column) {
  if (row < 1 || row > PromptRows || column < 1 || column > PromptColumns) {
    throw files::Failure(files::error_number::IllegalFunctionCall,
                         "cursor position " + std::to_string(row) + ", " + std::to_string(column));
  }
  row_ = row;
  column_ = column;
}

void PromptScreen::setCell(int row, int column, char character) {
  text_[row - 1][column - 1] = character;
  const uint8_t* glyph = glyphRows(static_cast<unsigned char>(character));
  const int left = (column - 1) * CellSize;
  for (int j = 0; j < CellSize; ++j) {
    // Row 3, column 5 has left = 32, so its top line (j = 0) starts at byte 16 * 320 + 32 = 5152.
    uint8_t* pixels = canvas_.data() + ((row - 1) * CellSize + j) * PromptWidth + left;
    // Bit 7 is the leftmost pixel. Clear bits are written as 0 too, which wipes the character that
    // stood here.
    for (int k = 0; k < CellSize; ++k) pixels[k] = (glyph[j] >> (7 - k)) & 1 ? TextColour : 0;
  }
}

void PromptScreen::scroll() {
  const size_t rowBytes = static_cast<size_t>(PromptWidth) * CellSize;
  uint8_t* pixels = canvas_.data();
  // The two ranges overlap, which memcpy does not allow.
  std::memmove(pixels, pixels + rowBytes, rowBytes * (PromptRows - 1));
  std::memset(pixels + rowBytes * (PromptRows - 1), 0, rowBytes);
  for (int r = 0; r + 1 < PromptRows; ++r) text_[r] = text_[r + 1];
  text_[PromptRows - 1].fill(' ');
}

void PromptScreen::newLine() {
  column_ = 1;
  if (row_ == PromptRows) {
    scroll();
  } else {
    ++row_;
  }
}

void PromptScreen::put(char character) {
  setCell(row_, column_, character);
  // The cursor leaves a full row at once, so a character put at row 25, column 40 scrolls the
  // screen immediately.
  if (column_ == PromptColumns) {
    newLine();
  } else {
    ++column_;
  }
}

void PromptScreen::write(std::string_view text) {
  for (char character : text) put(character);
}

void PromptScreen::eraseBack() {
  if (column_ > 1) {
    --column_;
  } else if (row_ > 1) {
    --row_;
    column_ = PromptColumns;
  } else {
    return;
  }
  setCell(row_, column_, ' ');
}

char PromptScreen::textAt(int row, int column) const {
  if (row < 1 || row > PromptRows || column < 1 || column > PromptColumns) return ' ';
  return text_[row - 1][column - 1];
}

std::string PromptScreen::textRow(int row) const {
  if (row < 1 || row > PromptRows) return std::string(PromptColumns, ' ');
  return std::string(text_[row - 1].data(), PromptColumns);
}

void PromptScreen::renderWithCursor(uint8_t* picture) const {
  std::memcpy(picture, canvas_.data(), static_cast<size_t>(PromptWidth) * PromptHeight);
  // The bottom pixel line of the cursor's cell: row 1 gives y = 7.
  const int y = row_ * CellSize - 1;
  std::memset(picture + y * PromptWidth + (column_ - 1) * CellSize, CursorColour, CellSize);
}

}  // namespace tibo::pc
