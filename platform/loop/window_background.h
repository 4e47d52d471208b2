#pragma once

namespace runner {

class GameSession;
class ScriptRecorder;
class Trace;
class WindowInput;

// Why the app is in the background; it is while any reason holds.
// kSystem: the device's system sent the app there (another app in front, the screen off).
enum BackgroundReason : unsigned {
  kMinimised = 1u << 0,
  kInterstitial = 1u << 1,
  kFocusLost = 1u << 2,
  kSystem = 1u << 3,
};

// The window's reasons for the app being in the background, and the game sent there or brought back
// when they change, as a device's app is.
class WindowBackground {
 public:
  WindowBackground(GameSession& session, WindowInput& input, Trace* trace)
      : session_(session), input_(input), trace_(trace) {}

  void setReason(BackgroundReason reason, bool holds);
  // Applied between frames, so that a host call made by the game returns before the game is paused.
  void apply();
  bool inBackground() const { return inBackground_; }
  // Each trip to the background and back is written there too (null: nothing is recorded).
  void record(ScriptRecorder* recorder) { recorder_ = recorder; }

 private:
  GameSession& session_;
  WindowInput& input_;
  Trace* trace_;
  ScriptRecorder* recorder_ = nullptr;
  unsigned reasons_ = 0;
  bool inBackground_ = false;
};

}  // namespace runner
