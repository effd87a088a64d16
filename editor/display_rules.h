#pragma once

#include <string>
#include <string_view>

namespace tibo::pc {
class Machine;
}

namespace tibo::editor {

// A number joined to a shown text: a blank before it when not negative, "-" when negative.
std::string numberText(long value);

// The palette colour a stored colour is drawn in. Colours are stored as typed or read; above 15
// draws as 15, and so does a negative one from a file, which the display would refuse.
int drawnColour(int colour);

// A tool's label at the top left: grey at (9, 14) under white at (10, 15); a further line of it
// 10 pixels lower each.
void drawToolLabel(pc::Machine& machine, std::string_view label, int line = 0);

}  // namespace tibo::editor
