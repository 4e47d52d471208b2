#include "monkey_report.h"

#include "engine/stage.h"
#include "games/bath/bath_for_kid.h"
#include "games/dressing/thaydo_scene.h"
#include "games/feeding/chobean_scene.h"
#include "headless_game.h"
#include "monkey_guide.h"
#include "scene_tree.h"

namespace runner {
namespace {

constexpr const char* kPhotoCall = "SaveScreen";
constexpr int kPhotoLayerTag = 1011;
constexpr int kPhotoSaved = 101;
constexpr int kBathSteps = 7;
constexpr int kFeedingTurns = 9;
constexpr int kFoodsPerTurn = 3;
constexpr int kWardrobeCategories = 6;
constexpr const char* kEmptySlot = "3.manchobethaydo/emptyItem.png";

std::string setText(const std::set<int>& values) {
  std::string text = "{";
  for (int value : values) text += (text.size() > 1 ? "," : "") + std::to_string(value);
  return text + "}";
}

const engine::Node* firstLayer(const engine::Node& scene) {
  return scene.childCount() > 0 ? scene.childAt(0) : nullptr;
}

}  // namespace

void MonkeyReport::frame(HeadlessGame& game) {
  const engine::Scene* running = game.session().stage().runningScene();
  if (!running) return;
  if (running != runningScene_) {
    runningScene_ = running;
    scene(running->name());
  }
  if (const engine::Node* layer = firstLayer(*running)) {
    bath(*layer);
    feeding(*layer);
    dressing(*layer);
  }
  photos(game);
}

void MonkeyReport::scene(const std::string& name) {
  sceneName_ = name;
  ++entries_[name];
  hintShown_ = false;
  showingsThisVisit_ = 0;
  bathFinishedThisVisit_ = false;
  feedingFinishedThisVisit_ = false;
  photoShown_ = false;
}

void MonkeyReport::beforeEvent(const std::vector<engine::NodeInfo>& nodes) {
  if (!HintGuide::hasHint(nodes)) return;
  const bool shown = HintGuide::shownHint(nodes) != nullptr;
  if (shown && !hintShown_) {
    ++showings_[sceneName_];
    int& deepest = deepestShowings_[sceneName_];
    deepest = std::max(deepest, ++showingsThisVisit_);
  }
  hintShown_ = shown;
}

void MonkeyReport::bath(const engine::Node& layer) {
  const auto* bath = dynamic_cast<const BathForKid*>(&layer);
  if (!bath) return;
  bathStep_ = std::max(bathStep_, bath->step);
  if (!bathFinishedThisVisit_ && bath->step == kBathSteps && bath->isScheduled("winVotay")) {
    bathFinishedThisVisit_ = true;
    ++bathsFinished_;
  }
}

// A turn counts once its three foods are on the table; the game is over when the celebration repeats.
void MonkeyReport::feeding(const engine::Node& layer) {
  const auto* feeding = dynamic_cast<const ChobeanScene*>(&layer);
  if (!feeding) return;
  feedingTurns_ = std::max(feedingTurns_, feeding->foodsUsed / kFoodsPerTurn);
  if (!feedingFinishedThisVisit_ && feeding->isScheduled("runbeVotayWIN")) {
    feedingFinishedThisVisit_ = true;
    ++feedingsFinished_;
  }
}

void MonkeyReport::dressing(const engine::Node& layer) {
  const auto* dressing = dynamic_cast<const ThaydoScene*>(&layer);
  if (!dressing) return;
  categoriesShown_.insert(dressing->category);
  // Each slot wears one category; a slot that shows more than the empty picture was dressed.
  const std::pair<const engine::Sprite*, int> slots[] = {
      {dressing->clothesSlot, 1}, {dressing->shoeSlot, 2},     {dressing->bowSlot, 3},
      {dressing->bagSlot, 4},     {dressing->braceletSlot, 5}, {dressing->necklaceSlot, 6}};
  for (const auto& [slot, category] : slots) {
    if (slot && slot->texturePath() != kEmptySlot) categoriesDressed_.insert(category);
  }
  const bool shown = dressing->captureLayer && dressing->captureLayer->isVisible();
  if (shown && !photoShown_) ++photosTaken_;
  photoShown_ = shown;
}

void MonkeyReport::photos(HeadlessGame& game) {
  const engine::RecordingHostBridge& host = game.host();
  for (; hostCallsSeen_ < host.made; ++hostCallsSeen_) {
    const engine::HostCall* call = host.call(hostCallsSeen_);
    if (call && call->method == kPhotoCall) ++photosHanded_;
  }
}

void MonkeyReport::alertSent(HeadlessGame& game, int id) {
  const engine::Scene* running = game.session().stage().runningScene();
  if (id == kPhotoSaved && photosSaved_ < photosHanded_ && running && running->getChildByTag(kPhotoLayerTag))
    ++photosSaved_;
}

void MonkeyReport::buttonPressed(const std::string& scene, int tag) { buttons_[scene].insert(tag); }

void MonkeyReport::write(std::ostream& out) const {
  out << "scenes entered:";
  for (const auto& [name, count] : entries_) out << ' ' << name << " " << count;
  out << "\nbath: furthest step " << bathStep_ << " of " << kBathSteps << ", finished " << bathsFinished_
      << " times\n";
  out << "feeding: furthest turn " << feedingTurns_ << " of " << kFeedingTurns << ", finished "
      << feedingsFinished_ << " times\n";
  out << "dressing: categories shown " << setText(categoriesShown_) << " of " << kWardrobeCategories
      << ", dressed " << setText(categoriesDressed_) << '\n';
  out << "hints shown (deepest visit / all):";
  if (showings_.empty()) out << " none";
  for (const auto& [name, count] : showings_)
    out << ' ' << name << " " << deepestShowings_.at(name) << "/" << count;
  out << "\nbuttons pressed by tag:";
  for (const auto& [name, tags] : buttons_) {
    out << ' ' << name << ' ' << setText(tags);
  }
  out << "\nphotos: " << photosTaken_ << " taken, " << photosHanded_ << " handed to the host, "
      << photosSaved_ << " saved\n";
}

}  // namespace runner
