#pragma once

#include <memory>

#include "engine/layer.h"
#include "engine/widget.h"

// The notice for parents with the link to the policy page; OK leads to the studio intro.
class PolicyScene : public engine::Layer {
 public:
  static std::unique_ptr<engine::Scene> createScene();

  void clickYes(engine::Node* sender);
  // Opens the policy page when a tap on the link area is completed.
  void openWeb(engine::Node* sender, engine::TouchEventType type);

 private:
  void init();
};
