#pragma once

#include <SDL.h>

#include <string>

namespace runner {

// Makes what the window draws with (see chooseRenderer in renderer_choice.h); `said` is the log's one
// line on what and why. Null when no renderer could be made.
SDL_Renderer* createWindowRenderer(SDL_Window* window, std::string& said);

}  // namespace runner
