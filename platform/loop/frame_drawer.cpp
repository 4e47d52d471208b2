#include "frame_drawer.h"

#include "engine/view.h"
#include "game_session.h"
#include "screen_host.h"
#include "window_surface.h"

namespace runner {

bool FrameDrawer::draw(double dt) {
  engine::Stage& stage = session_.stage();
  const bool drawsGame = stage.isAnimating() && !stage.isEnded();
  if (drawsGame) {
    stage.frame(dt);
  } else if (host_.coversGame()) {
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
  } else {
    // In the background nothing is drawn, as on a device.
    return false;
  }
  host_.drawOver(renderer_, surface_.width(), surface_.height(), session_.stage().view()->scale());
  return true;
}

}  // namespace runner
