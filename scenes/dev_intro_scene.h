#pragma once

#include <memory>

#include "engine/layer.h"

// The studio logo and jingle for three seconds, then the main menu.
class DevIntroScene : public engine::Layer {
 public:
  static std::unique_ptr<engine::Scene> createScene();

  void createUI();

 private:
  void init();
};
