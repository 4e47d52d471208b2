#pragma once

#include <memory>

#include "engine/layer.h"

// The scene of a mini-game by its index: 1 bath, 2 feeding, 3 dressing.
std::unique_ptr<engine::Scene> createMiniGameScene(int index);
