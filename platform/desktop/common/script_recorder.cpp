#include "script_recorder.h"

#include <algorithm>

#include "app/settings_keys.h"
#include "engine/store.h"

namespace runner {
namespace {

// A `frames` line holds at most a day of frames, as a script's reader allows.
constexpr std::uint64_t kMostFramesALine = 24ull * 60 * 60 * 60;

}  // namespace

std::vector<StartingSetting> startingSettings(const engine::KeyValueStore& store) {
  return {
      {kMusicKey, store.getInt(kMusicKey, kMusicDefault ? 1 : 0)},
      {kSceneKey, store.getInt(kSceneKey, kSceneDefault)},
      {kCaptureKey, store.getInt(kCaptureKey, kCaptureDefault)},
  };
}

void ScriptRecorder::start(std::uint32_t seed, const std::vector<StartingSetting>& settings) {
  out_ << "# Recorded as it was played; replay with: tumblenest --headless --script FILE\n"
          "# The game's clock ran one frame per 1/60 s; each input below reached it before the frame\n"
          "# that follows it.\n";
  Command command;
  command.kind = CommandKind::Seed;
  command.seed = seed;
  out_ << scriptLine(command) << '\n';
  for (const auto& [key, value] : settings) {
    Command setting;
    setting.kind = CommandKind::Setting;
    setting.key = key;
    setting.value = value;
    out_ << scriptLine(setting) << '\n';
  }
  out_.flush();
}

void ScriptRecorder::touch(std::uint64_t frame, engine::TouchPhase phase, const engine::TouchPoint& point) {
  Command command;
  command.kind = CommandKind::Touch;
  command.phase = phase;
  command.touchId = point.id;
  command.at = point.location;
  write(frame, command);
}

void ScriptRecorder::keyDown(std::uint64_t frame, int code) {
  Command command;
  command.kind = CommandKind::KeyDown;
  command.code = code;
  write(frame, command);
}

void ScriptRecorder::keyUp(std::uint64_t frame, int code) {
  Command command;
  command.kind = CommandKind::KeyUp;
  command.code = code;
  write(frame, command);
}

void ScriptRecorder::background(std::uint64_t frame, bool entered) {
  Command command;
  command.kind = entered ? CommandKind::Background : CommandKind::Foreground;
  write(frame, command);
}

void ScriptRecorder::answer(std::uint64_t frame, int alertId, int button) {
  Command command;
  command.kind = CommandKind::Answer;
  command.code = alertId;
  command.button = button;
  write(frame, command);
}

void ScriptRecorder::lowMemory(std::uint64_t frame) {
  Command command;
  command.kind = CommandKind::LowMemory;
  write(frame, command);
}

void ScriptRecorder::finish(std::uint64_t frame) {
  catchUp(frame);
  out_.flush();
}

void ScriptRecorder::catchUp(std::uint64_t frame) {
  while (frame > written_) {
    const std::uint64_t count = std::min(frame - written_, kMostFramesALine);
    out_ << "frames " << count << '\n';
    written_ += count;
  }
}

void ScriptRecorder::write(std::uint64_t frame, const Command& command) {
  catchUp(frame);
  out_ << scriptLine(command) << '\n';
  // What was played so far survives a crash or a kill of the window.
  out_.flush();
}

}  // namespace runner
