#include "games/common/planted_fault.h"

#ifdef TUMBLE_PLANTED_FAULTS

#include <cstdlib>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/event.h"
#include "engine/layer.h"
#include "engine/menu.h"

namespace planted {
namespace {

bool armed(std::string_view fault) {
  const char* chosen = std::getenv("TUMBLE_PLANTED_FAULT");
  return chosen && fault == chosen;
}

}  // namespace

void bathBuilt(engine::Layer& bath) {
  if (armed("leak")) {
    // Owned by nothing that the scenes free: the live node count grows by one with every bath.
    static std::vector<std::unique_ptr<engine::Node>> kept;
    kept.push_back(engine::Node::create());
  }
  if (armed("deaf-button")) {
    for (engine::Node* child : bath.children()) {
      if (!dynamic_cast<engine::Menu*>(child)) continue;
      for (const auto& listener : child->eventListeners()) listener->setEnabled(false);
    }
  }
}

}  // namespace planted

#endif
