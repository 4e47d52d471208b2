#include "app/game_app.h"
#include "games/common/game_room.h"
#include "games/dressing/thaydo_scene.h"

using namespace engine;

void ThaydoScene::onTouchesBegan(const std::vector<Touch>& touches, Event&) {
  if (captureLayer->isVisible() || touches.empty()) return;
  const Vec2 location = touches.front().getLocation();
  if (hits(musicIcon, location)) {
    toggleMusicSwitch(musicOn, musicIcon);
  } else if (hits(nextArrow, location)) {
    replateItem(true);
  } else if (hits(prevArrow, location)) {
    replateItem(false);
  } else if (hits(previewItem, location)) {
    dress();
  }
}

void ThaydoScene::onTouchesMoved(const std::vector<Touch>&, Event&) {}

void ThaydoScene::onTouchesEnded(const std::vector<Touch>&, Event&) {}
