#include "platform/web/web_backend.h"

#include <algorithm>
#include <cmath>

#include "pc/machine.h"
#include "platform/web/web_gamepad.h"
#include "platform/web/web_keys.h"
#include "platform/web/web_picture.h"

namespace tibo::platform {

namespace {

int sign(double value) {
  return (value > 0) - (value < 0);
}

int buttonBit(int pageButton) {
  switch (pageButton) {
    case 0:
      return 1;
    case 2:
      return 2;
    case 1:
      return 4;
    default:
      return 0;
  }
}

}  // namespace

WebBackend::WebBackend(WebPage& page, WebDisplay display)
    : page_(page), display_(display), lastPictureMs_(page.nowMs()) {}

// --- time

double WebBackend::now() {
  return page_.nowMs() / 1000;
}

double WebBackend::secondsSinceMidnight() {
  return page_.secondsSinceMidnight();
}

void WebBackend::yieldToPage(int ms) {
  const double start = page_.nowMs();
  page_.sleep(ms);
  const double waited = page_.nowMs() - start;
  waitedSincePictureMs_ += waited;
  owedWaitMs_ = std::max(owedWaitMs_ - waited, -LargestWaitCreditMs);
  yieldedSincePicture_ = true;
}

void WebBackend::sleepFor(double seconds) {
  if (!(seconds > 0)) return;
  owedWaitMs_ += seconds * 1000;
  if (owedWaitMs_ >= 1) yieldToPage(static_cast<int>(std::min(owedWaitMs_, 1e9)));
}

// --- the picture

void WebBackend::show(const pc::Picture& picture) {
  buttons_.pictureShown();
  // Level files are written between the questions of the prompt screen and the next picture of
  // the game screen, and read after the questions: the prompt's first picture brings in what
  // other pages saved.
  const bool prompt = picture.width != pc::GameWidth;
  if (promptShown_ && !prompt) page_.saveStorage();
  if (prompt && !promptShown_) page_.refreshStorage();
  promptShown_ = prompt;

  pictureSize_ = {picture.width, picture.height};
  rgba_.resize(static_cast<size_t>(picture.width) * picture.height * 4);
  convertPictureToRgba(picture, rgba_.data());
  render();

  readingsSincePicture_ = 0;
  const double shownAt = page_.nowMs();
  page_.pictureShown(++pictures_, shownAt - lastPictureMs_ - waitedSincePictureMs_);
  lastPictureMs_ = shownAt;
  waitedSincePictureMs_ = 0;
  // A program that draws without waiting still lets the browser paint once a picture.
  if (!yieldedSincePicture_) yieldToPage(0);
  yieldedSincePicture_ = false;
}

void WebBackend::render() {
  if (rgba_.empty()) return;
  placement_ = placePicture(pictureSize_, page_.stageSize(), page_.devicePixelRatio(),
                            page_.fullscreen(), display_);
  page_.draw(rgba_.data(), pictureSize_.w, pictureSize_.h, placement_);
}

// --- input

void WebBackend::poll(pc::Machine& machine) {
  if (++readingsSincePicture_ > BusyReadingsWithoutPicture) yieldToPage(IdleReadingMs);
  PageEvent event;
  while (page_.nextEvent(event)) handle(event, machine);
  const GamePoint mouse = mousePoint();
  pads_.pointer().advance(now(), mouse.x, mouse.y);
  const int repeats = typematic_.repeatsDue(now(), pc::Keyboard::Capacity);
  for (int i = 0; i < repeats; ++i) machine.keyboard().push(typematic_.key());
}

void WebBackend::handle(const PageEvent& event, pc::Machine& machine) {
  switch (event.kind) {
    case PageEvent::Kind::KeyPressed:
      handleKeyDown(event, machine);
      break;
    case PageEvent::Kind::KeyReleased:
      typematic_.release(physicalKeyOf(event.code));
      break;
    case PageEvent::Kind::FocusLost:
      // Keys released while the page does not have the keyboard are never reported.
      typematic_.releaseAll();
      buttons_.releaseAll();
      break;
    case PageEvent::Kind::PointerMoved:
      pointerX_ = event.x;
      pointerY_ = event.y;
      pointerMoved_ = true;
      pads_.pointer().mouseMoved();
      break;
    case PageEvent::Kind::ButtonPressed:
    case PageEvent::Kind::ButtonReleased:
      handleButton(event);
      break;
    case PageEvent::Kind::Resized:
      render();
      break;
    case PageEvent::Kind::WheelTurned:
      // Browsers give pixels, lines or pages; each event is one notch whatever its size.
      wheel_ += pc::wheelTurnOf(sign(event.y), sign(event.x), event.shift);
      break;
    case PageEvent::Kind::PadPressed:
    case PageEvent::Kind::PadReleased:
    case PageEvent::Kind::PadMoved:
    case PageEvent::Kind::PadGone:
      handlePad(event, machine);
      break;
  }
}

void WebBackend::handlePad(const PageEvent& event, pc::Machine& machine) {
  std::vector<PadChange> changes;
  switch (event.kind) {
    case PageEvent::Kind::PadPressed:
    case PageEvent::Kind::PadReleased:
      changes = pads_.button(event.pad, padButtonOfPage(event.button),
                             event.kind == PageEvent::Kind::PadPressed);
      break;
    case PageEvent::Kind::PadMoved:
      changes = pads_.axis(event.pad, padAxisOfPage(event.button), event.x);
      break;
    default:
      changes = pads_.unplugged(event.pad);
      break;
  }
  for (PadChange& change : changes) {
    if (change.mouseButton) {
      buttons_.hold(change.mouseButton, change.pressed);
    } else if (change.pressed) {
      typematic_.releaseAll();
      machine.keyboard().push(change.key);
      typematic_.press(change.source, std::move(change.key), now());
    } else {
      typematic_.release(change.source);
    }
  }
}

void WebBackend::handleKeyDown(const PageEvent& event, pc::Machine& machine) {
  // The browser's own repeat is ignored: the PC's repeats come from the typematic.
  if (event.repeat) return;
  // As on the PC, any key newly pressed ends the repeat of the one held, even when it repeats
  // nothing itself.
  typematic_.releaseAll();
  if (isPageModifierKey(event.key)) return;
  std::string key = keyOfPageKey(event);
  if (!key.empty()) machine.keyboard().push(key);
  typematic_.press(physicalKeyOf(event.code), std::move(key), now());
}

void WebBackend::handleButton(const PageEvent& event) {
  pointerX_ = event.x;
  pointerY_ = event.y;
  pointerMoved_ = true;
  pads_.pointer().mouseMoved();
  const int bit = buttonBit(event.button);
  if (event.kind == PageEvent::Kind::ButtonPressed) {
    buttons_.press(bit);
  } else {
    buttons_.release(bit);
  }
}

pc::PointerReading WebBackend::pointer() {
  const int buttons = buttons_.read();
  const GamePoint at = mousePoint();
  return pads_.pointer().read({at.x, at.y, buttons});
}

GamePoint WebBackend::mousePoint() const {
  // Like the PC's driver after a reset, the pointer starts in the middle of the screen.
  const Rect& place = placement_.place;
  if (!pointerMoved_ || place.w <= 0 || place.h <= 0)
    return {pc::GameWidth / 2, pc::GameHeight / 2};
  return toGameScreen(place, pointerX_, pointerY_);
}

}  // namespace tibo::platform
