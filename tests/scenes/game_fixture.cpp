#include "game_fixture.h"

#include "engine/texture.h"

namespace test {
namespace {

class SizedTexture : public engine::Texture {
 public:
  SizedTexture(int w, int h) : w_(w), h_(h) {}
  int width() const override { return w_; }
  int height() const override { return h_; }

 private:
  int w_, h_;
};

}  // namespace

std::shared_ptr<engine::Texture> AnyPictureLoader::load(const std::string& fullPath) {
  const auto found = sizes_.find(fullPath);
  const auto [w, h] = found == sizes_.end() ? std::pair{100, 50} : found->second;
  return std::make_shared<SizedTexture>(w, h);
}

GameFixture::GameFixture() {
  pictures.set("dialogexit/background.png", 400, 250);
  pictures.set("dialogexit/bt_NO.png", 120, 50);
  pictures.set("dialogexit/bt_YES.png", 120, 50);
  pictures.set("polycidialog/bt_OK.png", 160, 60);
  pictures.set("loading/loading_0003_Rounded-Rectangle-1.png", 400, 24);
  stage->setTextureLoader(&pictures);
  app.initGLContextAttrs();
  app.applicationDidFinishLaunching();
}

std::string GameFixture::sceneName() const {
  return stage->runningScene() ? stage->runningScene()->name() : std::string();
}

engine::Layer* GameFixture::layer() const {
  engine::Scene* scene = stage->runningScene();
  return scene && scene->childCount() ? dynamic_cast<engine::Layer*>(scene->childAt(0)) : nullptr;
}

void GameFixture::tap(engine::Vec2 at, int id) {
  stage->dispatchTouches(engine::TouchPhase::Began, {{id, at}});
  stage->dispatchTouches(engine::TouchPhase::Ended, {{id, at}});
}

void GameFixture::back() { stage->dispatchKeyReleased(engine::kKeyBack); }

std::vector<std::string> GameFixture::takeHostCalls() {
  std::vector<std::string> names = host.methods();
  host.calls.clear();
  return names;
}

std::vector<std::string> GameFixture::takeSounds() {
  std::vector<std::string> out;
  const auto& timeline = audio->timeline();
  for (; soundsSeen_ < timeline.size(); ++soundsSeen_) {
    const auto& call = timeline[soundsSeen_];
    if (call.operation == engine::AudioOperation::StopAllEffects) continue;
    std::string line = engine::audioOperationName(call.operation);
    if (!call.path.empty()) line += " " + call.path;
    out.push_back(line);
  }
  return out;
}

bool GameFixture::runUntilScene(const std::string& name, double seconds) {
  for (double t = 0; t < seconds; t += stage->animationInterval()) {
    if (sceneName() == name && !stage->isInTransition()) return true;
    stage->frames(1);
  }
  return sceneName() == name && !stage->isInTransition();
}

}  // namespace test
