#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/menu.h"
#include "engine/random.h"
#include "engine/sdl_renderer.h"
#include "game_fixture.h"
#include "games/dressing/thaydo_scene.h"

namespace test {

// The dressing game running on its own scene; every picture is 100 × 50 unless the test says otherwise.
struct ThaydoFixture : GameFixture {
  ThaydoScene* game = nullptr;
  std::vector<std::string> effects;  // every effect started, in order

  explicit ThaydoFixture(bool soundOn = true, const std::function<void(AnyPictureLoader&)>& sizes = {}) {
    engine::setRandomSource([] { return 0u; });
    GameApp::setMusic(soundOn);
    if (sizes) sizes(pictures);
    audio->setObserver([this](const engine::AudioCall& call) {
      if (call.operation == engine::AudioOperation::PlayEffect) effects.push_back(call.path);
    });
    stage->runWithScene(ThaydoScene::createScene());
    game = dynamic_cast<ThaydoScene*>(layer());
    takeHostCalls();
  }

  ~ThaydoFixture() { stage->setRenderer(nullptr); }

  // Draws into a software surface of that many pixels, so that screen captures write real files. The
  // test pictures are not the renderer's own, so they draw nothing: a photo is the cleared surface.
  void useSurface(engine::Size pixels) {
    stage->setRenderer(nullptr);
    if (stage->view()) stage->view()->setFrameSize(pixels);
    renderer = engine::createHeadlessRenderer(pixels, stage->view());
    stage->setRenderer(renderer.get());
  }
  std::unique_ptr<engine::SdlRenderer> renderer;

  engine::MenuItem* categoryButton(int tag) const {
    return dynamic_cast<engine::MenuItem*>(game->categoryMenu->getChildByTag(tag));
  }
  // Where a menu item sits on the screen: its menu's position plus its own.
  static engine::Vec2 onScreen(const engine::Node* item) {
    return item->parent()->position() + item->position();
  }
  void tapCategory(int tag) { tap(onScreen(categoryButton(tag))); }
  int countTagged(int tag) const {
    int n = 0;
    for (engine::Node* child : game->children()) n += child->tag() == tag;
    return n;
  }
};

}  // namespace test
