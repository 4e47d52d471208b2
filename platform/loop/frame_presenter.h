#pragma once

#include <SDL.h>

#include <string>

#include "frame_pacer.h"

namespace runner {

class GameSession;
class WindowStats;

// Shows a window's drawn frames when they are due and counts them: the drawing commands run before the
// pacer's wait, the frame is presented after it, and with --stats its work (the time it took, less the
// wait) and the moment it was shown are kept in WindowStats.
class FramePresenter {
 public:
  FramePresenter(SDL_Renderer* renderer, GameSession& session) : renderer_(renderer), session_(session) {}

  // Frame and start figures for --stats; null when they are not kept.
  void keepStats(WindowStats* stats) { stats_ = stats; }
  WindowStats* stats() const { return stats_; }
  // Tells the pacer whether presenting into `window` waits for its display.
  void paceFor(SDL_Window* window);
  // The running scene a frame is counted under, read before the frame steps; "none" without --stats.
  std::string sceneName() const;

  // SDL may hold the drawing commands until the present: they run before the wait, not after it.
  void flush();
  // Presents the frame that started at `frameStart` once it is due, and counts it under `scene`.
  void present(double frameStart, const std::string& scene);
  // A frame was not drawn: the next one shown does not follow on from the last.
  void broken();
  // Waits until the next frame is due, when nothing is presented.
  void wait(double frameStart);

 private:
  SDL_Renderer* renderer_;
  GameSession& session_;
  FramePacer pacer_ = systemFramePacer();
  WindowStats* stats_ = nullptr;
};

}  // namespace runner
