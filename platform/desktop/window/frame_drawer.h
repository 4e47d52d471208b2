#pragma once

#include <SDL.h>

namespace runner {

class DesktopHost;
class GameSession;
class WindowSurface;

// Draws a window's frame, unpresented: the game's own, or black while an interstitial covers the
// paused game, with the host's placeholders over either.
class FrameDrawer {
 public:
  FrameDrawer(SDL_Renderer* renderer, GameSession& session, const DesktopHost& host,
              const WindowSurface& surface)
      : renderer_(renderer), session_(session), host_(host), surface_(surface) {}

  // Steps the game `dt` seconds and draws; false when nothing is drawn (in the background).
  bool draw(double dt);

 private:
  SDL_Renderer* renderer_;
  GameSession& session_;
  const DesktopHost& host_;
  const WindowSurface& surface_;
};

}  // namespace runner
