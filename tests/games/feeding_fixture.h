#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/random.h"
#include "engine/sprite.h"
#include "game_fixture.h"
#include "games/common/item_tables.h"
#include "games/feeding/chobean_scene.h"

namespace test {

// A small linear congruential source: the same numbers on every run, spread over all residues.
inline std::function<std::uint32_t()> steadyRandom(std::uint32_t seed = 7) {
  return [state = seed]() mutable {
    state = state * 1664525u + 1013904223u;
    return state >> 8;
  };
}

// The feeding game on its own scene. Pictures have the sizes of the generated ones where the game
// measures them (foods, cup, pointer, face); the rest are 100 × 50.
struct FeedingFixture : GameFixture {
  ChobeanScene* game = nullptr;
  std::vector<std::pair<double, std::string>> effects;    // every effect started, with its time
  std::vector<std::pair<double, std::string>> bodyShown;  // every picture the baby's body is given

  explicit FeedingFixture(bool soundOn = true, std::function<std::uint32_t()> random = steadyRandom()) {
    for (const char* food : foodItems) pictures.set(food, 96, 96);
    pictures.set("4.Manchobean/4_0004_coc-sua.png", 52, 70);
    pictures.set("4.Manchobean/4_0003_coc-khong.png", 52, 66);
    pictures.set("2.ManTamchobe/3_0000_Layer-176-copy.png", 70, 56);
    for (const char* face :
         {"5.Character/baby/vui.png", "5.Character/baby/khoc.png", "5.Character/baby/nham mat.png"})
      pictures.set(face, 124, 112);
    engine::setRandomSource(std::move(random));
    GameApp::setMusic(soundOn);
    audio->setObserver([this](const engine::AudioCall& call) {
      if (call.operation == engine::AudioOperation::PlayEffect) effects.emplace_back(call.time, call.path);
    });
    stage->setPictureObserver([this](const engine::Sprite& sprite, const std::string& path) {
      if (game && &sprite == game->babyBody) bodyShown.emplace_back(stage->time(), path);
    });
    stage->runWithScene(ChobeanScene::createScene());
    game = dynamic_cast<ChobeanScene*>(layer());
  }
  ~FeedingFixture() { stage->setPictureObserver({}); }

  // Where the open request's item stands: a food place or the milk cup.
  engine::Vec2 target(int request) const {
    return request >= 0 && request <= 2 ? game->foodSprites[static_cast<std::size_t>(request)]->position()
                                        : game->milkCup->position();
  }
  // Runs until the baby asks for something and the child's taps count, at most `seconds`.
  bool waitForRequest(double seconds = 10) {
    for (double t = 0; t < seconds; t += 1.0 / 60) {
      if (isAsking()) return true;
      stage->frames(1);
    }
    return isAsking();
  }
  bool isAsking() const {
    return game->canTouch && game->request != ChobeanScene::kNoRequest && game->hint->isVisible();
  }
  std::vector<std::string> effectsSince(std::size_t from) const {
    std::vector<std::string> out;
    for (std::size_t i = from; i < effects.size(); ++i) out.push_back(effects[i].second);
    return out;
  }
  const std::string& face() const { return game->babyFace->texturePath(); }
  // Sprites the reactions add over the table (the flying food or glass).
  std::vector<engine::Sprite*> flying() const {
    std::vector<engine::Sprite*> out;
    for (engine::Node* child : game->children())
      if (child->localZOrder() == 6) out.push_back(static_cast<engine::Sprite*>(child));
    return out;
  }
};

}  // namespace test
