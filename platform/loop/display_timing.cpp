#include "display_timing.h"

namespace runner {

// SDL's software renderer names vsync among its flags, but putting its pixels into the window waits
// for nothing.
bool presentWaitsForDisplay(SDL_Renderer* renderer) {
  SDL_RendererInfo info{};
  return SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0 &&
         !(info.flags & SDL_RENDERER_SOFTWARE);
}

double refreshPeriod(SDL_Window* window) {
  SDL_DisplayMode mode{};
  const int display = SDL_GetWindowDisplayIndex(window);
  if (display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0 && mode.refresh_rate > 0)
    return 1.0 / mode.refresh_rate;
  return 1.0 / 60;
}

}  // namespace runner
