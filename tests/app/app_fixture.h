#pragma once

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "app/game_app.h"
#include "engine/host_bridge.h"
#include "engine/random.h"
#include "engine/recording_audio_engine.h"
#include "engine/services.h"
#include "engine/stage.h"
#include "engine/store.h"

namespace test {

// A headless installation: a stage, a store in a fresh folder, recording audio and host.
struct AppFixture {
  std::filesystem::path dir;
  std::unique_ptr<engine::Stage> stage;
  std::unique_ptr<engine::KeyValueStore> store;
  std::unique_ptr<engine::RecordingAudioEngine> audio;
  engine::RecordingHostBridge host;

  AppFixture() {
    char pattern[] = "/tmp/tumble-app-XXXXXX";
    dir = mkdtemp(pattern);
    stage = std::make_unique<engine::Stage>(engine::StageConfig{"", dir.string(), {800, 480}});
    store = std::make_unique<engine::KeyValueStore>(dir.string());
    audio = std::make_unique<engine::RecordingAudioEngine>([this] { return stage->time(); });
    engine::setKeyValueStore(store.get());
    engine::setAudioEngine(audio.get());
    engine::setHostBridge(&host);
  }
  ~AppFixture() {
    engine::setKeyValueStore(nullptr);
    engine::setAudioEngine(nullptr);
    engine::setHostBridge(nullptr);
    engine::setRandomSource({});
    stage.reset();
    std::filesystem::remove_all(dir);
  }
  // Closes and opens the store again, as a restart would.
  void reopenStore() {
    engine::setKeyValueStore(nullptr);
    store.reset();
    store = std::make_unique<engine::KeyValueStore>(dir.string());
    engine::setKeyValueStore(store.get());
  }
  // The operation names and paths of the audio timeline, "playEffect a.mp3".
  std::vector<std::string> sounds() const {
    std::vector<std::string> out;
    for (const auto& call : audio->timeline()) {
      std::string line = engine::audioOperationName(call.operation);
      if (!call.path.empty()) line += " " + call.path;
      out.push_back(line);
    }
    return out;
  }
};

}  // namespace test
