#include <SDL.h>
#include <SDL_image.h>
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/layer.h"
#include "engine/sdl_renderer.h"
#include "engine/sprite.h"
#include "engine/stage.h"

namespace {

// A screen capture at 1920 × 1080: the capturing frame (pixels read, file handed to the writer), the
// same frame without a capture, the whole write as the worker does it, and the former way of writing
// inside the frame (IMG_SavePNG) for comparison. The picture is a soft gradient, like a game screen.

class Folder {
 public:
  Folder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "tumble_capture_XXXXXX").string();
    if (mkdtemp(pattern.data())) path_ = pattern;
  }
  ~Folder() {
    std::error_code ignored;
    if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
  }
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

struct CaptureStage {
  Folder folder;
  engine::Stage stage{{folder.path(), folder.path(), {1920, 1080}}};
  std::unique_ptr<engine::SdlRenderer> renderer;

  CaptureStage() {
    stage.setView(std::make_unique<engine::View>("bench", engine::Size{1920, 1080}));
    renderer = engine::createHeadlessRenderer({1920, 1080}, stage.view());
    stage.setRenderer(renderer.get());
    stage.setTextureLoader(renderer.get());
    SDL_Surface* picture = SDL_CreateRGBSurfaceWithFormat(0, 800, 480, 32, SDL_PIXELFORMAT_RGBA32);
    for (int y = 0; y < 480; ++y) {
      auto* row = static_cast<Uint8*>(picture->pixels) + y * picture->pitch;
      for (int x = 0; x < 800; ++x) {
        const Uint8 pixel[4] = {static_cast<Uint8>(x * 255 / 800), static_cast<Uint8>(y * 255 / 480), 160,
                                255};
        std::copy(pixel, pixel + 4, row + x * 4);
      }
    }
    IMG_SavePNG(picture, (folder.path() + "/background.png").c_str());
    SDL_FreeSurface(picture);
    auto scene = engine::Scene::create();
    engine::Sprite* background = scene->addChild(engine::Sprite::create("background.png"));
    background->setAnchorPoint({0, 0});
    stage.runWithScene(std::move(scene));
    stage.frame(1.0 / 60);
  }
};

void BM_FrameAt1080(benchmark::State& state) {
  CaptureStage s;
  for (auto _ : state) s.stage.frame(1.0 / 60);
}

// As in a window: the frame hands the file to the writer and goes on; the writer is waited for outside
// the measured time. With `framesBetween` plain frames between captures, as in a game, where photos
// are seconds apart; with none, each frame captures and draws while the writer's work of the capture
// before has just gone through the caches.
void BM_CapturingFrameAt1080(benchmark::State& state) {
  CaptureStage s;
  s.stage.setCaptureDelivery(engine::Stage::CaptureDelivery::WhenWritten);
  const auto framesBetween = static_cast<int>(state.range(0));
  for (auto _ : state) {
    s.stage.captureScreen("shot.png", nullptr);
    s.stage.frame(1.0 / 60);
    state.PauseTiming();
    s.stage.finishCaptures();
    for (int i = 0; i < framesBetween; ++i) s.stage.frame(1.0 / 60);
    state.ResumeTiming();
  }
}

// The plain frames of the same run, against which a capturing frame is set: the surface now alternates
// between two buffers, which a frame that is one full-screen copy feels in the caches.
void BM_FrameBetweenCapturesAt1080(benchmark::State& state) {
  CaptureStage s;
  s.stage.setCaptureDelivery(engine::Stage::CaptureDelivery::WhenWritten);
  for (auto _ : state) {
    state.PauseTiming();
    s.stage.captureScreen("shot.png", nullptr);
    s.stage.frame(1.0 / 60);
    s.stage.finishCaptures();
    s.stage.frame(1.0 / 60);
    s.stage.frame(1.0 / 60);
    state.ResumeTiming();
    s.stage.frame(1.0 / 60);
  }
}

void BM_CaptureWriteOnWorker(benchmark::State& state) {
  CaptureStage s;
  const std::string path = s.folder.path() + "/shot.png";
  for (auto _ : state) {
    std::string error;
    benchmark::DoNotOptimize(s.renderer->takeCapture(path)(error));
  }
}

// What the capture used to cost on top of the frame: SDL_image's PNG writer on a picture like it.
void BM_CaptureImgSavePngFormerly(benchmark::State& state) {
  Folder folder;
  const std::string path = folder.path() + "/shot.png";
  SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, 1920, 1080, 32, SDL_PIXELFORMAT_ARGB8888);
  for (int y = 0; y < 1080; ++y) {
    auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(shot->pixels) + y * shot->pitch);
    for (int x = 0; x < 1920; ++x) {
      const bool strip = x < 60 || x >= 1860;
      row[x] = strip ? 0xFF000000u
                     : 0xFF0000A0u | static_cast<Uint32>((x - 60) * 255 / 1800) << 16 |
                           static_cast<Uint32>(y * 255 / 1080) << 8;
    }
  }
  for (auto _ : state) benchmark::DoNotOptimize(IMG_SavePNG(shot, path.c_str()));
  SDL_FreeSurface(shot);
}

BENCHMARK(BM_FrameAt1080)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CapturingFrameAt1080)->Arg(0)->Arg(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FrameBetweenCapturesAt1080)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CaptureWriteOnWorker)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CaptureImgSavePngFormerly)->Unit(benchmark::kMillisecond);

}  // namespace
