#pragma once

#include <cstddef>
#include <map>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "engine/inspect.h"

namespace engine {
class Node;
}

namespace runner {

class HeadlessGame;

// What a monkey run reached: the scenes entered, how far each game went, the photos taken. Read from
// the tree and the host calls after every frame.
class MonkeyReport {
 public:
  void frame(HeadlessGame& game);
  // Before every event, with the tree the monkey reads anyway: counts the hint's showings.
  void beforeEvent(const std::vector<engine::NodeInfo>& nodes);
  // A button of the running scene was pressed (the dressing categories are buttons).
  void buttonPressed(const std::string& scene, int tag);
  // The host's callback was played; 101 after a photo was handed to the host saves it.
  void alertSent(HeadlessGame& game, int id);
  void write(std::ostream& out) const;

  bool bathFinished() const { return bathsFinished_ > 0; }
  bool feedingFinished() const { return feedingsFinished_ > 0; }
  int photosSaved() const { return photosSaved_; }

 private:
  void scene(const std::string& name);
  void bath(const engine::Node& layer);
  void feeding(const engine::Node& layer);
  void dressing(const engine::Node& layer);
  void photos(HeadlessGame& game);

  const engine::Node* runningScene_ = nullptr;
  std::string sceneName_;
  std::map<std::string, int> entries_;
  // Per scene with a hint: showings in the deepest visit and in all.
  bool hintShown_ = false;
  int showingsThisVisit_ = 0;
  std::map<std::string, int> deepestShowings_;
  std::map<std::string, int> showings_;
  int bathStep_ = 0;
  int bathsFinished_ = 0;
  bool bathFinishedThisVisit_ = false;
  int feedingTurns_ = 0;
  int feedingsFinished_ = 0;
  bool feedingFinishedThisVisit_ = false;
  std::set<int> categoriesShown_;
  std::set<int> categoriesDressed_;
  bool photoShown_ = false;
  std::map<std::string, std::set<int>> buttons_;
  std::size_t hostCallsSeen_ = 0;
  int photosTaken_ = 0;
  int photosHanded_ = 0;
  int photosSaved_ = 0;
};

}  // namespace runner
