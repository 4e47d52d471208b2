#include "invariants.h"

#include <cstdio>
#include <typeinfo>

#include "engine/inspect.h"
#include "engine/layer.h"
#include "engine/menu.h"
#include "engine/stage.h"
#include "headless_game.h"

namespace runner {
namespace {

// The few things of this game that the checks name. They hold for any mini-game built on it.
struct GameFacts {
  const char* homeScene;      // the node count must come back to its level whenever it settles
  int sparkleTag;             // at most one sparkle
  const char* photoViewName;  // at most one photo view (a node of that name or class)
  const char* dialogClass;    // at most one exit dialog
  double wayOutSeconds;       // no scene without an answering button for longer while touches arrive
};
constexpr GameFacts kFacts{"MenuScene", 12299, "captureLayer", "DialogScene", 60.0};

constexpr engine::Size kDesign{800, 480};

std::string text(const char* format, double a, double b = 0) {
  char line[200];
  std::snprintf(line, sizeof line, format, a, b);
  return line;
}

}  // namespace

bool answers(const engine::Node& node) {
  const auto* item = dynamic_cast<const engine::MenuItem*>(&node);
  if (!item || !item->isEnabled() || !item->isVisibleOnScreen()) return false;
  const auto* menu = dynamic_cast<const engine::Menu*>(item->parent());
  if (!menu || !menu->isEnabled() || !menu->isRunning() || menu->eventListeners().empty()) return false;
  const engine::Rect box = engine::worldBoundingBox(*item);
  const float x = box.minX() + box.size.width / 2;
  const float y = box.minY() + box.size.height / 2;
  return x >= 0 && x <= kDesign.width && y >= 0 && y <= kDesign.height;
}

bool anyButtonAnswers(const engine::Node& root) {
  if (answers(root)) return true;
  for (std::size_t i = 0; i < root.childCount(); ++i) {
    if (anyButtonAnswers(*root.childAt(i))) return true;
  }
  return false;
}

Invariants::Invariants(HeadlessGame& game, bool quitAllowed) : game_(game), quitAllowed_(quitAllowed) {}

const std::string& Invariants::classOf(const engine::Node& node) {
  const std::type_index type(typeid(node));
  auto found = classNames_.find(type);
  if (found == classNames_.end()) found = classNames_.emplace(type, engine::className(node)).first;
  return found->second;
}

void Invariants::fail(std::string message) {
  if (failure_.empty()) failure_ = std::move(message);
}

void Invariants::frame() {
  if (broken()) return;
  if (game_.gameEnded()) {
    if (!quitAllowed_) fail("the game ended, but the quit answer was never given");
    return;
  }
  checkCounts();
  checkLeak();
  checkWayOut();
}

void Invariants::count(const engine::Node& node, Counts& counts) {
  if (node.tag() == kFacts.sparkleTag) ++counts.sparkles;
  const std::string& type = classOf(node);
  if (node.name() == kFacts.photoViewName || type == kFacts.photoViewName) ++counts.photoViews;
  if (type == kFacts.dialogClass) ++counts.dialogs;
  for (std::size_t i = 0; i < node.childCount(); ++i) count(*node.childAt(i), counts);
}

void Invariants::checkCounts() {
  Counts counts;
  for (const engine::Node* root : game_.session().sceneRoots()) {
    if (root) count(*root, counts);
  }
  if (counts.sparkles > 1) fail(text("%.0f sparkles (tag 12299) at once", counts.sparkles));
  if (counts.photoViews > 1) fail(text("%.0f photo views at once", counts.photoViews));
  if (counts.dialogs > 1) fail(text("%.0f exit dialogs at once", counts.dialogs));
}

void Invariants::checkLeak() {
  const engine::Stage& stage = game_.session().stage();
  const bool inTransition = stage.isInTransition();
  const bool settled = wasInTransition_ && !inTransition;
  wasInTransition_ = inTransition;
  const engine::Scene* scene = stage.runningScene();
  if (!settled || !scene || scene->name() != kFacts.homeScene) return;
  const std::size_t live = engine::Node::liveCount();
  if (homeLevel_ == 0) {
    homeLevel_ = live;
  } else if (live != homeLevel_) {
    fail(std::string(kFacts.homeScene) + " settled with " + std::to_string(live) + " live nodes, " +
         std::to_string(homeLevel_) + " the first time: nodes " + (live > homeLevel_ ? "leaked" : "lost") +
         " across scene changes");
  }
}

void Invariants::checkWayOut() {
  const engine::Stage& stage = game_.session().stage();
  const engine::Scene* scene = stage.runningScene();
  if (stage.isInTransition() || !scene || anyButtonAnswers(*scene)) {
    stuckSince_ = -1;
    touchesWhileStuck_ = 0;
    return;
  }
  if (stuckSince_ < 0) stuckSince_ = stage.time();
  const double stuck = stage.time() - stuckSince_;
  if (stuck > kFacts.wayOutSeconds && touchesWhileStuck_ > 0)
    fail(text("no button has answered for %.1f s of game time while %.0f touches arrived", stuck,
              touchesWhileStuck_));
}

void Invariants::touchBegins() {
  if (stuckSince_ >= 0) ++touchesWhileStuck_;
}

namespace {

bool anySelected(const engine::Node& node) {
  const auto* item = dynamic_cast<const engine::MenuItem*>(&node);
  if (item && item->isSelected()) return true;
  for (std::size_t i = 0; i < node.childCount(); ++i) {
    if (anySelected(*node.childAt(i))) return true;
  }
  return false;
}

}  // namespace

// Another button on top may take the touch instead; none taking it means the press went unheard.
void Invariants::pressed(const engine::Node* item) {
  if (broken() || !item) return;
  for (const engine::Node* root : game_.session().sceneRoots()) {
    if (root && anySelected(*root)) return;
  }
  fail("a button that the tree shows as answering did not take the touch that began on it (" +
       engine::className(*item) + " tag " + std::to_string(item->tag()) + ")");
}

}  // namespace runner
