#pragma once

#include <memory>

#include "engine/layer.h"

// The title scene: the title picture, two voice-overs and the play button that starts the bath.
class IntroScene : public engine::Layer {
 public:
  static std::unique_ptr<engine::Scene> createScene();

  void clickPlay(engine::Node* sender);
  void onKeyReleased(int keyCode, engine::Event& event) override;

 private:
  void init();
};
