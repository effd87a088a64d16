#include "pc/machine.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "pc/colour.h"
#include "pc/machine_impl.h"
#include "pc/tick_clock.h"

namespace tibo::pc {

namespace {
constexpr double PictureInterval = 1.0 / 60.0;
}

Machine::Machine(Backend& backend) : backend_(backend), impl_(std::make_unique<Impl>()) {}

// Defined here because unique_ptr needs the complete Impl to destroy it.
Machine::~Machine() = default;

Canvas& Machine::target() {
  // Text mode shares the prompt canvas; only Game draws on a page.
  return mode_ == ScreenMode::Game ? impl_->pages[0] : impl_->prompt.canvas();
}

const Canvas& Machine::target() const {
  return mode_ == ScreenMode::Game ? impl_->pages[0] : impl_->prompt.canvas();
}

void Machine::setGameScreen() {
  // Returning early keeps the pages and background when the mode is already up; a real switch
  // resets them.
  if (mode_ == ScreenMode::Game) return;
  mode_ = ScreenMode::Game;
  background_ = 0;
  for (Canvas& page : impl_->pages) {
    page.clear();
    page.resetLastPoint();
  }
}

void Machine::setPromptScreen() {
  if (mode_ == ScreenMode::Prompt) return;
  mode_ = ScreenMode::Prompt;
  background_ = 0;
  impl_->prompt.reset();
}

void Machine::showPaced(const Picture& picture) {
  // The first picture has no predecessor to wait for. Later, if 10 ms have passed, about 6.7 ms
  // are slept.
  if (impl_->shownBefore) {
    const double elapsed = backend_.now() - impl_->lastShowTime;
    if (elapsed < PictureInterval) backend_.sleepFor(PictureInterval - elapsed);
  }
  impl_->shownBefore = true;
  // Read after the sleep, so the next interval counts from when this picture is really shown.
  impl_->lastShowTime = backend_.now();
  backend_.show(picture);
  ++frameCount_;
  backend_.poll(*this);
}

void Machine::present() {
  if (mode_ == ScreenMode::Game) {
    Canvas& shown = impl_->pages[1];
    // Copying rather than swapping leaves page 0 intact, so a program can go on drawing over its
    // last picture. One byte per pixel makes 128000 bytes.
    std::memcpy(shown.data(), impl_->pages[0].data(), static_cast<size_t>(GameWidth) * GameHeight);
    showPaced(Picture{GameWidth, GameHeight, shown.data(), background_});
  } else {
    showPaced(Picture{PromptWidth, PromptHeight, impl_->prompt.canvas().data(), background_});
  }
}

void Machine::refreshPrompt() {
  // The cursor is rendered into a separate picture buffer, which is shown in place of the canvas.
  impl_->prompt.renderWithCursor(impl_->promptPicture.data());
  showPaced(Picture{PromptWidth, PromptHeight, impl_->promptPicture.data(), background_});
}

void Machine::clear() {
  if (mode_ == ScreenMode::Game) {
    impl_->pages[0].clear();
  } else {
    impl_->prompt.reset();
  }
}

void Machine::setBackground(int colour) {
  background_ = drawColour(colour);
}

void Machine::pixel(int x, int y, int colour) {
  target().pixel(x, y, drawColour(colour));
}

void Machine::line(int x1, int y1, int x2, int y2, int colour, uint16_t mask) {
  target().line(x1, y1, x2, y2, drawColour(colour), mask);
}

void Machine::lineTo(int x2, int y2, int colour, uint16_t mask) {
  target().lineTo(x2, y2, drawColour(colour), mask);
}

void Machine::horizontalLines(int x1, int x2, int y, std::span<const uint16_t> masks, int colour) {
  target().horizontalLines(x1, x2, y, masks, drawColour(colour));
}

void Machine::box(int x1, int y1, int x2, int y2, int colour) {
  target().box(x1, y1, x2, y2, drawColour(colour));
}

void Machine::filledBox(int x1, int y1, int x2, int y2, int colour) {
  target().filledBox(x1, y1, x2, y2, drawColour(colour));
}

void Machine::circle(int x, int y, double radius, int colour) {
  circleWithAspect(x, y, radius, colour, DefaultAspect);
}

void Machine::circle(int x, int y, double radius, int colour, double aspect) {
  // The aspect becomes a whole number of 1/256 steps: 5/12 gives 106.67, rounded to 107, the same
  // as DefaultAspect.
  circleWithAspect(x, y, radius, colour, std::nearbyint(aspect * 256));
}

void Machine::circleWithAspect(int x, int y, double radius, int colour, double aspect256) {
  const uint8_t drawn = drawColour(colour);
  const double xRadius = std::nearbyint(radius);
  // Written as a negation so that NaN is refused along with negative radii.
  if (!(xRadius >= 0)) return;
  // Adding 128 before the floored division rounds to nearest: radius 10 at aspect 107 gives (1070
  // + 128) / 256 = 4.68, so 4.
  const double yRadius = std::floor((xRadius * aspect256 + 128) / 256);
  // Radii beyond the 16-bit range fit no page and would overflow the outline's arithmetic.
  constexpr double Largest = 32767;
  // Both radii need the test, since a large aspect can push the y-radius past the limit while the
  // x-radius fits. It also guards the casts below.
  if (xRadius > Largest || !(yRadius >= 0 && yRadius <= Largest)) return;
  target().ellipse(x, y, static_cast<int64_t>(xRadius), static_cast<int64_t>(yRadius), drawn);
}

void Machine::fill(int x, int y, int colour) {
  target().fill(x, y, drawColour(colour));
}

int Machine::point(int x, int y) const {
  return target().point(x, y);
}

const uint8_t* Machine::drawingPage() const {
  return target().data();
}

const uint8_t* Machine::shownPage() const {
  return mode_ == ScreenMode::Game ? impl_->pages[1].data() : impl_->prompt.canvas().data();
}

int Machine::pageWidth() const {
  return target().width();
}

void Machine::locate(int row, int column) {
  impl_->prompt.locate(row, column);
}

void Machine::print(std::string_view text) {
  impl_->prompt.write(text);
  impl_->prompt.newLine();
}

int Machine::cursorRow() const {
  return impl_->prompt.row();
}
int Machine::cursorColumn() const {
  return impl_->prompt.column();
}
char Machine::textAt(int row, int column) const {
  return impl_->prompt.textAt(row, column);
}
std::string Machine::textRow(int row) const {
  return impl_->prompt.textRow(row);
}

std::string Machine::inkey() {
  // Until a picture is shown nothing here has polled, so a key already waiting would be missed;
  // one poll makes up for it. Later calls only take from the buffer.
  if (frameCount_ == 0 && !impl_->polledBeforeFirstPicture) {
    impl_->polledBeforeFirstPicture = true;
    backend_.poll(*this);
  }
  return keyboard_.pop();
}

float Machine::timer() {
  return timerReading(backend_.secondsSinceMidnight());
}

float Machine::rnd() {
  return impl_->random.next();
}

Random24& Machine::random() {
  return impl_->random;
}

void Machine::delayPasses(long passes) {
  if (passes > 0) backend_.sleepFor(static_cast<double>(passes) * backend_.delayQuantum());
}

// The driver behind interrupt 33h: reset (0), show pointer (1) and position and buttons (3).
void Machine::mouseDriver(int16_t& ax, int16_t& bx, int16_t& cx, int16_t& dx) {
  switch (ax) {
    case 0:
      ax = backend_.hasMouse() ? -1 : 0;
      bx = 2;
      break;
    case 1:
      break;
    case 3:
      // Like a real driver, the reading is live: a screen that loops without showing a picture
      // (the error screen's Reset while the level is still missing) still sees the button let go.
      backend_.poll(*this);
      if (backend_.hasMouse()) {
        const PointerReading reading = backend_.pointer();
        bx = static_cast<int16_t>(reading.buttons & 7);
        cx = static_cast<int16_t>(std::clamp(reading.x, 0, GameWidth - 1));
        dx = static_cast<int16_t>(std::clamp(reading.y, 0, GameHeight - 1));
      }
      break;
    default:
      break;
  }
}

}  // namespace tibo::pc
