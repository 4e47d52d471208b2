#include "scenes/mini_game_scenes.h"

#include "app/game_app.h"
#include "app/host_shell.h"
#include "app/settings_keys.h"
#include "engine/event.h"
#include "engine/menu.h"
#include "engine/sprite.h"
#include "scenes/dialog_scene.h"
#include "scenes/loading_scene.h"
#include "scenes/menu_scene.h"
#include "scenes/scene_support.h"

using namespace engine;

namespace {

// Stands in for a mini-game that is not built yet: its room, the banner, a home button and the
// back key, so that the scene flow can be played through.
class MiniGamePlaceholder : public Layer {
 public:
  void init(int index) {
    my_Show_AdMod();
    Sprite* room = addChild(Sprite::create("2.ManTamchobe/3_0051_Layer-172.png"), 0);
    room->setAnchorPoint({0, 0});
    room->setPosition(0, 0);
    auto menu = Menu::create();
    menu->setAnchorPoint({0, 0});
    menu->setPosition(0, 0);
    MenuItem* home = menu->addItem(MenuItem::create("UI/1_0001_Layer-4.png", "UI/1_0001_Layer-4.png",
                                                    [](Node*) { fadeTo(MenuScene::createScene()); }));
    home->setPosition(40, 444);
    home->setScale(0.6f);
    if (index < kSceneDressing) {
      MenuItem* next = menu->addItem(MenuItem::create("UI/1_0003_Layer-2.png", "UI/1_0003_Layer-2.png", [index](Node*) {
        GameApp::setScene(index + 1);
        fadeTo(LoadingScene::createScene());
      }));
      next->setPosition(760, 35);
      next->setScale(0.6f);
    }
    addChild(std::move(menu), 10);
    setKeypadEnabled(true);
  }
  void onKeyReleased(int keyCode, Event&) override {
    if (keyCode == kKeyBack) showExitQuestion();
  }
};

}  // namespace

std::unique_ptr<Scene> createMiniGameScene(int index) {
  auto layer = std::make_unique<MiniGamePlaceholder>();
  layer->init(index);
  auto scene = wrapInScene(std::move(layer), "MiniGamePlaceholder");
  scene->setTag(index);
  return scene;
}
