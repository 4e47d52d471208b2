#include "trace.h"

#include <cxxabi.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <typeinfo>
#include <unordered_set>

#include "engine/node.h"
#include "engine/sprite.h"

namespace runner {
namespace {

using Json = nlohmann::ordered_json;

std::string demangled(const char* name) {
  int status = 0;
  std::unique_ptr<char, void (*)(void*)> readable(abi::__cxa_demangle(name, nullptr, nullptr, &status),
                                                  std::free);
  return status == 0 && readable ? std::string(readable.get()) : std::string(name);
}

void collect(const engine::Node& node, std::unordered_set<const engine::Node*>& out) {
  out.insert(&node);
  for (std::size_t i = 0; i < node.childCount(); ++i) collect(*node.childAt(i), out);
}

}  // namespace

Trace::Trace(std::ostream& out, Clock clock)
    : out_(out), clock_(std::move(clock)), owner_(std::this_thread::get_id()) {}

void Trace::setClock(Clock clock) {
  std::lock_guard<std::mutex> lock(mutex_);
  clock_ = std::move(clock);
}

Json Trace::stamp(const char* kind) {
  TraceTime now;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    if (std::this_thread::get_id() == owner_ && clock_) last_ = clock_();
    now = last_;
  }
  Json event;
  event["t"] = traceSeconds(now.seconds);
  event["frame"] = now.frame;
  event["ev"] = kind;
  return event;
}

void Trace::hold(Json event, const engine::Node* sprite) {
  std::lock_guard<std::mutex> lock(mutex_);
  held_.push_back({std::move(event), sprite});
}

void Trace::scene(std::string_view name) {
  Json event = stamp("scene");
  event["name"] = name;
  hold(std::move(event));
}

void Trace::audio(const engine::AudioCall& call) {
  const bool music = call.operation != engine::AudioOperation::PlayEffect &&
                     call.operation != engine::AudioOperation::StopAllEffects;
  Json event = stamp(music ? "music" : "effect");
  event["op"] = engine::audioOperationName(call.operation);
  event["path"] = call.path;
  event["loop"] = call.loop;
  hold(std::move(event));
}

void Trace::host(const engine::HostCall& call) {
  Json event = stamp("host");
  event["class"] = call.classPath;
  event["call"] = call.method;
  event["arg"] = call.argument ? Json(*call.argument) : Json(nullptr);
  hold(std::move(event));
}

void Trace::setDataFolder(std::string folder) {
  while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
  std::lock_guard<std::mutex> lock(mutex_);
  dataFolder_ = std::move(folder);
}

void Trace::picture(const engine::Sprite& sprite, const std::string& path) {
  Json event = stamp("picture");
  {
    std::lock_guard<std::mutex> lock(mutex_);
    const bool inData = !dataFolder_.empty() && path.size() > dataFolder_.size() &&
                        path.compare(0, dataFolder_.size(), dataFolder_) == 0 &&
                        path[dataFolder_.size()] == '/';
    event["path"] = inData ? "<data>" + path.substr(dataFolder_.size()) : path;
  }
  event["x"] = sprite.position().x;
  event["y"] = sprite.position().y;
  event["tag"] = sprite.tag();
  hold(std::move(event), static_cast<const engine::Node*>(&sprite));
}

std::string Trace::withoutAddresses(std::string_view text) {
  auto isHex = [](char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
  };
  std::string out;
  std::size_t i = 0;
  while (i < text.size()) {
    const std::size_t found = text.find("0x", i);
    if (found == std::string_view::npos) break;
    std::size_t end = found + 2;
    while (end < text.size() && isHex(text[end])) ++end;
    const bool startsWord = found == 0 || !(isHex(text[found - 1]) || text[found - 1] == '_');
    if (!startsWord || end == found + 2) {
      out.append(text.substr(i, end - i));
      i = end;
      continue;
    }
    const std::string address(text.substr(found, end - found));
    std::lock_guard<std::mutex> lock(mutex_);
    auto known = std::find(pointers_.begin(), pointers_.end(), address);
    if (known == pointers_.end()) known = pointers_.insert(pointers_.end(), address);
    out.append(text.substr(i, found - i));
    out += "<pointer " + std::to_string(known - pointers_.begin() + 1) + ">";
    i = end;
  }
  out.append(text.substr(i));
  return out;
}

void Trace::log(std::string_view text) {
  Json event = stamp("log");
  event["text"] = withoutAddresses(text);
  hold(std::move(event));
}

void Trace::touch(engine::TouchPhase phase, const engine::TouchPoint& point) {
  Json event = stamp("touch");
  event["phase"] = touchPhaseName(phase);
  event["id"] = point.id;
  event["x"] = point.location.x;
  event["y"] = point.location.y;
  hold(std::move(event));
}

void Trace::key(int code) {
  Json event = stamp("key");
  event["code"] = code;
  hold(std::move(event));
}

void Trace::alert(int id, int button) {
  Json event = stamp("alert");
  event["id"] = id;
  event["button"] = button;
  hold(std::move(event));
}

void Trace::app(std::string_view state) {
  Json event = stamp("app");
  event["state"] = state;
  hold(std::move(event));
}

void Trace::shot(std::string_view path) {
  Json event = stamp("shot");
  event["path"] = path;
  hold(std::move(event));
}

void Trace::window(int width, int height) {
  Json event = stamp("window");
  event["w"] = width;
  event["h"] = height;
  hold(std::move(event));
}

void Trace::end(std::string_view reason, const std::vector<SceneFrameStats>* stats) {
  Json event = stamp("end");
  event["reason"] = reason;
  if (stats) {
    Json scenes = Json::array();
    for (const SceneFrameStats& s : *stats) {
      scenes.push_back({{"scene", s.scene},
                        {"frames", s.frames},
                        {"medianMs", s.medianMs},
                        {"p99Ms", s.p99Ms},
                        {"maxMs", s.maxMs},
                        {"framesOver16_7ms", s.framesOver},
                        {"drawCalls", s.drawCalls}});
    }
    event["stats"] = std::move(scenes);
  }
  hold(std::move(event));
}

void Trace::flush(const std::vector<const engine::Node*>& roots) {
  std::vector<Held> held;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    held.swap(held_);
  }
  if (held.empty()) return;
  std::unordered_set<const engine::Node*> alive;
  for (const Held& item : held) {
    if (!item.sprite) continue;
    // Walk the tree only when a picture needs it, once per flush.
    for (const engine::Node* root : roots) {
      if (root) collect(*root, alive);
    }
    break;
  }
  for (Held& item : held) {
    const auto found = item.sprite ? alive.find(item.sprite) : alive.end();
    if (found != alive.end()) {
      item.event["x"] = (*found)->position().x;
      item.event["y"] = (*found)->position().y;
      item.event["tag"] = (*found)->tag();
    }
    write(item.event);
  }
  out_.flush();
}

void Trace::write(const Json& line) {
  out_ << line.dump(-1, ' ', false, Json::error_handler_t::replace) << '\n';
  ++written_;
}

std::string sceneClassName(const engine::Node& scene) {
  if (!scene.name().empty()) return scene.name();
  if (scene.childCount() > 0) {
    const engine::Node& first = *scene.childAt(0);
    if (!first.name().empty()) return first.name();
    return demangled(typeid(first).name());
  }
  return demangled(typeid(scene).name());
}

// Microseconds are plenty and keep sums of 1/60 s readable.
double traceSeconds(double seconds) { return std::round(seconds * 1e6) / 1e6; }

}  // namespace runner
