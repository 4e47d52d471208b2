#pragma once

// Platform code only (the desktop runner, the Android host): the game never includes this header.

#include <memory>

#include "engine/sdl_renderer.h"

struct SDL_Renderer;

namespace engine {

// Draws the stage through the renderer of the runner's window and takes ownership of it: it is
// destroyed with the returned object, which must go before the window. The mapping onto the window
// is done here, so do not set a logical size on `renderer`. Pictures are filtered linearly when scaled.
std::unique_ptr<SdlRenderer> createSdlWindowRenderer(SDL_Renderer* renderer, const View* view = nullptr);

}  // namespace engine
