#include "app/first_scene.h"

#include "engine/sprite.h"

// Until the consent scene exists, launch opens a plain scene with the studio logo.
std::unique_ptr<engine::Scene> createFirstScene() {
  auto scene = engine::Scene::create();
  auto layer = engine::Layer::create();
  layer->addChild(engine::Sprite::create("tavrin802x601.png"), 0)->setPosition(400, 240);
  scene->addChild(std::move(layer));
  return scene;
}
