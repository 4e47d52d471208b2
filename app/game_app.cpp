#include "app/game_app.h"

#include <charconv>
#include <climits>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string_view>
#include <system_error>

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
  // Photos are copied into the gallery when saved; those of earlier runs are no longer needed here.
  if (const int removed = removePhotos(stage->writablePath()); removed > 0)
    engine::log("removed %d photo(s) of earlier runs from %s", removed, stage->writablePath().c_str());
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
  return photoFileName(n);
}

std::string GameApp::photoFileName(int n) {
  char name[32];
  std::snprintf(name, sizeof name, "name%i.png", n);
  return name;
}

std::optional<int> GameApp::photoNumber(const std::string& fileName) {
  constexpr std::string_view kPrefix = "name";
  if (fileName.size() <= kPrefix.size() || fileName.compare(0, kPrefix.size(), kPrefix) != 0)
    return std::nullopt;
  int n = 0;
  const char* first = fileName.data() + kPrefix.size();
  const char* last = fileName.data() + fileName.size();
  const auto [end, error] = std::from_chars(first, last, n);
  // Only the name that the format gives for n: no leading zeros or plus sign, nothing after ".png".
  if (error != std::errc() || end == first || photoFileName(n) != fileName) return std::nullopt;
  return n;
}

void GameApp::keepNameCapturePast(const std::string& fileName) {
  const std::optional<int> taken = photoNumber(fileName);
  engine::KeyValueStore* store = engine::keyValueStore();
  if (!taken || !store || *taken == INT_MAX) return;
  if (store->getInt(kCaptureKey, kCaptureDefault) <= *taken) setNameCapture(*taken + 1);
}

int GameApp::removePhotos(const std::string& folder) {
  namespace fs = std::filesystem;
  std::error_code error;
  fs::directory_iterator entries(folder, error);
  int removed = 0;
  for (; !error && entries != fs::directory_iterator(); entries.increment(error)) {
    std::error_code ignored;
    if (!photoNumber(entries->path().filename().string()) || !entries->is_regular_file(ignored)) continue;
    if (fs::remove(entries->path(), ignored)) ++removed;
  }
  return removed;
}

void GameApp::setNameCapture(int n) {
  if (engine::KeyValueStore* store = engine::keyValueStore()) {
    store->setInt(kCaptureKey, n);
    store->flush();
  }
}
