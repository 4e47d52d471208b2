#include "app/game_app.h"

#include <cstdio>
#include <memory>

#include "app/first_scene.h"
#include "app/host_shell.h"
#include "app/settings_keys.h"
#include "engine/audio.h"
#include "engine/log.h"
#include "engine/services.h"
#include "engine/stage.h"
#include "engine/store.h"
#include "scenes/scene_assets.h"

namespace {

GameApp* theInstance = nullptr;

}  // namespace

GameApp::GameApp() { theInstance = this; }

// Cleared so that shared() never hands out a destroyed object.
GameApp::~GameApp() {
  if (theInstance == this) theInstance = nullptr;
}

GameApp* GameApp::shared() {
  engine::logDebug("GameApp::shared %p", static_cast<void*>(theInstance));
  return theInstance;
}

void GameApp::initGLContextAttrs() { setGLContextAttrs({8, 8, 8, 8, 24, 8}); }

bool GameApp::applicationDidFinishLaunching() {
  engine::Stage* stage = engine::Stage::current();
  if (!stage) {
    engine::logError("GameApp: launch without a stage");
    return false;
  }
  if (!stage->view()) stage->setView(std::make_unique<engine::View>("My Game"));
  stage->view()->setDesignResolutionSize(800, 480, engine::ResolutionPolicy::ShowAll);
  stage->setDisplayStats(false);
  stage->setAnimationInterval(1.0 / 60);
  setScene(kSceneTitle);
  stage->preloadShared(sharedAssets());
  stage->runWithScene(createFirstScene());
  return true;
}

void GameApp::applicationDidEnterBackground() {
  if (engine::Stage* stage = engine::Stage::current()) stage->stopAnimation();
  if (engine::AudioEngine* audio = engine::audioEngine()) audio->pauseBackgroundMusic();
}

void GameApp::applicationWillEnterForeground() {
  if (engine::Stage* stage = engine::Stage::current()) stage->startAnimation();
  if (isMusicOn()) {
    if (engine::AudioEngine* audio = engine::audioEngine()) audio->resumeBackgroundMusic();
  }
}

void GameApp::setScene(int index) {
  if (engine::KeyValueStore* store = engine::keyValueStore()) {
    store->setInt(kSceneKey, index);
    store->flush();
  }
}

int GameApp::getScene() {
  engine::KeyValueStore* store = engine::keyValueStore();
  return store ? store->getInt(kSceneKey, kSceneDefault) : kSceneDefault;
}

std::string GameApp::getNameCImage() {
  engine::KeyValueStore* store = engine::keyValueStore();
  const int n = store ? store->getInt(kCaptureKey, kCaptureDefault) : kCaptureDefault;
  setNameCapture(n + 1);
  char name[32];
  std::snprintf(name, sizeof name, "name%i.png", n);
  return name;
}

void GameApp::setNameCapture(int n) {
  if (engine::KeyValueStore* store = engine::keyValueStore()) {
    store->setInt(kCaptureKey, n);
    store->flush();
  }
}
