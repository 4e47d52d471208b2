#pragma once

#include <memory>

#include "engine/layer.h"

// The scene the game opens with at launch.
std::unique_ptr<engine::Scene> createFirstScene();
