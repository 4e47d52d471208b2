#pragma once

#include <memory>

#include "engine/layer.h"
#include "engine/sprite.h"

// Fills a bar for two seconds, shows the interstitial once, then opens the scene the stored index
// names. It is the only reader of the index.
class LoadingScene : public engine::Layer {
 public:
  static std::unique_ptr<engine::Scene> createScene();

  void update(float dt) override;
  void onKeyReleased(int keyCode, engine::Event& event) override;

 private:
  void init();
  void route();

  float elapsed_ = 0;
  engine::Sprite* barFill_ = nullptr;
  bool routed_ = false;
  bool interstitialShown_ = false;
  int target_ = 0;
};
