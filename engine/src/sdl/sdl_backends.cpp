#include <SDL.h>

#include <cmath>

#include "engine/log.h"
#include "engine/platform/sdl_window_backend.h"
#include "engine/sdl_renderer.h"
#include "sdl/sdl_renderer_impl.h"

namespace engine {

std::unique_ptr<SdlRenderer> createHeadlessRenderer(Size pixels, const View* view) {
  const int width = static_cast<int>(std::lround(pixels.width));
  const int height = static_cast<int>(std::lround(pixels.height));
  if (width <= 0 || height <= 0) {
    log("headless renderer: no surface of %d x %d pixels", width, height);
    return nullptr;
  }
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!surface) {
    log("headless renderer: no surface of %d x %d pixels: %s", width, height, SDL_GetError());
    return nullptr;
  }
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
  if (!renderer) {
    log("headless renderer: no software renderer: %s", SDL_GetError());
    SDL_FreeSurface(surface);
    return nullptr;
  }
  // Nearest-pixel scaling keeps captures exact from run to run.
  auto result = std::make_unique<SdlRenderer>(std::make_unique<SdlRenderer::Impl>(renderer, surface, false));
  result->setView(view);
  return result;
}

std::unique_ptr<SdlRenderer> createSdlWindowRenderer(SDL_Renderer* renderer, const View* view) {
  if (!renderer) return nullptr;
  auto result = std::make_unique<SdlRenderer>(std::make_unique<SdlRenderer::Impl>(renderer, nullptr, true));
  result->setView(view);
  return result;
}

}  // namespace engine
