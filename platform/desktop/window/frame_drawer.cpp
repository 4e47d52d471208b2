#include "frame_drawer.h"

#include "desktop_host.h"
#include "engine/view.h"
#include "game_session.h"
#include "host_overlay.h"
#include "window_surface.h"

namespace runner {

bool FrameDrawer::draw(double dt) {
  engine::Stage& stage = session_.stage();
  const bool drawsGame = stage.isAnimating() && !stage.isEnded();
  if (drawsGame) {
    stage.frame(dt);
  } else if (host_.interstitialShown()) {
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
  } else {
    // In the background nothing is drawn, as on a device.
    return false;
  }
  drawHostOverlay(renderer_, host_, surface_.width(), surface_.height(), session_.stage().view()->scale());
  return true;
}

}  // namespace runner
