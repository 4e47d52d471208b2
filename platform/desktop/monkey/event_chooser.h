#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "engine/inspect.h"
#include "monkey_aim.h"
#include "monkey_guide.h"
#include "monkey_scene_guide.h"

namespace runner {

class HeadlessGame;
class MonkeyHand;
class MonkeyReport;
struct MonkeyOptions;

// Chooses the monkey's events from the tree the game shows, as a child would: now and then the host
// saving a photo handed to it, often what the hint asks for or what the scene guide suggests, otherwise
// a random touch, key or callback by the weights of its table. The hand plays each one.
class EventChooser {
 public:
  EventChooser(HeadlessGame& game, const MonkeyOptions& options, MonkeyHand& hand, MonkeyReport& report);

  // Chooses and plays the next event, and a few frames after it.
  void playNext();
  // The events chosen so far.
  int number() const { return number_; }

 private:
  void guidedEvent(const std::vector<engine::NodeInfo>& nodes);
  void hintEvent(const std::vector<engine::NodeInfo>& nodes);
  void awaitHint();
  void sceneGuideEvent(const std::vector<engine::NodeInfo>& nodes, bool dismiss = false);
  void randomEvent(const std::vector<engine::NodeInfo>& nodes);
  void pressButton(const std::vector<engine::NodeInfo>& nodes);
  std::vector<engine::NodeInfo> nodesNow() const;
  std::string heading(const char* what) const;

  HeadlessGame& game_;
  const MonkeyOptions& options_;
  MonkeyHand& hand_;
  MonkeyReport& report_;
  MonkeyAim aim_;
  HintGuide guide_;
  SceneGuide scenes_;
  int number_ = 0;
  std::size_t hostCallsSeen_ = 0;
  bool photoWaiting_ = false;
  std::string sceneName_;
};

}  // namespace runner
