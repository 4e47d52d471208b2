#pragma once

#include <memory>

#include "engine/node.h"

namespace engine {

class Event;

// A full-screen node that a scene is built of. Its content size is the design size.
class Layer : public Node {
 public:
  static std::unique_ptr<Layer> create();
  Layer();

  // Sends key presses and releases to the virtual handlers below.
  void setKeypadEnabled(bool enabled);
  bool isKeypadEnabled() const { return keypad_ != nullptr; }
  virtual void onKeyPressed(int keyCode, Event& event);
  virtual void onKeyReleased(int keyCode, Event& event);

 private:
  EventListener* keypad_ = nullptr;
};

// The root of a tree that the stage runs.
class Scene : public Node {
 public:
  static std::unique_ptr<Scene> create();
  Scene();
};

}  // namespace engine
