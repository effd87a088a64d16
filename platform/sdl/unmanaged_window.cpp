#include "platform/sdl/unmanaged_window.h"

#include <SDL_syswm.h>

#if defined(SDL_VIDEO_DRIVER_X11) && defined(TIBO_HAS_X11)
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#endif

namespace tibo::platform {

#if defined(SDL_VIDEO_DRIVER_X11) && defined(TIBO_HAS_X11)

namespace {

bool x11Window(SDL_Window* window, SDL_SysWMinfo& info) {
  SDL_VERSION(&info.version);
  return SDL_GetWindowWMInfo(window, &info) == SDL_TRUE && info.subsystem == SDL_SYSWM_X11;
}

}  // namespace

bool windowIsUnmanaged(SDL_Window* window) {
  SDL_SysWMinfo info;
  if (!x11Window(window, info)) return false;
  Display* display = info.info.x11.display;
  const Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", True);
  if (check == None) return true;
  Atom type = None;
  int format = 0;
  unsigned long count = 0;
  unsigned long after = 0;
  unsigned char* value = nullptr;
  const int status = XGetWindowProperty(display, DefaultRootWindow(display), check, 0, 1, False,
                                        XA_WINDOW, &type, &format, &count, &after, &value);
  if (value != nullptr) XFree(value);
  return status != Success || type != XA_WINDOW || count == 0;
}

void placeUnmanagedWindow(SDL_Window* window, const SDL_Rect& place) {
  SDL_SysWMinfo info;
  if (!x11Window(window, info)) return;
  XMoveResizeWindow(info.info.x11.display, info.info.x11.window, place.x, place.y,
                    static_cast<unsigned>(place.w), static_cast<unsigned>(place.h));
  XSync(info.info.x11.display, False);
}

#else

bool windowIsUnmanaged(SDL_Window*) {
  return false;
}

void placeUnmanagedWindow(SDL_Window*, const SDL_Rect&) {}

#endif

}  // namespace tibo::platform
