#include <benchmark/benchmark.h>

#include "engine/action.h"
#include "engine/layer.h"
#include "engine/stage.h"

using namespace engine;

// One frame's update for a scene of N nodes, each running a repeat-forever sequence.
static void BM_FrameUpdateRepeatForever(benchmark::State& state) {
  Stage stage;
  auto scene = Scene::create();
  Node* layer = scene->addChild(Layer::create());
  const int count = static_cast<int>(state.range(0));
  for (int i = 0; i < count; ++i) {
    Node* node = layer->addChild(Node::create());
    node->setPosition(static_cast<float>(i % 800), static_cast<float>(i % 480));
    node->runAction(repeatForever(sequence(moveBy(0.7f, {20, 0}), rotateTo(0.5f, 10), scaleTo(0.3f, 1.1f),
                                           call([node] { node->setOpacity(200); }), moveBy(0.7f, {-20, 0}),
                                           rotateTo(0.5f, -10), scaleTo(0.3f, 1.0f))));
  }
  stage.runWithScene(std::move(scene));
  for (auto _ : state) stage.frame(1.0 / 60);
  state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_FrameUpdateRepeatForever)->Arg(500);
