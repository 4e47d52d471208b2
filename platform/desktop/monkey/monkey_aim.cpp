#include "monkey_aim.h"

#include <algorithm>

#include "monkey_guide.h"

namespace runner {
namespace {

constexpr engine::Size kDesign{800, 480};
// The exit dialog's Yes; the host's quit question's Yes is an alert answer.
constexpr const char* kQuitButtonPicture = "dialogexit/bt_YES.png";

}  // namespace

engine::Vec2 MonkeyAim::inBox(const engine::Rect& box) {
  const float x = static_cast<float>(uniform(box.minX(), box.maxX()));
  const float y = static_cast<float>(uniform(box.minY(), box.maxY()));
  return {std::clamp(x, 0.0f, kDesign.width), std::clamp(y, 0.0f, kDesign.height)};
}

engine::Vec2 MonkeyAim::anywhere() {
  return {static_cast<float>(uniform(-20, kDesign.width + 20)),
          static_cast<float>(uniform(-20, kDesign.height + 20))};
}

engine::Vec2 MonkeyAim::spritePoint(const std::vector<engine::NodeInfo>& nodes) {
  const std::vector<const engine::NodeInfo*> sprites = pickableSprites(nodes);
  if (sprites.empty()) return anywhere();
  return inBox(sprites[static_cast<std::size_t>(between(0, static_cast<int>(sprites.size()) - 1))]->box);
}

bool MonkeyAim::isQuitAnswer(const engine::NodeInfo& info) const {
  return !quitAllowed_ && info.picture == kQuitButtonPicture;
}

bool MonkeyAim::onQuitButton(const std::vector<engine::NodeInfo>& nodes, engine::Vec2 at) const {
  if (quitAllowed_) return false;
  for (const engine::NodeInfo& info : nodes) {
    if (info.picture == kQuitButtonPicture && info.visibleOnScreen && info.box.containsPoint(at)) return true;
  }
  return false;
}

engine::Vec2 MonkeyAim::awayFromQuit(const std::vector<engine::NodeInfo>& nodes, engine::Vec2 at,
                                     bool sprite) {
  for (int tries = 0; onQuitButton(nodes, at) && tries < 20; ++tries)
    at = sprite ? spritePoint(nodes) : anywhere();
  return onQuitButton(nodes, at) ? engine::Vec2{-10, -10} : at;
}

}  // namespace runner
