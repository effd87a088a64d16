#ifdef __EMSCRIPTEN__

#include "platform/web/web_browser_page.h"

#include <cstddef>

namespace tibo::platform {

namespace {

// An event as the page's script writes it into memory.
struct EventRecord {
  int32_t kind;
  int32_t button;
  int32_t flags;
  int32_t pad;
  double x;
  double y;
  char key[32];
  char code[32];
};
// Four 4-byte integers fill bytes 0 to 15, two doubles 16 to 31, and the two texts start at 32 and
// 64. A field moved or resized here needs the same change in the script, which the compiler cannot
// check.
static_assert(offsetof(EventRecord, pad) == 12 && offsetof(EventRecord, x) == 16 &&
                  offsetof(EventRecord, key) == 32 && offsetof(EventRecord, code) == 64,
              "web/tibo_page.js writes events with this layout");

// Kinds and flags as web/tibo_page.js numbers them.
constexpr PageEvent::Kind EventKinds[] = {
    PageEvent::Kind::KeyPressed,    PageEvent::Kind::KeyReleased,    PageEvent::Kind::PointerMoved,
    PageEvent::Kind::ButtonPressed, PageEvent::Kind::ButtonReleased, PageEvent::Kind::FocusLost,
    PageEvent::Kind::Resized,       PageEvent::Kind::WheelTurned,    PageEvent::Kind::PadPressed,
    PageEvent::Kind::PadReleased,   PageEvent::Kind::PadMoved,       PageEvent::Kind::PadGone};
// Each flag is its own bit, so they add up: 18 means Ctrl and Shift together.
constexpr int RepeatFlag = 1, CtrlFlag = 2, AltFlag = 4, MetaFlag = 8, ShiftFlag = 16;

}  // namespace

extern "C" {
void tibo_page_draw(const uint8_t* rgba, int width, int height, int x, int y, int cssWidth,
                    int cssHeight, int backingWidth, int backingHeight);
int tibo_page_next_event(EventRecord* record);
int tibo_page_stage_width();
int tibo_page_stage_height();
double tibo_page_pixel_ratio();
int tibo_page_fullscreen();
double tibo_page_now_ms();
double tibo_page_seconds_since_midnight();
void tibo_page_sleep(int ms);
void tibo_page_picture_shown(int pictures, double busyMs);
void tibo_page_save_storage();
void tibo_page_open_storage();
void tibo_page_refresh_storage();
void tibo_page_program_ended(int status);
}

void BrowserPage::draw(const uint8_t* rgba, int width, int height, const PagePlacement& placement) {
  // The place gives the picture's position and size on the page; the backing size is passed
  // separately and need not equal it.
  const Rect& place = placement.place;
  tibo_page_draw(rgba, width, height, place.x, place.y, place.w, place.h, placement.backing.w,
                 placement.backing.h);
}

bool BrowserPage::nextEvent(PageEvent& event) {
  // The record starts zeroed, so whatever the script leaves unwritten reads as 0 or an empty text.
  EventRecord record{};
  const int kind = tibo_page_next_event(&record);
  // Kinds count from 1 in the order of EventKinds, so 1 is KeyPressed and 12 is PadGone. A number
  // outside that range returns false with the caller's event untouched, which also ends the
  // reading loop in WebBackend::poll.
  if (kind < 1 || kind > static_cast<int>(std::size(EventKinds))) return false;
  // Forces an end on both texts before they are read as C strings, so at most 31 bytes of each are
  // used.
  record.key[sizeof record.key - 1] = 0;
  record.code[sizeof record.code - 1] = 0;
  // The caller reuses one event for the whole queue, so it is reset before being filled.
  event = PageEvent{};
  event.kind = EventKinds[kind - 1];
  event.key = record.key;
  event.code = record.code;
  event.repeat = record.flags & RepeatFlag;
  event.ctrl = record.flags & CtrlFlag;
  event.alt = record.flags & AltFlag;
  event.meta = record.flags & MetaFlag;
  event.shift = record.flags & ShiftFlag;
  event.x = record.x;
  event.y = record.y;
  event.button = record.button;
  event.pad = record.pad;
  return true;
}

Size BrowserPage::stageSize() {
  return {tibo_page_stage_width(), tibo_page_stage_height()};
}

double BrowserPage::devicePixelRatio() {
  return tibo_page_pixel_ratio();
}

bool BrowserPage::fullscreen() {
  return tibo_page_fullscreen() != 0;
}

double BrowserPage::nowMs() {
  return tibo_page_now_ms();
}

double BrowserPage::secondsSinceMidnight() {
  return tibo_page_seconds_since_midnight();
}

// WebBackend measures the real wait with nowMs before and after this call, so a sleep longer than
// asked is taken into account.
void BrowserPage::sleep(int ms) {
  tibo_page_sleep(ms);
}

void BrowserPage::pictureShown(long pictures, double busyMs) {
  // The script's function takes an int; long has the same 32 bits on wasm32, the usual target.
  tibo_page_picture_shown(static_cast<int>(pictures), busyMs);
}

void BrowserPage::saveStorage() {
  tibo_page_save_storage();
}

void BrowserPage::refreshStorage() {
  tibo_page_refresh_storage();
}

void BrowserPage::openStorage() {
  tibo_page_open_storage();
}

void BrowserPage::programEnded(int status) {
  tibo_page_program_ended(status);
}

}  // namespace tibo::platform

#endif
