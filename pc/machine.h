#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "pc/backend.h"
#include "pc/keyboard.h"
#include "pc/random24.h"

namespace tibo::pc {

class Canvas;

enum class ScreenMode { Text, Game, Prompt };

inline constexpr int GameWidth = 640;
inline constexpr int GameHeight = 200;
inline constexpr int PromptWidth = 320;
inline constexpr int PromptHeight = 200;
inline constexpr int PromptColumns = 40;
inline constexpr int PromptRows = 25;
inline constexpr int DefaultAspect = 107;  // circle aspect of the game screen, in 1/256

// The emulated 16-bit PC that both programs are written against. It owns the display pages, the
// prompt screen's text, the keyboard buffer, the mouse driver state, the tick clock and the random
// generator; the backend only shows pictures, delivers input and keeps time.
//
// Drawing goes to the drawing page (page 0) of the game screen, or to the prompt screen while it is
// up. Coordinates outside the page are clipped. A colour above 15 draws as 15; one below -1 fails
// with error 5.
class Machine {
 public:
  explicit Machine(Backend& backend);
  ~Machine();
  Machine(const Machine&) = delete;
  Machine& operator=(const Machine&) = delete;

  Backend& backend() { return backend_; }

  // --- display modes and pages
  void setGameScreen();    // nothing happens when it is already up
  void setPromptScreen();  // nothing happens when it is already up
  ScreenMode mode() const { return mode_; }
  // Copies page 0 onto the shown page 1 and shows it; at most 60 pictures a second.
  void present();
  void clear();                    // drawing page to colour 0
  void setBackground(int colour);  // what colour 0 shows as
  int background() const { return background_; }

  // --- primitives on the drawing page
  void pixel(int x, int y, int colour);
  void line(int x1, int y1, int x2, int y2, int colour, uint16_t mask = 0xFFFF);
  // A line that starts where the previous line (or lineTo) ended.
  void lineTo(int x2, int y2, int colour, uint16_t mask = 0xFFFF);
  // line(x1, y + j, x2, y + j, colour, masks[j]) for each j, in one call: a glyph's rows.
  void horizontalLines(int x1, int x2, int y, std::span<const uint16_t> masks, int colour);
  void box(int x1, int y1, int x2, int y2, int colour);
  void filledBox(int x1, int y1, int x2, int y2, int colour);
  // x-radius r, y-radius (r * a + 128) div 256 with a = round(aspect * 256); r rounded first.
  void circle(int x, int y, double radius, int colour);
  void circle(int x, int y, double radius, int colour, double aspect);
  // 4-connected fill bounded by `colour`; nothing when the start already has it or lies off the
  // page.
  void fill(int x, int y, int colour);
  int point(int x, int y) const;  // -1 off the page

  // Pages as colour indices, row by row.
  const uint8_t* drawingPage() const;
  const uint8_t* shownPage() const;
  int pageWidth() const;

  // --- text service of the prompt screen (also the text screen before the first mode switch)
  void locate(int row, int column);   // 1-based, as the PC's
  void print(std::string_view text);  // text at the cursor, then a new line; scrolls
  int cursorRow() const;
  int cursorColumn() const;
  char textAt(int row, int column) const;  // 1-based
  std::string textRow(int row) const;      // the 40 characters of a row

  // Line input: shows the prompt with nothing added and reads one item. More items than one, a
  // number followed by other text or an integer outside -32768..32767 prints "Redo from start" and
  // asks again; an empty answer gives 0 or "". `accept` may refuse a well-formed item the same way.
  int16_t inputInteger(std::string_view prompt,
                       const std::function<bool(int16_t)>& accept = nullptr);
  // The same for a question that promises a default: an empty or blank answer gives `emptyAnswer`.
  int16_t inputIntegerWithDefault(std::string_view prompt, int16_t emptyAnswer);
  double inputNumber(std::string_view prompt);
  // `count` integers on one line, separated by commas ("300, 200"); another number of items is
  // refused like a bad item. An empty or blank answer gives `emptyAnswer`, or is refused when it
  // is empty itself.
  std::vector<int16_t> inputIntegers(
      std::string_view prompt, size_t count,
      const std::function<bool(const std::vector<int16_t>&)>& accept = nullptr,
      const std::vector<int16_t>& emptyAnswer = {});
  std::string inputText(std::string_view prompt,
                        const std::function<bool(const std::string&)>& accept = nullptr);
  // The same questions where Esc gives up: nullopt at once, whatever was typed before it.
  std::optional<std::vector<int16_t>> inputIntegersOrEsc(
      std::string_view prompt, size_t count,
      const std::function<bool(const std::vector<int16_t>&)>& accept = nullptr,
      const std::vector<int16_t>& emptyAnswer = {});
  std::optional<int16_t> inputIntegerOrEsc(std::string_view prompt,
                                           const std::function<bool(int16_t)>& accept = nullptr);
  std::optional<std::string> inputTextOrEsc(
      std::string_view prompt, const std::function<bool(const std::string&)>& accept = nullptr);

  // --- keyboard
  Keyboard& keyboard() { return keyboard_; }
  // Never waits: "", one character, or NUL + scan code.
  std::string inkey();

  // --- clock and random numbers
  // Seconds since midnight in single precision, in PC timer ticks (about 18.2 a second).
  float timer();
  // The 24-bit generator: seed = (seed * FD43FDh + C39EC3h) mod 2^24, answers seed / 2^24.
  float rnd();
  // The generator itself, for play stepped without the machine's drawing.
  Random24& random();

  // --- the mouse driver behind MouseInterrupt
  void mouseDriver(int16_t& ax, int16_t& bx, int16_t& cx, int16_t& dx);
  void setMouseRoutine(std::string routine) { mouseRoutine_ = std::move(routine); }
  const std::string& mouseRoutine() const { return mouseRoutine_; }
  // The wheel, beside the driver: notches turned since the last reading.
  WheelTurn mouseWheel() { return backend_.wheel(); }

  // --- the cost of DelayLoop passes
  void delayPasses(long passes);

  // Pictures shown so far (presents and line-input refreshes).
  long frameCount() const { return frameCount_; }

 private:
  struct Impl;
  Canvas& target();  // the page that drawing goes to
  const Canvas& target() const;
  void circleWithAspect(int x, int y, double radius, int colour, double aspect256);
  // Waits out the rest of 1/60 s since the previous picture, shows this one and polls input.
  void showPaced(const Picture& picture);
  void refreshPrompt();  // shows the prompt screen with its cursor
  // The answer line; nullopt when `escGivesUp` and Esc is pressed (otherwise Esc is no character).
  std::optional<std::string> readAnswerLine(std::string_view prompt, bool escGivesUp);

  Backend& backend_;
  std::unique_ptr<Impl> impl_;
  ScreenMode mode_ = ScreenMode::Text;
  int background_ = 0;
  Keyboard keyboard_;
  std::string mouseRoutine_;
  long frameCount_ = 0;
};

}  // namespace tibo::pc
