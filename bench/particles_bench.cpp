#include <benchmark/benchmark.h>

#include "engine/counting_renderer.h"
#include "engine/layer.h"
#include "engine/particles.h"
#include "engine/stage.h"

namespace {

// One whole frame (update and draw) of the snow as the game sets it up, kept full at 500 flakes.
void BM_SnowFrame(benchmark::State& state, engine::ParticlePositionType positionType) {
  engine::CountingTextureLoader loader({32, 32});
  engine::CountingRenderer renderer;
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
  state.counters["triangles"] = renderer.lastFrameStats().triangles;
  state.SetItemsProcessed(state.iterations() * snow->particleCount());
}

BENCHMARK_CAPTURE(BM_SnowFrame, relative, engine::ParticlePositionType::Relative)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_SnowFrame, free, engine::ParticlePositionType::Free)->Unit(benchmark::kMicrosecond);

}  // namespace
