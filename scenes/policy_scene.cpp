#include "scenes/policy_scene.h"

#include "app/host_shell.h"
#include "engine/menu.h"
#include "engine/sprite.h"
#include "engine/stage.h"
#include "scenes/dev_intro_scene.h"
#include "scenes/scene_assets.h"
#include "scenes/scene_support.h"

using namespace engine;

std::unique_ptr<Scene> PolicyScene::createScene() {
  auto layer = std::make_unique<PolicyScene>();
  layer->init();
  return wrapInScene(std::move(layer), "PolicyScene");
}

void PolicyScene::init() {
  my_Hide_AdMod();
  Sprite* background = addChild(Sprite::create("polycidialog/Background.png"), 0);
  background->setAnchorPoint({0, 0});
  background->setPosition(0, 0);
  addChild(Sprite::create("polycidialog/parents.png"), 0)->setPosition(400, 240);

  Widget* link = addChild(Widget::create({380, 45}), 0);
  link->setAnchorPoint({0.5f, 0.5f});
  link->setPosition(156, 198);
  link->setTouchEnabled(true);
  link->addTouchEventListener([this](Node* sender, TouchEventType type) { openWeb(sender, type); });

  auto menu = Menu::create();
  MenuItem* ok = menu->addItem(MenuItem::create("polycidialog/bt_OK.png", "polycidialog/bt_OK.png",
                                                [this](Node* sender) { clickYes(sender); }));
  // The button's lower edge 15 points above the bottom of the screen.
  ok->setPosition(400, ok->contentSize().height / 2 + 15);
  addChild(std::move(menu), 10);
  // The studio intro follows the answer: its logo is prepared while the question shows.
  if (Stage* stage = Stage::current()) stage->preload(studioIntroAssets());
}

void PolicyScene::openWeb(Node*, TouchEventType type) {
  if (type == TouchEventType::Ended) callHostActivity("openWeb");
}

void PolicyScene::clickYes(Node*) { fadeTo(DevIntroScene::createScene()); }
