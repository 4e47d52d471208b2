#include "scene_tree.h"

#include <charconv>
#include <cmath>

namespace runner {
namespace {

using Json = nlohmann::ordered_json;

std::optional<int> wholeNumber(const std::string& text) {
  int value = 0;
  const char* end = text.data() + text.size();
  const auto [stop, status] = std::from_chars(text.data(), end, value);
  if (text.empty() || status != std::errc() || stop != end) return std::nullopt;
  return value;
}

// Two decimals are finer than a pixel at any usual size and keep the output short.
double rounded(float value) { return std::round(static_cast<double>(value) * 100) / 100; }

}  // namespace

std::vector<engine::NodeInfo> sceneNodes(const std::vector<const engine::Node*>& roots) {
  std::vector<engine::NodeInfo> all;
  for (const engine::Node* root : roots) {
    if (!root) continue;
    std::vector<engine::NodeInfo> tree = engine::inspectTree(*root);
    all.insert(all.end(), tree.begin(), tree.end());
  }
  return all;
}

std::vector<engine::NodeInfo> findNodes(const std::vector<engine::NodeInfo>& nodes,
                                        const std::string& target) {
  const std::optional<int> tag = wholeNumber(target);
  std::vector<engine::NodeInfo> found;
  for (const engine::NodeInfo& info : nodes) {
    if (tag ? info.tag == *tag : engine::pathMatches(info.path, target)) found.push_back(info);
  }
  return found;
}

Json nodeJson(const engine::NodeInfo& info) {
  Json out;
  out["path"] = info.path;
  out["class"] = info.className;
  out["tag"] = info.tag;
  if (!info.picture.empty()) out["picture"] = info.picture;
  out["x"] = rounded(info.position.x);
  out["y"] = rounded(info.position.y);
  out["box"] = {rounded(info.box.minX()), rounded(info.box.minY()), rounded(info.box.size.width),
                rounded(info.box.size.height)};
  out["z"] = info.zOrder;
  out["visible"] = info.visible;
  out["shown"] = info.visibleOnScreen;
  out["opacity"] = info.opacity;
  out["actions"] = info.runningActions;
  if (info.enabled) out["enabled"] = *info.enabled;
  return out;
}

Json nodesJson(const std::vector<engine::NodeInfo>& nodes) {
  Json list = Json::array();
  for (const engine::NodeInfo& info : nodes) list.push_back(nodeJson(info));
  return list;
}

std::optional<engine::Vec2> nodeCentre(const std::vector<engine::NodeInfo>& nodes,
                                       const std::string& target) {
  const std::vector<engine::NodeInfo> found = findNodes(nodes, target);
  if (found.empty()) return std::nullopt;
  const engine::Rect& box = found.front().box;
  return engine::Vec2{box.minX() + box.size.width / 2, box.minY() + box.size.height / 2};
}

}  // namespace runner
