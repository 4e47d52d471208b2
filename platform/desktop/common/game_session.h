#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/sdl_renderer.h"
#include "engine/stage.h"
#include "engine/store.h"
#include "engine/types.h"

class GameApp;

namespace engine {
class AssetSource;
class AudioEngine;
class HostBridge;
class Node;
}  // namespace engine

namespace runner {

class Trace;

struct SessionSetup {
  std::string assets;              // asset folder, or archive (.zip)
  std::string data;                // writable folder: settings and captures
  engine::Size surface{800, 480};  // drawing surface in pixels
  // The assets opened already (a platform whose sound engine reads them too); else `assets` is opened.
  std::shared_ptr<const engine::AssetSource> source = nullptr;
};

// The game on a stage, with the store, a drawing back end and the services the platform hands it. Both
// the window and the headless runner build one; they differ in the renderer, audio and host they give.
class GameSession {
 public:
  using RendererFactory = std::function<std::unique_ptr<engine::SdlRenderer>(const engine::View* view)>;

  // With a trace, the stage's scenes and pictures and the engine's log go into it (the log also to stderr).
  GameSession(const SessionSetup& setup, const RendererFactory& makeRenderer, Trace* trace);
  ~GameSession();
  GameSession(const GameSession&) = delete;
  GameSession& operator=(const GameSession&) = delete;

  // Installs the services the game reaches through engine::audioEngine() and engine::hostBridge(); they
  // must outlive the session.
  void installServices(engine::AudioEngine* audio, engine::HostBridge* host);
  // Launches the application object, which builds the first scene: `app` when the platform made it
  // early (a window asks it for its GL attributes before the window exists), else a new one, asked
  // here. False when the drawing back end could not be made or the game refused to start.
  bool launch(std::unique_ptr<GameApp> app = nullptr);
  // Launches an application object that the platform keeps and the session does not own (a device
  // makes the one object when the library loads, and it outlives every session).
  bool launch(GameApp& app);

  engine::Stage& stage() { return *stage_; }
  const engine::Stage& stage() const { return *stage_; }
  engine::SdlRenderer* renderer() { return renderer_.get(); }
  GameApp* app() { return app_; }

  // The scenes on the stage now: the running one and the one fading in.
  std::vector<const engine::Node*> sceneRoots() const;
  // The system is short of memory: what the running scene does not show goes (logged).
  void releaseForLowMemory();
  // Writes the trace's held events (no-op without a trace).
  void flushTrace();

 private:
  Trace* trace_;
  std::unique_ptr<engine::KeyValueStore> store_;
  std::unique_ptr<engine::SdlRenderer> renderer_;
  std::unique_ptr<engine::Stage> stage_;
  std::unique_ptr<GameApp> ownedApp_;
  GameApp* app_ = nullptr;
};

}  // namespace runner
