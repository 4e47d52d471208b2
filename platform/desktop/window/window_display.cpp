#include "window_display.h"

#include <cstdlib>
#include <cstring>

#include "engine/library_noise.h"
#include "window_loop.h"

namespace runner {

// Starts SDL's video. The game takes no typed text, so the X input method SDL opens needs no compose
// table: without one, Xlib skips parsing the locale's table, about half of the video's start-up.
// The variable holds for the start only, so that programs the game opens (the browser) get the
// user's own; a table the user names is kept.
int startVideo(Uint32 flags) {
  const bool named = std::getenv("XCOMPOSEFILE") != nullptr;
  if (!named) setenv("XCOMPOSEFILE", "/dev/null", 1);
  const int status = SDL_InitSubSystem(flags);
  if (!named) unsetenv("XCOMPOSEFILE");
  return status;
}

bool displayAvailable() {
  // Without an explicit driver, a display server must be named; SDL would otherwise try the console.
  const char* driver = std::getenv("SDL_VIDEODRIVER");
  const char* x11 = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  if (!(driver && *driver) && !(x11 && *x11) && !(wayland && *wayland)) return false;
  return displayOpens();
}

bool displayOpens() {
  int status = 0;
  const std::string noise = engine::catchStandardError([&status] { status = startVideo(SDL_INIT_VIDEO); });
  const char* current = status == 0 ? SDL_GetCurrentVideoDriver() : nullptr;
  const bool real = current && std::strcmp(current, "dummy") != 0 && std::strcmp(current, "offscreen") != 0;
  // Wayland's client library complains of a missing XDG_RUNTIME_DIR; the caller says there is no display.
  if (real) {
    engine::passOnStandardError(noise, {});
  } else {
    engine::passOnStandardError(noise, {"error: XDG_RUNTIME_DIR "});
  }
  // A real display stays initialised for the window that opens on it next, rather than being
  // connected to a second time.
  if (status == 0 && !real) SDL_QuitSubSystem(SDL_INIT_VIDEO);
  return real;
}

}  // namespace runner
