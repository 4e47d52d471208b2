#include "checked_player.h"

#include <ostream>

#include "engine/inspect.h"
#include "engine/layer.h"
#include "engine/stage.h"
#include "monkey.h"
#include "script.h"
#include "sparse_renderer.h"

namespace runner {
namespace {

// A checked script draws as sparsely as a monkey run; a plain --script draws every frame.
constexpr int kReplayDrawEvery = 600;

bool contains(const engine::Node& root, const engine::Node* wanted) {
  if (&root == wanted) return true;
  for (std::size_t i = 0; i < root.childCount(); ++i) {
    if (contains(*root.childAt(i), wanted)) return true;
  }
  return false;
}

const engine::Node* buttonAt(const engine::Node& root, engine::Vec2 at) {
  if (answers(root) && engine::worldBoundingBox(root).containsPoint(at)) return &root;
  for (std::size_t i = 0; i < root.childCount(); ++i) {
    if (const engine::Node* found = buttonAt(*root.childAt(i), at)) return found;
  }
  return nullptr;
}

}  // namespace

CheckedPlayer::CheckedPlayer(HeadlessGame& game, bool quitAllowed, int drawEvery)
    : game_(game), invariants_(game, quitAllowed) {
  engine::Stage& stage = game_.session().stage();
  if (engine::Renderer* renderer = game_.session().renderer()) {
    sparse_ = std::make_unique<SparseRenderer>(*renderer, stage, drawEvery);
    stage.setRenderer(sparse_.get());
  }
  game_.setFrameObserver([this] {
    invariants_.frame();
    if (observer_) observer_();
  });
}

CheckedPlayer::~CheckedPlayer() {
  game_.setFrameObserver({});
  if (sparse_) game_.session().stage().setRenderer(game_.session().renderer());
}

HeadlessGame::Outcome CheckedPlayer::run(const Command& command) {
  const bool begins = command.kind == CommandKind::Tap || command.kind == CommandKind::Down ||
                      command.kind == CommandKind::Drag || command.kind == CommandKind::TapNode;
  if (begins) invariants_.touchBegins();
  const engine::Node* button = nullptr;
  engine::Stage& stage = game_.session().stage();
  if (command.kind == CommandKind::Down && !stage.isInTransition() && stage.runningScene())
    button = buttonAt(*stage.runningScene(), command.at);
  HeadlessGame::Outcome outcome = game_.run(command);
  if (button && stage.runningScene() && contains(*stage.runningScene(), button) && !stage.isInTransition())
    invariants_.pressed(button);
  return outcome;
}

int runCheckedScript(HeadlessGame& game, const ParsedScript& script, const std::string& name,
                     bool quitAllowed, std::ostream& errors) {
  CheckedPlayer player(game, quitAllowed, kReplayDrawEvery);
  for (const ScriptLine& line : script.lines) {
    if (line.command.kind == CommandKind::Quit) break;
    const HeadlessGame::Outcome outcome = player.run(line.command);
    if (player.invariants().broken()) {
      errors << name << ": line " << line.number << ": broken: " << player.invariants().failure() << '\n';
      game.finish("invariant broken");
      return 1;
    }
    if (!outcome.ok) {
      errors << name << ": line " << line.number << ": " << commandName(line.command.kind) << ": "
             << outcome.error << '\n';
      game.finish("error");
      return 1;
    }
    if (game.gameEnded()) break;
  }
  game.finish(game.gameEnded() ? "game ended" : "script done");
  return 0;
}

}  // namespace runner
