#pragma once

#include <SDL.h>

namespace runner {

// Whether presenting waits for the display's refresh.
bool presentWaitsForDisplay(SDL_Renderer* renderer);
// The refresh period of the window's display in seconds; 60 Hz when the display does not say.
double refreshPeriod(SDL_Window* window);

}  // namespace runner
