#include <array>
#include <string_view>

#include "game/read_me_text.h"
#include "game/screen_text.h"
#include "game/screens.h"
#include "routines/button.h"
#include "routines/draw.h"
#include "routines/mouse.h"

namespace tibo::game {

namespace {

// A key picture of the arrow-key cluster (or Esc) and what it shows while pressed.
struct KeyButton {
  std::string_view label;
  int x1, x2, y1, y2;
  void (*explain)(pc::Machine&);
};

void explainAt(pc::Machine& machine, std::string_view text, int x) {
  routines::DrawText(machine, text, x, 180, 15);
}

const std::array<KeyButton, 5> KeyButtons{{
    {"/\\", 310, 330, 150, 159, [](pc::Machine& m) { explainAt(m, "Jump", 304); }},
    {"\\/", 310, 330, 162, 171, [](pc::Machine& m) { explainAt(m, "Brakes", 300); }},
    {"<", 291, 307, 162, 171, [](pc::Machine& m) { explainAt(m, "Left", 304); }},
    {">", 333, 349, 162, 171, [](pc::Machine& m) { explainAt(m, "Right", 300); }},
    {"Esc", 250, 280, 150, 159,
     [](pc::Machine& m) {
       drawCentredText(m, "Exit to menu (if you click play from the menu, you will start at", 180);
       drawCentredText(m, "the same level you hit Esc on)", 190);
     }},
}};

}  // namespace

Screen readMeScreen(Game& game) {
  pc::Machine& machine = game.machine;
  routines::MouseState& mouse = game.state.mouseState;
  for (;;) {
    machine.clear();
    routines::MouseStatus(machine, mouse);
    drawLayeredText(machine, "Tibo II", {{288, 5, 8}, {289, 6, 7}, {290, 7, 15}});
    drawLayeredText(machine, "Version 0.8", {{273, 21, 1}, {274, 22, 9}});
    drawLayeredText(machine, "by ardel", {{284, 35, 8}, {285, 36, 7}, {286, 37, 15}});
    int y = 50;
    for (std::string_view line : StoryLines) {
      drawCentredText(machine, line, y);
      y += 10;
    }
    drawCentredText(machine, "Click on a key below to see its function.", 125);
    for (const KeyButton& key : KeyButtons) {
      if (routines::Button(machine, mouse, key.label, key.x1, key.x2, key.y1, key.y2) != 0) {
        key.explain(machine);
      }
    }
    if (routines::Button(machine, mouse, "Exit", 600, 639, 180, 189) != 0)
      return Screen::to(titleMenu);
    routines::DrawPointer(machine, mouse.x, mouse.y);
    machine.present();
  }
}

}  // namespace tibo::game
