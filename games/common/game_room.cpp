#include "games/common/game_room.h"

#include "app/game_app.h"

void toggleMusicSwitch(bool& musicOn, engine::Sprite* icon) {
  musicOn = !musicOn;
  GameApp::setMusic(musicOn);
  if (musicOn) {
    icon->setTexture(musicIconPicture(true));
    GameApp::resumBackgroundMusic();
  } else {
    GameApp::pauseBackgroundMusic();
    icon->setTexture(musicIconPicture(false));
  }
}
