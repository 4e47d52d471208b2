#pragma once

#include <SDL.h>

namespace runner {

// What the host shell shows on the game's screen, as the frame loop sees it. The desktop draws its
// stand-ins for a device's ads and notices here; a device's host shows its own views around the game,
// and its screen host is this one, showing nothing and taking nothing.
class ScreenHost {
 public:
  virtual ~ScreenHost() = default;

  // Closes what has been shown long enough; called once a loop, before the frame.
  virtual void update() {}
  // Asked when a touch begins (outside the background): true when the host takes it, which then does
  // not reach the game (a shown notice may close on it).
  virtual bool takesTouch() { return false; }
  // True while a full-screen view of the host covers the game, which is paused behind it: the frame
  // shows black under the host's drawing.
  virtual bool coversGame() const { return false; }
  // Draws what the host shows over a frame of `width` × `height` pixels whose design area is drawn at
  // `scale` pixels a point.
  virtual void drawOver(SDL_Renderer* /*renderer*/, int /*width*/, int /*height*/, float /*scale*/) {}
};

}  // namespace runner
