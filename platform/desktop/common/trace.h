#pragma once

#include <cstdint>
#include <functional>
#include <mutex>
#include <nlohmann/json.hpp>
#include <ostream>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "engine/event.h"
#include "engine/host_bridge.h"
#include "engine/recording_audio_engine.h"
#include "frame_stats.h"

namespace engine {
class Node;
class Sprite;
}  // namespace engine

namespace runner {

struct TraceTime {
  double seconds = 0;
  std::uint64_t frame = 0;
};

// Writes what happens in a run as JSON lines: {"t": game seconds, "frame": n, "ev": kind, ...}.
// Events are held until flush() so that a picture event can report where its sprite was put after it was
// created; flush after every frame and after anything that runs game code outside one.
class Trace {
 public:
  using Clock = std::function<TraceTime()>;

  // The clock is read on the thread that made the trace; events from other threads take its last reading.
  explicit Trace(std::ostream& out, Clock clock = {});
  void setClock(Clock clock);

  void scene(std::string_view name);
  void audio(const engine::AudioCall& call);
  void host(const engine::HostCall& call);
  void picture(const engine::Sprite& sprite, const std::string& path);
  // A picture under `folder` (the run's data folder, a fresh one each run) is written as
  // "<data>/NAME", the same in every run.
  void setDataFolder(std::string folder);
  // A line's addresses (0x and hex digits, as %p prints them; nothing else logged is written in hex)
  // differ from run to run: the trace writes each as "<pointer N>", N counting the distinct addresses
  // from 1 in the order they first appear, so that the same object still reads the same.
  void log(std::string_view text);
  void touch(engine::TouchPhase phase, const engine::TouchPoint& point);
  void key(int code);
  void alert(int id, int button);
  void app(std::string_view state);
  void shot(std::string_view path);
  void window(int width, int height);
  // `stats`, when given, goes into the event: one entry per scene.
  void end(std::string_view reason, const std::vector<SceneFrameStats>* stats = nullptr);

  // Writes the held events in order. A picture's sprite, when it is still found under one of `roots`,
  // gives its position and tag as they are now; otherwise those it had when it got the picture.
  void flush(const std::vector<const engine::Node*>& roots);
  std::uint64_t written() const { return written_; }

 private:
  struct Held {
    nlohmann::ordered_json event;
    const engine::Node* sprite = nullptr;  // compared by address only, read only when found alive
  };

  nlohmann::ordered_json stamp(const char* kind);
  std::string withoutAddresses(std::string_view text);
  void hold(nlohmann::ordered_json event, const engine::Node* sprite = nullptr);
  void write(const nlohmann::ordered_json& line);

  std::ostream& out_;
  Clock clock_;
  std::thread::id owner_;
  TraceTime last_;
  std::mutex mutex_;
  std::vector<Held> held_;
  std::string dataFolder_;
  std::vector<std::string> pointers_;
  std::uint64_t written_ = 0;
};

// The name a trace gives a scene: its own name, else its first child's name, else the class of that
// child (the layer a factory wrapped), else the scene's class.
std::string sceneClassName(const engine::Node& scene);

// Game seconds as the trace writes them, to the microsecond.
double traceSeconds(double seconds);

// "touch" phases as the trace spells them.
const char* touchPhaseName(engine::TouchPhase phase);

}  // namespace runner
