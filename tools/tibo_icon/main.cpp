// tibo-icon [--editor] SIZE OUT.png: writes the game's (or the editor's) icon, SIZE pixels square.
#include <cstdlib>
#include <exception>
#include <iostream>
#include <string>

#include "platform/png_file.h"
#include "tools/tibo_icon/icon_picture.h"

int main(int argc, char** argv) {
  using namespace tibo::tibo_icon;
  int first = 1;
  IconKind kind = IconKind::Game;
  if (argc > 1 && std::string(argv[1]) == "--editor") {
    kind = IconKind::Editor;
    first = 2;
  }
  if (argc - first != 2) {
    std::cerr << "usage: tibo-icon [--editor] SIZE OUT.png\n";
    return 2;
  }
  try {
    const int size = std::stoi(argv[first]);
    tibo::platform::writeRgbaPng(argv[first + 1], drawIcon(kind, size).data(), size, size);
  } catch (const std::exception& failure) {
    std::cerr << "tibo-icon: " << failure.what() << "\n";
    return 1;
  }
  return 0;
}
