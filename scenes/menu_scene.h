#pragma once

#include <memory>
#include <vector>

#include "engine/event.h"
#include "engine/layer.h"
#include "engine/menu.h"
#include "engine/sprite.h"

// The home screen: a room with snowfall, the pulsing play button, more games and the sound switch.
class MenuScene : public engine::Layer {
 public:
  static std::unique_ptr<engine::Scene> createScene();

  void createUI();
  void onCLickBtnPlay(engine::Node* sender);
  void onCLickMoreGame(engine::Node* sender);
  void onTouchesBegan(const std::vector<engine::Touch>& touches, engine::Event& event);
  void onKeyReleased(int keyCode, engine::Event& event) override;

 private:
  void init();
  void addSnow();

  engine::Sprite* soundIcon_ = nullptr;
  bool soundFlag_ = true;
  engine::Menu* buttonMenu_ = nullptr;
};
