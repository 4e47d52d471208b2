#pragma once

#include <SDL.h>

namespace runner {

class GameSession;
class Trace;

// The window's drawing surface, in its own pixels (more than the window's on high-density screens): its
// size follows the renderer's output, and the game's view and the trace are told when it changes.
class WindowSurface {
 public:
  WindowSurface(SDL_Renderer* renderer, GameSession& session, Trace* trace)
      : renderer_(renderer), session_(session), trace_(trace) {}

  // Takes the renderer's output size, when it is known and has changed.
  void sync();
  int width() const { return width_; }
  int height() const { return height_; }

 private:
  SDL_Renderer* renderer_;
  GameSession& session_;
  Trace* trace_;
  int width_ = 0;
  int height_ = 0;
};

}  // namespace runner
