#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>

#include "app/game_app.h"
#include "app/settings_keys.h"
#include "engine/host_bridge.h"
#include "engine/recording_audio_engine.h"
#include "engine/sdl_renderer.h"
#include "engine/services.h"
#include "engine/stage.h"
#include "engine/store.h"
#include "games/bath/bath_for_kid.h"
#include "games/dressing/thaydo_scene.h"
#include "games/feeding/chobean_scene.h"
#include "scenes/intro_scene.h"
#include "scenes/menu_scene.h"
#include "scenes/scene_assets.h"

namespace {

namespace fs = std::filesystem;

// Building a scene whose pictures, sounds and skeletons the stage has prepared, as the loading screen
// (or the studio intro, for the menu) leaves them: the generated assets on the software renderer, at the
// design size and at 1920 × 1080.
class WarmGame {
 public:
  WarmGame(engine::Size surface, const engine::PreloadList& prepared) {
    char pattern[] = "/tmp/tumble-build-XXXXXX";
    dir_ = mkdtemp(pattern);
    stage_ = std::make_unique<engine::Stage>(engine::StageConfig{TUMBLE_ASSETS, dir_.string(), surface});
    stage_->setView(std::make_unique<engine::View>("bench", surface));
    renderer_ = engine::createHeadlessRenderer(surface, stage_->view());
    stage_->setRenderer(renderer_.get());
    stage_->setTextureLoader(renderer_.get());
    store_ = std::make_unique<engine::KeyValueStore>(dir_.string());
    audio_ = std::make_unique<engine::RecordingAudioEngine>([this] { return stage_->time(); });
    engine::setKeyValueStore(store_.get());
    engine::setAudioEngine(audio_.get());
    engine::setHostBridge(&host_);
    app_.initGLContextAttrs();
    app_.applicationDidFinishLaunching();
    stage_->preload(prepared);
    for (int frame = 0; frame < 6000 && !stage_->preloader().empty(); ++frame) stage_->frame(1.0 / 60);
  }
  ~WarmGame() {
    stage_.reset();
    engine::setKeyValueStore(nullptr);
    engine::setAudioEngine(nullptr);
    engine::setHostBridge(nullptr);
    std::error_code ignored;
    fs::remove_all(dir_, ignored);
  }

 private:
  fs::path dir_;
  std::unique_ptr<engine::Stage> stage_;
  std::unique_ptr<engine::SdlRenderer> renderer_;
  std::unique_ptr<engine::KeyValueStore> store_;
  std::unique_ptr<engine::RecordingAudioEngine> audio_;
  engine::RecordingHostBridge host_;
  GameApp app_;
};

using SceneMaker = std::unique_ptr<engine::Scene> (*)();

void BM_WarmBuild(benchmark::State& state, SceneMaker make, const engine::PreloadList& prepared) {
  const engine::Size surface = state.range(0) == 1080 ? engine::Size{1920, 1080} : engine::Size{800, 480};
  WarmGame game(surface, prepared);
  for (auto _ : state) benchmark::DoNotOptimize(make());
}

void sizes(benchmark::internal::Benchmark* b) { b->Arg(480)->Arg(1080)->Unit(benchmark::kMicrosecond); }

}  // namespace

BENCHMARK_CAPTURE(BM_WarmBuild, menu, &MenuScene::createScene, menuAssets())->Apply(sizes);
BENCHMARK_CAPTURE(BM_WarmBuild, title, &IntroScene::createScene, sceneAssets(kSceneTitle))->Apply(sizes);
BENCHMARK_CAPTURE(BM_WarmBuild, bath, &BathForKid::createScene, sceneAssets(kSceneBath))->Apply(sizes);
BENCHMARK_CAPTURE(BM_WarmBuild, feeding, &ChobeanScene::createScene, sceneAssets(kSceneFeeding))
    ->Apply(sizes);
BENCHMARK_CAPTURE(BM_WarmBuild, dressing, &ThaydoScene::createScene, sceneAssets(kSceneDressing))
    ->Apply(sizes);
