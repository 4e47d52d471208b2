#include "window_surface.h"

#include "engine/view.h"
#include "game_session.h"
#include "trace.h"

namespace runner {

void WindowSurface::sync() {
  int width = 0;
  int height = 0;
  if (SDL_GetRendererOutputSize(renderer_, &width, &height) != 0 || width <= 0 || height <= 0) return;
  if (width == width_ && height == height_) return;
  width_ = width;
  height_ = height;
  session_.stage().view()->setFrameSize({static_cast<float>(width), static_cast<float>(height)});
  if (trace_) trace_->window(width, height);
}

}  // namespace runner
