#pragma once

#include <SDL.h>

#include <memory>
#include <string>

#include "app/game_app.h"
#include "desktop_host.h"
#include "frame_loop.h"
#include "game_session.h"
#include "host_overlay.h"
#include "script.h"
#include "traced_audio_engine.h"

namespace runner {

class ScriptRecorder;
class Trace;
class WindowStats;

struct WindowDeleter {
  void operator()(SDL_Window* window) const { SDL_DestroyWindow(window); }
};

// The game in an open window, with real sound and the desktop's host: played on the shared frame loop
// until the window closes or the game ends, or driven by a script on real frames.
class GameWindow {
 public:
  GameWindow(SDL_Window* window, SDL_Renderer* renderer, const SessionSetup& setup,
             const std::string& pictures, Trace* trace, std::unique_ptr<GameApp> app);
  int run();
  // Plays the script's commands as a headless run does, on real frames, then closes.
  int play(const ParsedScript& script, const std::string& name);
  // What the person plays from the start on is written into `recorder` (see FrameLoop::record); a
  // photo the game takes is served in its frame, as headless, so that the replay shows it as soon.
  void record(ScriptRecorder* recorder);
  // Frame and start figures for --stats; null when they are not kept.
  void keepStats(WindowStats* stats) { loop_.presenter().keepStats(stats); }
  // Logged when the game starts, so that the trace has it too.
  void describeSurface(std::string text) { surfaceDescription_ = std::move(text); }
  double interval() const { return session_.stage().animationInterval(); }
  engine::Stage& stage() { return session_.stage(); }

 private:
  bool start();
  // One frame of a script: the game's clock steps `seconds`, the frame is drawn and kept in the drawing
  // buffer, where a shot reads it, until the next one starts; then it is shown on the frame schedule.
  void scriptFrame(double seconds);
  void presentScriptFrame();

  std::unique_ptr<SDL_Window, WindowDeleter> window_;
  Trace* trace_;
  std::unique_ptr<GameApp> app_;  // until launch hands it to the session
  std::string surfaceDescription_;
  TracedAudioEngine audio_;
  DesktopHost host_;
  DesktopScreen screen_;
  GameSession session_;
  FrameLoop loop_;
  // A script's frame drawn and not yet shown, and when its drawing started.
  bool scriptFramePending_ = false;
  double scriptFrameStart_ = 0;
  std::string scriptFrameScene_;
};

}  // namespace runner
