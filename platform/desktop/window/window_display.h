#pragma once

#include <SDL.h>

namespace runner {

// Starting SDL's video, for the window and for finding out whether a real display is there
// (displayAvailable and displayOpens in window_loop.h).

// Starts SDL's video with `flags` (SDL_InitSubSystem's), leaving the user's compose table alone for the
// programs the game opens; returns SDL's status.
int startVideo(Uint32 flags);

}  // namespace runner
