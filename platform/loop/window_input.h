#pragma once

#include <SDL.h>

#include <map>

#include "engine/event.h"

namespace runner {

class GameSession;
class ScreenHost;
class ScriptRecorder;
class Trace;
class WindowSurface;

// The window's mouse, fingers and back key as the stage's touches and keys: the left button is one
// touch, each finger another, Escape and the device's back button the back key. What the host takes
// (on the desktop its interstitial and notices) does not reach the game, and nothing begins in the
// background.
class WindowInput {
 public:
  WindowInput(SDL_Window* window, const WindowSurface& surface, GameSession& session, ScreenHost& host,
              Trace* trace);

  // Passes on the event if it is the mouse's, a finger's or a key's; others are left alone.
  void handle(const SDL_Event& event, bool inBackground);
  // Forgets the touches held, whose releases will not be passed on.
  void dropHeld();
  // What reaches the game is written there too (null: nothing is recorded).
  void record(ScriptRecorder* recorder) { recorder_ = recorder; }

 private:
  void mouse(engine::TouchPhase phase, int x, int y, bool inBackground);
  void finger(engine::TouchPhase phase, const SDL_TouchFingerEvent& event, bool inBackground);
  void post(engine::TouchPhase phase, engine::TouchPoint point);
  // A window position in pixels of the drawing surface (they differ on high-density screens).
  SDL_Point toSurface(float x, float y, bool normalised) const;

  SDL_Window* window_;
  const WindowSurface& surface_;
  GameSession& session_;
  ScreenHost& host_;
  Trace* trace_;
  ScriptRecorder* recorder_ = nullptr;
  bool mouseDown_ = false;
  bool mouseOnHost_ = false;
  std::map<SDL_FingerID, int> fingers_;
  int nextFinger_;
};

}  // namespace runner
