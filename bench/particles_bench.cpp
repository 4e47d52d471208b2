#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/layer.h"
#include "engine/particles.h"
#include "engine/renderer.h"
#include "engine/stage.h"
#include "engine/texture.h"

namespace {

class BlankTexture : public engine::Texture {
 public:
  int width() const override { return 32; }
  int height() const override { return 32; }
};

class BlankLoader : public engine::TextureLoader {
 public:
  std::shared_ptr<engine::Texture> load(const std::string&) override {
    return std::make_shared<BlankTexture>();
  }
};

// Keeps what a back end would have to touch, so that building the batch cannot be optimised away.
class SinkRenderer : public engine::NullRenderer {
 public:
  void drawTriangles(const engine::Texture*, const engine::Vertex* vertices, int vertexCount,
                     const int* indices, int indexCount, engine::BlendMode) override {
    benchmark::DoNotOptimize(vertices[vertexCount - 1]);
    benchmark::DoNotOptimize(indices[indexCount - 1]);
  }
};

// One whole frame (update and draw) of the snow as the game sets it up, kept full at 500 flakes.
void BM_SnowFrame(benchmark::State& state, engine::ParticlePositionType positionType) {
  BlankLoader loader;
  SinkRenderer renderer;
  engine::Stage stage;
  stage.setTextureLoader(&loader);
  stage.setRenderer(&renderer);
  stage.runWithScene(engine::Scene::create());
  engine::ParticleSystem* snow = stage.runningScene()->addChild(engine::createSnow());
  snow->setTotalParticles(500);
  snow->setContentSize({800, 480});
  snow->setPosition(400, 490);
  snow->setPositionType(positionType);
  snow->setTexture(stage.textureCache().get("snow.png"));
  // At 10 a second a 45 ± 15 s life keeps about 450 alive; a faster rate holds it at the total.
  snow->setEmissionRate(100);
  while (snow->particleCount() < 500) stage.frame(1.0 / 60);

  for (auto _ : state) stage.frame(1.0 / 60);
  state.counters["particles"] = snow->particleCount();
  state.SetItemsProcessed(state.iterations() * snow->particleCount());
}

BENCHMARK_CAPTURE(BM_SnowFrame, relative, engine::ParticlePositionType::Relative)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_SnowFrame, free, engine::ParticlePositionType::Free)->Unit(benchmark::kMicrosecond);

}  // namespace
