#pragma once

#include <cstdint>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "engine/event.h"
#include "script.h"

namespace engine {
class KeyValueStore;
}

namespace runner {

// A stored setting as the game starts: its key and value.
using StartingSetting = std::pair<std::string, int>;

// The game's settings in `store` (sound, the scene the loading screen opens, the photo count), each
// with its default when it was never stored.
std::vector<StartingSetting> startingSettings(const engine::KeyValueStore& store);

// Writes what a person plays as a script that `--headless --script` replays frame for frame: first the
// seed and the settings the game starts from, then each touch, key, trip to the background and answer
// of the host as the frame loop delivered it, after a `frames N` line for the frames the game ran
// before it. Every call names the frames run so far (the stage's count).
class ScriptRecorder {
 public:
  explicit ScriptRecorder(std::ostream& out) : out_(out) {}

  void start(std::uint32_t seed, const std::vector<StartingSetting>& settings);
  void touch(std::uint64_t frame, engine::TouchPhase phase, const engine::TouchPoint& point);
  void keyDown(std::uint64_t frame, int code);
  void keyUp(std::uint64_t frame, int code);
  void background(std::uint64_t frame, bool entered);
  void answer(std::uint64_t frame, int alertId, int button);
  void lowMemory(std::uint64_t frame);
  // The frames after the last event; the script ends there.
  void finish(std::uint64_t frame);

 private:
  void write(std::uint64_t frame, const Command& command);
  void catchUp(std::uint64_t frame);

  std::ostream& out_;
  std::uint64_t written_ = 0;
};

}  // namespace runner
