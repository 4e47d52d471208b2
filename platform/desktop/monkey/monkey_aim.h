#pragma once

#include <cstdint>
#include <random>
#include <vector>

#include "engine/inspect.h"
#include "engine/types.h"

namespace runner {

// The monkey's dice and aim: random numbers drawn from the run's seed, and the points it touches: on a
// sprite a child could pick, anywhere on the screen or a little off it, and never on a quit answer
// unless those may be played.
class MonkeyAim {
 public:
  MonkeyAim(std::uint32_t seed, bool quitAllowed) : rng_(seed), quitAllowed_(quitAllowed) {}

  double uniform(double low, double high) { return std::uniform_real_distribution<double>(low, high)(rng_); }
  int between(int low, int high) { return std::uniform_int_distribution<int>(low, high)(rng_); }
  bool chance(double p) { return uniform(0, 1) < p; }

  // A point in `box`, held to the screen.
  engine::Vec2 inBox(const engine::Rect& box);
  // Anywhere on the screen, or up to 20 points off its edges.
  engine::Vec2 anywhere();
  // A point on one of the sprites a child could pick, or anywhere when there is none.
  engine::Vec2 spritePoint(const std::vector<engine::NodeInfo>& nodes);

  // Whether `info` is a quit answer the monkey must leave alone.
  bool isQuitAnswer(const engine::NodeInfo& info) const;
  bool onQuitButton(const std::vector<engine::NodeInfo>& nodes, engine::Vec2 at) const;
  // `at`, or when it lies on a quit answer, a point drawn again as it was first drawn (`sprite`: on a
  // sprite, otherwise anywhere).
  engine::Vec2 awayFromQuit(const std::vector<engine::NodeInfo>& nodes, engine::Vec2 at, bool sprite);

 private:
  std::mt19937 rng_;
  bool quitAllowed_;
};

}  // namespace runner
