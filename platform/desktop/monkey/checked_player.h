#pragma once

#include <functional>
#include <memory>

#include "headless_game.h"
#include "invariants.h"

namespace runner {

class SparseRenderer;
struct Command;

// Runs commands with the invariants watching: touches are counted, and a touch that begins on a
// button that answers must be taken by a button. While it lives the invariants are checked after every
// frame, and the game draws one frame in `drawEvery` (and every frame a capture waits for).
class CheckedPlayer {
 public:
  CheckedPlayer(HeadlessGame& game, bool quitAllowed, int drawEvery);
  ~CheckedPlayer();
  CheckedPlayer(const CheckedPlayer&) = delete;
  CheckedPlayer& operator=(const CheckedPlayer&) = delete;

  // Called after every frame, once the invariants are checked.
  void setObserver(std::function<void()> observer) { observer_ = std::move(observer); }

  HeadlessGame::Outcome run(const Command& command);

  const Invariants& invariants() const { return invariants_; }

 private:
  HeadlessGame& game_;
  Invariants invariants_;
  std::function<void()> observer_;
  std::unique_ptr<SparseRenderer> sparse_;
};

}  // namespace runner
