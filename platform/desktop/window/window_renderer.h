#pragma once

#include <SDL.h>

#include <string>

namespace runner {

// Makes what the window draws with (see chooseRenderer in renderer_choice.h); `said` is the log's one
// line on what and why. Null when no renderer could be made.
SDL_Renderer* createWindowRenderer(SDL_Window* window, std::string& said);

// Whether presenting waits for the display's refresh.
bool presentWaitsForDisplay(SDL_Renderer* renderer);
// The refresh period of the window's display in seconds; 60 Hz when the display does not say.
double refreshPeriod(SDL_Window* window);

}  // namespace runner
