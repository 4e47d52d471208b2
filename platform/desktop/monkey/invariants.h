#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <typeindex>
#include <unordered_map>

namespace engine {
class Node;
class Stage;
}  // namespace engine

namespace runner {

class HeadlessGame;

// What must hold in every frame of a monkey run or a checked script, whatever the game is doing. The
// first break is kept; later frames are not checked any more.
class Invariants {
 public:
  Invariants(HeadlessGame& game, bool quitAllowed);

  // After every frame.
  void frame();
  // A touch begins now (the "way out" check counts only while touches arrive).
  void touchBegins();
  // After the frame in which a touch began on `item`, a menu item that answered when it was aimed at.
  void pressed(const engine::Node* item);

  bool broken() const { return !failure_.empty(); }
  const std::string& failure() const { return failure_; }

 private:
  struct Counts {
    int sparkles = 0;
    int photoViews = 0;
    int dialogs = 0;
  };
  void count(const engine::Node& node, Counts& counts);
  void checkCounts();
  void checkLeak();
  void checkWayOut();
  void fail(std::string message);
  const std::string& classOf(const engine::Node& node);

  HeadlessGame& game_;
  bool quitAllowed_;
  std::string failure_;
  bool wasInTransition_ = false;
  std::size_t homeLevel_ = 0;  // live nodes when the home scene was first settled; 0 until then
  double stuckSince_ = -1;     // game time since when no button answers; -1 while one does
  int touchesWhileStuck_ = 0;
  std::unordered_map<std::type_index, std::string> classNames_;
};

// Whether a touch on this menu item would reach it now: shown, enabled, in an enabled menu on the stage,
// its centre in the design area.
bool answers(const engine::Node& node);

// Whether some node of the tree answers.
bool anyButtonAnswers(const engine::Node& root);

}  // namespace runner
