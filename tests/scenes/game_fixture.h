#pragma once

#include <map>
#include <string>

#include "app/game_app.h"
#include "app_fixture.h"
#include "engine/event.h"
#include "engine/layer.h"

namespace test {

// Gives every picture a size without decoding anything: 100 × 50 unless told otherwise.
class AnyPictureLoader : public engine::TextureLoader {
 public:
  void set(const std::string& path, int w, int h) { sizes_[path] = {w, h}; }
  std::shared_ptr<engine::Texture> load(const std::string& fullPath) override;

 private:
  std::map<std::string, std::pair<int, int>> sizes_;
};

// The game launched on a headless stage with recording audio and host.
struct GameFixture : AppFixture {
  AnyPictureLoader pictures;
  GameApp app;

  GameFixture();
  std::string sceneName() const;
  engine::Layer* layer() const;
  void tap(engine::Vec2 at, int id = 0);
  void back();
  // Host method names called since the last look.
  std::vector<std::string> takeHostCalls();
  // Sound lines since the last look, without the stops of effects.
  std::vector<std::string> takeSounds();
  // Runs frames until the running scene is `name` (no fade in progress), at most `seconds`.
  bool runUntilScene(const std::string& name, double seconds = 30);

 private:
  std::size_t soundsSeen_ = 0;
};

}  // namespace test
