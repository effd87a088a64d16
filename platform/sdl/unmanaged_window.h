#pragma once

#include <SDL.h>

namespace tibo::platform {

// Under X11 with no window manager, nobody carries out SDL's fullscreen request: the window keeps
// its size and place while SDL draws for the whole screen, so a zoomed crop of the picture shows.
// There the window is moved and sized by hand, which X allows a client when nothing manages it.

// True when the window is on X11 and no window manager runs (the root window names none in
// _NET_SUPPORTING_WM_CHECK); false on every other video driver.
bool windowIsUnmanaged(SDL_Window* window);

// Moves and sizes the window's X window to `place` (screen coordinates), at once.
void placeUnmanagedWindow(SDL_Window* window, const SDL_Rect& place);

}  // namespace tibo::platform
