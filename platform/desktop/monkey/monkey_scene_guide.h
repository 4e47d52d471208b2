#pragma once

#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/inspect.h"

namespace runner {

// Leads the monkey where the hint does not: through scenes without a hint, and out of a scene whose
// hinted game is over, towards the scene entered least often. It reads the tree alone and learns from
// what happens: which buttons leave their scene and where they lead, and which sprite a button that
// stays changes (the item a category button puts on the board), which it taps next.
class SceneGuide {
 public:
  struct Press {
    engine::Vec2 at;
    std::string button;  // the button's key; empty for a sprite tap
    int tag = -1;
  };
  // Draws a whole number from 0 to `count` - 1.
  using Pick = std::function<int(int count)>;
  // Buttons it must leave alone (the quit answers).
  using Forbidden = std::function<bool(const engine::NodeInfo&)>;

  // Before every event: the settled scene's name (empty during a transition) and the game time.
  void observe(const std::string& scene, double time, const std::vector<engine::NodeInfo>& nodes);

  // The scene has a hint and it has not shown for a while (also frozen under a dialog): its game is over.
  bool gameOver() const;
  // The scene has a hint and its game goes on (the hint may be away while the game answers).
  bool hintGameUnderWay() const { return hasHint_ && !gameOver(); }

  std::optional<Press> plan(const std::vector<engine::NodeInfo>& nodes, const Pick& pick,
                            const Forbidden& forbidden);
  // A button that stays in the scene, pressed or not before: what closes a dialog over a game.
  std::optional<Press> dismiss(const std::vector<engine::NodeInfo>& nodes, const Pick& pick,
                               const Forbidden& forbidden) const;
  // After a press was played: whether the scene was left, and the tree before and after it.
  void pressed(const Press& press, bool left, const std::vector<engine::NodeInfo>& before,
               const std::vector<engine::NodeInfo>& after);

  // Whether pressing this button left its scene before.
  bool leaves(const engine::NodeInfo& button) const;
  std::string keyOf(const engine::NodeInfo& button) const;

 private:
  std::string scene_;
  double time_ = 0;
  double visitStart_ = 0;
  double hintLastShown_ = -1;
  bool hasHint_ = false;
  std::map<std::string, int> entries_;
  std::map<std::string, std::string> leaving_;  // button key → where it led ("" until known)
  std::set<std::string> pressedThisVisit_;
  std::map<std::string, engine::Vec2> changedSprite_;  // per scene: where a staying press changed a picture
  bool tapChanged_ = false;
  std::string pendingLeave_;  // a leaving press whose destination is not known yet, and its scene
  std::string pendingOrigin_;
};

}  // namespace runner
