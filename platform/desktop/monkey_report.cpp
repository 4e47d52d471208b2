#include "monkey_report.h"

#include "engine/stage.h"
#include "games/bath/bath_for_kid.h"
#include "headless_game.h"
#include "monkey_guide.h"
#include "scene_tree.h"

namespace runner {
namespace {

constexpr const char* kPhotoCall = "SaveScreen";
constexpr int kPhotoLayerTag = 1011;
constexpr int kPhotoSaved = 101;
constexpr int kBathSteps = 7;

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
  if (const engine::Node* layer = firstLayer(*running)) bath(*layer);
  photos(game);
}

void MonkeyReport::scene(const std::string& name) {
  sceneName_ = name;
  ++entries_[name];
  hintShown_ = false;
  showingsThisVisit_ = 0;
  bathFinishedThisVisit_ = false;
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

void MonkeyReport::photos(HeadlessGame& game) {
  const auto& calls = game.host().calls;
  for (; hostCallsSeen_ < calls.size(); ++hostCallsSeen_) {
    if (calls[hostCallsSeen_].method == kPhotoCall) ++photosTaken_;
  }
}

void MonkeyReport::alertSent(HeadlessGame& game, int id) {
  const engine::Scene* running = game.session().stage().runningScene();
  if (id == kPhotoSaved && photosSaved_ < photosTaken_ && running && running->getChildByTag(kPhotoLayerTag))
    ++photosSaved_;
}

void MonkeyReport::buttonPressed(const std::string& scene, int tag) { buttons_[scene].insert(tag); }

void MonkeyReport::write(std::ostream& out) const {
  out << "scenes entered:";
  for (const auto& [name, count] : entries_) out << ' ' << name << " " << count;
  out << "\nbath: furthest step " << bathStep_ << " of " << kBathSteps << ", finished " << bathsFinished_
      << " times\n";
  out << "hints shown (deepest visit / all):";
  if (showings_.empty()) out << " none";
  for (const auto& [name, count] : showings_)
    out << ' ' << name << " " << deepestShowings_.at(name) << "/" << count;
  out << "\nbuttons pressed by tag:";
  for (const auto& [name, tags] : buttons_) {
    out << ' ' << name << " {";
    const char* comma = "";
    for (int tag : tags) out << comma << tag, comma = ",";
    out << '}';
  }
  out << "\nphotos: " << photosTaken_ << " handed to the host, " << photosSaved_ << " saved\n";
}

}  // namespace runner
