#include "editor/tool_bar.h"

#include <array>
#include <string_view>

#include "editor/editor_state.h"
#include "editor/level_commands.h"
#include "editor/level_settings.h"
#include "editor/tools.h"
#include "pc/machine.h"
#include "routines/button.h"
#include "routines/draw.h"

namespace tibo::editor {

namespace {

constexpr int BarTop = 0;
constexpr int BarBottom = 9;
constexpr int MessageRight = 630;
constexpr int MessageTop = 14;

struct ToolBarButton {
  std::string_view label;
  int x1;
  int x2;
  void (*act)(pc::Machine&, EditorState&);
};

constexpr std::array<ToolBarButton, 9> ButtonsBeforeQuit{{
    {"New", 0, 63, newLevel},
    {"Load", 66, 129, loadLevel},
    {"Save", 132, 194, saveLevel},
    {"Start", 197, 260, [](pc::Machine&, EditorState& state) { selectTool(state, Tool::Start); }},
    {"Finish", 263, 324, [](pc::Machine&, EditorState& state) { selectTool(state, Tool::Finish); }},
    {"Warp", 327, 399, [](pc::Machine&, EditorState& state) { selectTool(state, Tool::Warp); }},
    {"BG col", 402, 463, askBackgroundColour},
    {"TiboCol", 466, 524, askTiboColour},
    {"Settings", 527, 599, openSettingsPanel},
}};

// It has no action, so its act must never be called.
constexpr ToolBarButton QuitButton{"Quit", 602, 638, nullptr};

bool pressed(pc::Machine& machine, const routines::MouseState& mouse, const ToolBarButton& button) {
  return routines::Button(machine, mouse, button.label, button.x1, button.x2, BarTop, BarBottom) !=
         0;
}

}  // namespace

ToolBarResult runToolBar(pc::Machine& machine, EditorState& state) {
  // An object dragged over the bar does not press its buttons.
  if (state.select.dragging()) {
    drawToolBar(machine);
    return ToolBarResult::Continue;
  }
  for (const ToolBarButton& button : ButtonsBeforeQuit) {
    if (pressed(machine, state.mouse, button)) button.act(machine, state);
  }
  return pressed(machine, state.mouse, QuitButton) ? ToolBarResult::Quit : ToolBarResult::Continue;
}

void drawToolBar(pc::Machine& machine) {
  const routines::MouseState released;
  for (const ToolBarButton& button : ButtonsBeforeQuit) pressed(machine, released, button);
  pressed(machine, released, QuitButton);
}

void drawToolBarMessage(pc::Machine& machine, std::string_view message) {
  constexpr int LineHeight = 10;
  int top = MessageTop;
  while (!message.empty()) {
    const size_t end = message.find('\n');
    const std::string_view line = message.substr(0, end);
    const int left = MessageRight - 8 * static_cast<int>(line.size());
    routines::DrawText(machine, line, left - 1, top - 1, 8);
    routines::DrawText(machine, line, left, top, 14);
    if (end == std::string_view::npos) break;
    message.remove_prefix(end + 1);
    top += LineHeight;
  }
}

}  // namespace tibo::editor
