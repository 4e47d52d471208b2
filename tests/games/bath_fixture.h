#pragma once

#include <string>
#include <vector>

#include "engine/random.h"
#include "game_fixture.h"
#include "games/bath/bath_for_kid.h"

namespace test {

// The bath running on its own scene; every picture is 100 × 50 unless the test says otherwise.
struct BathFixture : GameFixture {
  BathForKid* bath = nullptr;
  std::vector<std::pair<double, std::string>> effects;  // every effect started, with its time

  explicit BathFixture(bool soundOn = true) {
    engine::setRandomSource([] { return 0u; });
    GameApp::setMusic(soundOn);
    audio->setObserver([this](const engine::AudioCall& call) {
      if (call.operation == engine::AudioOperation::PlayEffect) effects.emplace_back(call.time, call.path);
    });
    stage->runWithScene(BathForKid::createScene());
    bath = dynamic_cast<BathForKid*>(layer());
  }

  void down(engine::Vec2 at) { stage->dispatchTouches(engine::TouchPhase::Began, {{0, at}}); }
  void move(engine::Vec2 at) { stage->dispatchTouches(engine::TouchPhase::Moved, {{0, at}}); }
  void up(engine::Vec2 at) { stage->dispatchTouches(engine::TouchPhase::Ended, {{0, at}}); }
  void drag(engine::Vec2 from, engine::Vec2 to) {
    down(from);
    move({(from.x + to.x) / 2, (from.y + to.y) / 2});
    move(to);
    up(to);
  }
  // Runs until `step` waits for the child again (its guidance shown), at most `seconds`.
  bool waitForStep(int n, double seconds = 15) {
    for (double t = 0; t < seconds; t += 1.0 / 60) {
      if (bath->step == n && bath->canTouch) return true;
      stage->frames(1);
    }
    return false;
  }
  std::vector<std::string> effectsSince(std::size_t from) const {
    std::vector<std::string> out;
    for (std::size_t i = from; i < effects.size(); ++i) out.push_back(effects[i].second);
    return out;
  }
  int countTagged(int tag) const {
    int n = 0;
    for (engine::Node* child : bath->children()) n += child->tag() == tag;
    return n;
  }
};

}  // namespace test
