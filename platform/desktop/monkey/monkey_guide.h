#pragma once

#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/inspect.h"

namespace runner {

// Sprites a child could pick: shown, smaller than the room, centred on the screen, outside `hintPath`'s
// subtree (empty: no hint), menu items left out.
std::vector<const engine::NodeInfo*> pickableSprites(const std::vector<engine::NodeInfo>& nodes,
                                                     const std::string& hintPath = {});

// Plays what the hint asks for, from the tree alone: the hint is a node of a HelpPlay class whose child
// sprite shows the wanted item. The press goes to the sprite showing that picture; when none does, to
// the sprites nearest the bouncing pointer, one after another, until the game answers (the hint hides).
// If the pointer then stands somewhere else on the screen, the press was the start of a drag: the
// finger carries the item to the sprites nearest the pointer until one takes it. What answered is
// remembered for the rest of the run.
class HintGuide {
 public:
  struct Press {
    engine::Vec2 at;
    std::string key;        // the hint being answered
    std::string signature;  // the sprite pressed
    std::string picture;
    const engine::Node* pointer = nullptr;
  };

  // The hint shown now on a running layer, or null.
  static const engine::NodeInfo* shownHint(const std::vector<engine::NodeInfo>& nodes);
  // The hint shown now, also on a layer frozen under a dialog, or null.
  static const engine::NodeInfo* visibleHint(const std::vector<engine::NodeInfo>& nodes);
  // Whether a node of a hint class is in the tree at all (the game may be busy between requests).
  static bool hasHint(const std::vector<engine::NodeInfo>& nodes);

  std::optional<Press> plan(const std::vector<engine::NodeInfo>& nodes);
  void pressed(const Press& press, bool answered);

  struct Drop {
    engine::Vec2 at;
    std::string signature;
    std::string picture;
  };
  // After an answered press: where to carry it, or nothing when the press was a plain tap.
  std::optional<Drop> dropFor(const Press& press, const std::vector<engine::NodeInfo>& nodes);
  void dropped(const Press& press, const Drop& drop, bool answered);

 private:
  std::map<std::string, std::string> learnedTargets_;
  std::map<std::string, std::set<std::string>> failedTargets_;
  std::vector<std::string> learnedDrops_;  // pictures that took a carried item
  std::map<std::string, std::set<std::string>> failedDrops_;
};

}  // namespace runner
