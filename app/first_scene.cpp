#include "app/first_scene.h"

#include "scenes/policy_scene.h"

std::unique_ptr<engine::Scene> createFirstScene() { return PolicyScene::createScene(); }
