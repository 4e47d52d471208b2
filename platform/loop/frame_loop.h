#pragma once

#include <SDL.h>

#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "frame_drawer.h"
#include "frame_presenter.h"
#include "window_background.h"
#include "window_input.h"
#include "window_surface.h"

class GameApp;

namespace runner {

class GameSession;
class ScreenHost;
class ScriptRecorder;
class Trace;
class WindowStats;

// The game's frame loop in an SDL window, the same on the desktop and on a device: the window's and
// the system's events, input, the background, one frame stepped and drawn, and its present paced to
// the interval the game chose. The platform gives the window, the renderer, the session and what its
// host shows on the screen.
class FrameLoop {
 public:
  FrameLoop(SDL_Window* window, SDL_Renderer* renderer, GameSession& session, ScreenHost& host, Trace* trace);

  // Launches the game (see GameSession::launch), logging `surfaceDescription` first when it is not
  // empty. False, with a line on stderr, when it could not start.
  bool start(std::unique_ptr<GameApp> app, const std::string& surfaceDescription);
  // The same for an application object that the platform keeps (a device makes it when the library loads).
  bool start(GameApp& app, const std::string& surfaceDescription);
  // Plays frames until the window closes, the system ends the app or the game ends.
  void run();
  // Writes the trace's end event, with the frame table when stats are kept.
  void end();

  // One event: the window's, the system's life cycle, or input for the game.
  void handle(const SDL_Event& event);
  // The host's callback, from any thread. The game hears it in the next frame; it is traced (and
  // recorded) between frames, where a script's answer comes.
  void answer(int alertId, int button);
  // Hands the answers that came to the game; the loop does so before each frame.
  void deliverAnswers();
  // Writes what the person plays into `recorder` from now on, and runs the game's clock one frame of
  // the game's interval a frame, as a headless run does, so that the script replays the same frames.
  void record(ScriptRecorder* recorder);
  void quit(const char* reason);
  bool quitting() const { return quit_; }
  const char* endReason() const { return endReason_; }
  void setEndReason(const char* reason) { endReason_ = reason; }

  WindowSurface& surface() { return surface_; }
  WindowBackground& background() { return background_; }
  FramePresenter& presenter() { return presenter_; }

 private:
  bool started(bool launched);
  void handleWindowEvent(const SDL_WindowEvent& event);

  SDL_Window* window_;
  GameSession& session_;
  ScreenHost& host_;
  Trace* trace_;
  WindowSurface surface_;
  WindowInput input_;
  WindowBackground background_;
  FrameDrawer drawer_;
  FramePresenter presenter_;
  ScriptRecorder* recorder_ = nullptr;
  std::mutex answersMutex_;
  std::vector<std::pair<int, int>> answers_;
  bool quit_ = false;
  const char* endReason_ = "window closed";
};

}  // namespace runner
