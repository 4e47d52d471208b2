#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "engine/inspect.h"
#include "engine/types.h"

namespace engine {
class Node;
}

namespace runner {

// The scene trees on the stage (the running scene, then the one fading in), walked on demand.
std::vector<engine::NodeInfo> sceneNodes(const std::vector<const engine::Node*>& roots);

// The nodes that a PATH|TAG names: a whole number is a tag; anything else is a path or its last
// segments ("MenuItem[1]", "Menu/MenuItem", "HelpPlay").
std::vector<engine::NodeInfo> findNodes(const std::vector<engine::NodeInfo>& nodes,
                                        const std::string& target);

nlohmann::ordered_json nodeJson(const engine::NodeInfo& info);
nlohmann::ordered_json nodesJson(const std::vector<engine::NodeInfo>& nodes);

// The centre of the first named node's box, or nothing when no node matches.
std::optional<engine::Vec2> nodeCentre(const std::vector<engine::NodeInfo>& nodes, const std::string& target);

}  // namespace runner
