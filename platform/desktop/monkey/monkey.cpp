#include "monkey.h"

#include <algorithm>
#include <cstdio>
#include <deque>
#include <fstream>
#include <memory>
#include <random>
#include <sstream>

#include "engine/event.h"
#include "engine/layer.h"
#include "engine/menu.h"
#include "engine/stage.h"
#include "headless_game.h"
#include "invariants.h"
#include "monkey_guide.h"
#include "monkey_report.h"
#include "monkey_scene_guide.h"
#include "process_memory.h"
#include "scene_tree.h"
#include "script.h"
#include "sparse_renderer.h"

// gcc names the sanitizer it builds with by a macro; clang answers __has_feature.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define TUMBLE_SANITIZED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
#define TUMBLE_SANITIZED 1
#endif
#endif

#if defined(TUMBLE_SANITIZED)
#include <sanitizer/common_interface_defs.h>
#endif

namespace runner {
namespace {

enum class Kind {
  Sprite,
  Button,
  Anywhere,
  Drag,
  Hold,
  Back,
  OtherKey,
  Background,
  QuitAlert,
  PhotoAlert,
  Wait
};

struct KindRow {
  Kind kind;
  const char* name;
  int weight;
};

// The random events, when the hint does not lead; weights out of their sum.
// clang-format off
constexpr KindRow kKinds[] = {
//  kind                name                weight
  { Kind::Sprite,      "tap sprite",          28 },
  { Kind::Button,      "press button",         5 },
  { Kind::Anywhere,    "tap anywhere",        10 },
  { Kind::Drag,        "drag",                14 },
  { Kind::Hold,        "hold",                 6 },
  { Kind::Back,        "back key",             4 },
  { Kind::OtherKey,    "other key",            3 },
  { Kind::Background,  "background",           3 },
  { Kind::QuitAlert,   "quit question answer", 3 },
  { Kind::PhotoAlert,  "photo saved",          2 },
  { Kind::Wait,        "wait",                22 },
};
// clang-format on

// The quit answers, played only when asked for: the exit dialog's Yes and the host's quit question's Yes.
constexpr const char* kQuitButtonPicture = "dialogexit/bt_YES.png";
constexpr int kQuitAlert = 11;
constexpr int kQuitYes = 2;
constexpr int kPhotoSavedAlert = 101;
constexpr const char* kPhotoCall = "SaveScreen";
// How often the monkey plays the host and answers a photo handed to it at once.
constexpr double kHostAnswersPhoto = 0.8;
constexpr std::size_t kRemembered = 50;
constexpr int kDragSteps = 8;
constexpr engine::Size kDesign{800, 480};
// A checked script draws as sparsely as a monkey run; a plain --script draws every frame.
constexpr int kReplayDrawEvery = 600;
constexpr double kMegabyte = 1024.0 * 1024.0;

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

// Runs commands with the invariants watching: touches are counted, and a touch that begins on a
// button that answers must be taken by a button.
class CheckedPlayer {
 public:
  CheckedPlayer(HeadlessGame& game, bool quitAllowed, int drawEvery)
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
  ~CheckedPlayer() {
    game_.setFrameObserver({});
    if (sparse_) game_.session().stage().setRenderer(game_.session().renderer());
  }
  CheckedPlayer(const CheckedPlayer&) = delete;
  CheckedPlayer& operator=(const CheckedPlayer&) = delete;

  void setObserver(std::function<void()> observer) { observer_ = std::move(observer); }

  HeadlessGame::Outcome run(const Command& command) {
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

  const Invariants& invariants() const { return invariants_; }

 private:
  HeadlessGame& game_;
  Invariants invariants_;
  std::function<void()> observer_;
  std::unique_ptr<SparseRenderer> sparse_;
};

std::string format(const char* pattern, double a, double b = 0, double c = 0, double d = 0, double e = 0) {
  char text[160];
  std::snprintf(text, sizeof text, pattern, a, b, c, d, e);
  return text;
}

class Monkey;
// The run whose last events a sanitizer report should end with; sanitizers call back without context.
Monkey* dyingRun = nullptr;

class Monkey {
 public:
  Monkey(HeadlessGame& game, const MonkeyOptions& options, std::ostream& errors)
      : game_(game),
        options_(options),
        errors_(errors),
        rng_(options.seed),
        player_(game, options.quitAllowed, options.drawEvery) {
    player_.setObserver([this] { afterFrame(); });
  }

  int run(std::ostream& out);
  std::string lastEvents() const;

 private:
  void afterFrame();
  void event();
  void guidedEvent(const std::vector<engine::NodeInfo>& nodes);
  void hintEvent(const std::vector<engine::NodeInfo>& nodes);
  void awaitHint();
  void sceneGuideEvent(const std::vector<engine::NodeInfo>& nodes, bool dismiss = false);
  void randomEvent(const std::vector<engine::NodeInfo>& nodes);
  Kind pickKind();
  void play(const Command& command);
  bool stopped() const { return player_.invariants().broken() || game_.gameEnded(); }

  double uniform(double low, double high) { return std::uniform_real_distribution<double>(low, high)(rng_); }
  int between(int low, int high) { return std::uniform_int_distribution<int>(low, high)(rng_); }
  bool chance(double p) { return uniform(0, 1) < p; }
  engine::Vec2 inBox(const engine::Rect& box);
  engine::Vec2 anywhere() {
    return {static_cast<float>(uniform(-20, kDesign.width + 20)),
            static_cast<float>(uniform(-20, kDesign.height + 20))};
  }
  engine::Vec2 spritePoint(const std::vector<engine::NodeInfo>& nodes);
  bool onQuitButton(const std::vector<engine::NodeInfo>& nodes, engine::Vec2 at) const;
  bool isQuitAnswer(const engine::NodeInfo& info) const {
    return !options_.quitAllowed && info.picture == kQuitButtonPicture;
  }
  engine::Vec2 awayFromQuit(const std::vector<engine::NodeInfo>& nodes, engine::Vec2 at, bool sprite);

  static Command touchCommand(CommandKind kind, engine::Vec2 at) {
    Command command;
    command.kind = kind;
    command.at = at;
    return command;
  }
  void waitFor(double seconds) {
    Command command;
    command.seconds = seconds;
    play(command);
  }
  void frames(int count) {
    Command command;
    command.kind = CommandKind::Frames;
    command.count = count;
    play(command);
  }

  HeadlessGame& game_;
  const MonkeyOptions& options_;
  std::ostream& errors_;
  std::mt19937 rng_;
  CheckedPlayer player_;
  HintGuide guide_;
  SceneGuide scenes_;
  MonkeyReport report_;
  std::ofstream script_;
  std::deque<std::string> last_;
  std::string current_;
  int number_ = 0;
  std::size_t hostCallsSeen_ = 0;
  bool photoWaiting_ = false;
  std::string sceneName_;
};

#if defined(TUMBLE_SANITIZED)
void onSanitizerDeath() {
  if (dyingRun) std::fputs(dyingRun->lastEvents().c_str(), stderr);
}
#endif

engine::Vec2 Monkey::inBox(const engine::Rect& box) {
  const float x = static_cast<float>(uniform(box.minX(), box.maxX()));
  const float y = static_cast<float>(uniform(box.minY(), box.maxY()));
  return {std::clamp(x, 0.0f, kDesign.width), std::clamp(y, 0.0f, kDesign.height)};
}

engine::Vec2 Monkey::spritePoint(const std::vector<engine::NodeInfo>& nodes) {
  const std::vector<const engine::NodeInfo*> sprites = pickableSprites(nodes);
  if (sprites.empty()) return anywhere();
  return inBox(sprites[static_cast<std::size_t>(between(0, static_cast<int>(sprites.size()) - 1))]->box);
}

bool Monkey::onQuitButton(const std::vector<engine::NodeInfo>& nodes, engine::Vec2 at) const {
  if (options_.quitAllowed) return false;
  for (const engine::NodeInfo& info : nodes) {
    if (info.picture == kQuitButtonPicture && info.visibleOnScreen && info.box.containsPoint(at)) return true;
  }
  return false;
}

// A touch that would begin on a quit answer begins somewhere else, drawn again as it was first drawn.
engine::Vec2 Monkey::awayFromQuit(const std::vector<engine::NodeInfo>& nodes, engine::Vec2 at, bool sprite) {
  for (int tries = 0; onQuitButton(nodes, at) && tries < 20; ++tries)
    at = sprite ? spritePoint(nodes) : anywhere();
  return onQuitButton(nodes, at) ? engine::Vec2{-10, -10} : at;
}

void Monkey::afterFrame() { report_.frame(game_); }

void Monkey::play(const Command& command) {
  const std::string line = scriptLine(command);
  script_ << line << '\n';
  current_ += current_.back() == ':' ? " " : "; ";
  current_ += line;
  const HeadlessGame::Outcome outcome = player_.run(command);
  if (!outcome.ok) errors_ << "monkey: " << line << ": " << outcome.error << '\n';
}

Kind Monkey::pickKind() {
  int total = 0;
  for (const KindRow& row : kKinds) total += row.weight;
  int roll = between(0, total - 1);
  for (const KindRow& row : kKinds) {
    if (roll < row.weight) return row.kind;
    roll -= row.weight;
  }
  return Kind::Wait;
}

void Monkey::event() {
  ++number_;
  const engine::Stage& stage = game_.session().stage();
  const engine::Scene* running = stage.runningScene();
  sceneName_ = running ? running->name() : std::string();
  const std::vector<engine::NodeInfo> nodes = sceneNodes(game_.session().sceneRoots());
  report_.beforeEvent(nodes);
  scenes_.observe(stage.isInTransition() ? std::string() : sceneName_, stage.time(), nodes);

  const engine::RecordingHostBridge& host = game_.host();
  for (; hostCallsSeen_ < host.made; ++hostCallsSeen_) {
    const engine::HostCall* call = host.call(hostCallsSeen_);
    if (call && call->method == kPhotoCall) photoWaiting_ = true;
  }
  if (photoWaiting_ && chance(kHostAnswersPhoto)) {
    photoWaiting_ = false;
    current_ = "event " + std::to_string(number_) + " (host saves the photo):";
    Command alert;
    alert.kind = CommandKind::Alert;
    alert.code = kPhotoSavedAlert;
    script_ << "# " << current_ << '\n';
    play(alert);
    report_.alertSent(game_, kPhotoSavedAlert);
  } else if (chance(options_.hintChance)) {
    guidedEvent(nodes);
  } else {
    randomEvent(nodes);
  }
  if (!stopped()) {
    const int gap = between(0, 8);
    if (gap > 0) frames(gap);
  }
  script_.flush();
  last_.push_back(current_);
  if (last_.size() > kRemembered) last_.pop_front();
}

// What a child who plays along does: the hint's item while the hint shows, a moment's patience while
// the game answers, and elsewhere what the scene guide suggests.
void Monkey::guidedEvent(const std::vector<engine::NodeInfo>& nodes) {
  const std::string number = "event " + std::to_string(number_);
  if (HintGuide::shownHint(nodes)) {
    current_ = number + " (hint):";
    script_ << "# " << current_ << '\n';
    hintEvent(nodes);
  } else if (HintGuide::visibleHint(nodes)) {
    sceneGuideEvent(nodes, true);  // the game waits under a dialog
  } else if (scenes_.hintGameUnderWay()) {
    current_ = number + " (awaiting the hint):";
    script_ << "# " << current_ << '\n';
    awaitHint();
  } else {
    sceneGuideEvent(nodes);
  }
}

void Monkey::awaitHint() {
  constexpr double kStep = 0.25;
  constexpr int kSteps = 20;
  for (int i = 0; i < kSteps && !stopped(); ++i) {
    waitFor(kStep);
    if (HintGuide::shownHint(sceneNodes(game_.session().sceneRoots()))) return;
  }
}

void Monkey::sceneGuideEvent(const std::vector<engine::NodeInfo>& nodes, bool dismiss) {
  const engine::Stage& stage = game_.session().stage();
  const auto pick = [this](int count) { return between(0, count - 1); };
  const auto forbidden = [this](const engine::NodeInfo& info) { return isQuitAnswer(info); };
  std::optional<SceneGuide::Press> press;
  if (!stage.isInTransition())
    press = dismiss ? scenes_.dismiss(nodes, pick, forbidden) : scenes_.plan(nodes, pick, forbidden);
  if (!press || onQuitButton(nodes, press->at)) {
    randomEvent(nodes);
    return;
  }
  current_ = "event " + std::to_string(number_) +
             (press->button.empty() ? " (guide: changed sprite):" : " (guide: button):");
  script_ << "# " << current_ << '\n';
  if (!press->button.empty()) report_.buttonPressed(sceneName_, press->tag);
  const engine::Scene* before = stage.runningScene();
  play(touchCommand(CommandKind::Down, press->at));
  if (!stopped()) play(touchCommand(CommandKind::Up, press->at));
  if (!stopped()) frames(1);
  const bool left = stage.isInTransition() || stage.runningScene() != before;
  scenes_.pressed(*press, left, nodes, sceneNodes(game_.session().sceneRoots()));
}

void Monkey::hintEvent(const std::vector<engine::NodeInfo>& nodes) {
  const std::optional<HintGuide::Press> press =
      game_.session().stage().isInTransition() ? std::nullopt : guide_.plan(nodes);
  if (!press) {
    waitFor(0.5);  // the game is busy between two requests
    return;
  }
  play(touchCommand(CommandKind::Down, press->at));
  const std::vector<engine::NodeInfo> after = sceneNodes(game_.session().sceneRoots());
  const bool answered = HintGuide::shownHint(after) == nullptr;
  guide_.pressed(*press, answered);
  const std::optional<HintGuide::Drop> drop = answered ? guide_.dropFor(*press, after) : std::nullopt;
  if (!drop || stopped()) {
    if (!stopped()) play(touchCommand(CommandKind::Up, press->at));
    return;
  }
  for (int i = 1; i <= kDragSteps && !stopped(); ++i) {
    const float f = static_cast<float>(i) / kDragSteps;
    play(touchCommand(CommandKind::Move, press->at + (drop->at - press->at) * f));
  }
  if (stopped()) return;
  play(touchCommand(CommandKind::Up, drop->at));
  if (!stopped()) frames(1);
  guide_.dropped(*press, *drop, HintGuide::shownHint(sceneNodes(game_.session().sceneRoots())) == nullptr);
}

void Monkey::randomEvent(const std::vector<engine::NodeInfo>& nodes) {
  const Kind kind = pickKind();
  for (const KindRow& row : kKinds) {
    if (row.kind == kind) current_ = "event " + std::to_string(number_) + " (" + row.name + "):";
  }
  script_ << "# " << current_ << '\n';
  Command command;
  switch (kind) {
    case Kind::Sprite:
      play(touchCommand(CommandKind::Tap, awayFromQuit(nodes, spritePoint(nodes), true)));
      break;
    case Kind::Button: {
      // A child busy with a game leaves it now and then, not at every press.
      const bool stay = scenes_.hintGameUnderWay() && chance(options_.hintChance);
      std::vector<const engine::NodeInfo*> buttons;
      for (const engine::NodeInfo& info : nodes) {
        if (answers(*info.node) && !isQuitAnswer(info) && !(stay && scenes_.leaves(info)))
          buttons.push_back(&info);
      }
      if (buttons.empty()) {
        const bool sprite = stay;
        play(touchCommand(CommandKind::Tap,
                          awayFromQuit(nodes, sprite ? spritePoint(nodes) : anywhere(), sprite)));
        break;
      }
      const engine::NodeInfo& button =
          *buttons[static_cast<std::size_t>(between(0, static_cast<int>(buttons.size()) - 1))];
      const engine::Rect& box = button.box;
      const engine::Rect inner{{box.minX() + box.size.width * 0.2f, box.minY() + box.size.height * 0.2f},
                               {box.size.width * 0.6f, box.size.height * 0.6f}};
      const engine::Vec2 at = inBox(inner);
      report_.buttonPressed(sceneName_, button.tag);
      play(touchCommand(CommandKind::Down, at));
      if (!stopped()) play(touchCommand(CommandKind::Up, at));
      break;
    }
    case Kind::Anywhere:
      play(touchCommand(CommandKind::Tap, awayFromQuit(nodes, anywhere(), false)));
      break;
    case Kind::Drag:
      command.kind = CommandKind::Drag;
      command.at = awayFromQuit(nodes, spritePoint(nodes), true);
      if (chance(0.3)) command.at = awayFromQuit(nodes, anywhere(), false);
      command.to = chance(0.5) ? spritePoint(nodes) : anywhere();
      command.seconds = uniform(0.1, 0.8);
      play(command);
      break;
    case Kind::Hold: {
      const bool sprite = chance(0.7);
      const engine::Vec2 at = awayFromQuit(nodes, sprite ? spritePoint(nodes) : anywhere(), sprite);
      play(touchCommand(CommandKind::Down, at));
      if (!stopped()) waitFor(uniform(0.3, 3.0));
      if (!stopped()) play(touchCommand(CommandKind::Up, at));
      break;
    }
    case Kind::Back:
    case Kind::OtherKey:
      command.kind = CommandKind::Key;
      command.code = kind == Kind::Back ? engine::kKeyBack : between(0, 300);
      if (kind == Kind::OtherKey && command.code == engine::kKeyBack) ++command.code;
      play(command);
      break;
    case Kind::Background:
      command.kind = CommandKind::Background;
      play(command);
      waitFor(uniform(0, 1));
      command.kind = CommandKind::Foreground;
      play(command);
      break;
    case Kind::QuitAlert:
      command.kind = CommandKind::Alert;
      command.code = kQuitAlert;
      command.button = between(0, 3);
      if (!options_.quitAllowed && command.button == kQuitYes) command.button = 3;
      play(command);
      break;
    case Kind::PhotoAlert:
      command.kind = CommandKind::Alert;
      command.code = kPhotoSavedAlert;
      command.button = between(0, 1);
      play(command);
      report_.alertSent(game_, kPhotoSavedAlert);
      break;
    case Kind::Wait:
      waitFor(uniform(0.1, 3.0));
      break;
  }
}

std::string Monkey::lastEvents() const {
  std::ostringstream text;
  text << "monkey: seed " << options_.seed << ", event " << number_ << " of " << options_.events
       << "\nmonkey: the last " << last_.size() << " events:\n";
  for (const std::string& line : last_) text << "  " << line << '\n';
  if (!current_.empty() && (last_.empty() || last_.back() != current_)) text << "  " << current_ << '\n';
  return text.str();
}

int Monkey::run(std::ostream& out) {
  script_.open(options_.scriptPath, std::ios::binary | std::ios::trunc);
  if (!script_) {
    errors_ << "monkey: cannot write the events to " << options_.scriptPath << '\n';
    return 2;
  }
  const std::string replay = "tumblenest --headless --seed " + std::to_string(options_.seed) +
                             " --check --script " + options_.scriptPath;
  script_ << "# monkey: seed " << options_.seed << ", " << options_.events << " events, hint chance "
          << options_.hintChance << "\n# replay: " << replay << '\n';
  out << "monkey: seed " << options_.seed << ", " << options_.events << " events, written to "
      << options_.scriptPath << std::endl;
  dyingRun = this;
#if defined(TUMBLE_SANITIZED)
  __sanitizer_set_death_callback(onSanitizerDeath);
#endif
  // What the run holds once every scene has been built a few times; growth after it is what leaks.
  const int warmUp = std::max(1, options_.events / 4);
  std::uint64_t warmBytes = 0;
  while (number_ < options_.events && !stopped()) {
    event();
    if (number_ == warmUp) warmBytes = residentMemory().currentBytes;
  }
  dyingRun = nullptr;
  const ResidentMemory memory = residentMemory();
  const double grownMb = warmBytes > 0 && memory.currentBytes > warmBytes
                             ? static_cast<double>(memory.currentBytes - warmBytes) / kMegabyte
                             : 0.0;

  const double seconds = game_.session().stage().time();
  if (player_.invariants().broken()) {
    errors_ << "monkey: broken at event " << number_ << " of " << options_.events << " (seed "
            << options_.seed << ", " << format("%.2f", seconds)
            << " s of game time): " << player_.invariants().failure() << '\n'
            << "monkey: replay: " << replay << '\n'
            << lastEvents();
    errors_.flush();
    game_.finish("monkey: invariant broken");
    return 1;
  }
  out << "monkey: " << number_ << " events, " << format("%.1f", seconds) << " s of game time, nothing broke"
      << (game_.gameEnded() ? " (the game was quit)" : "") << '\n';
  report_.write(out);
  out << "memory: peak " << format("%.1f", static_cast<double>(memory.peakBytes) / kMegabyte) << " MB, "
      << format("%.1f", static_cast<double>(warmBytes) / kMegabyte) << " MB after event " << warmUp << ", "
      << format("%.1f", static_cast<double>(memory.currentBytes) / kMegabyte) << " MB at the end\n";
  if (options_.growthLimitMb > 0 && grownMb > options_.growthLimitMb) {
    errors_ << "monkey: broken: the resident memory grew by " << format("%.1f", grownMb) << " MB after event "
            << warmUp << ", more than " << options_.growthLimitMb << " MB (seed " << options_.seed << ")\n"
            << "monkey: replay: " << replay << '\n';
    game_.finish("monkey: memory grew");
    return 1;
  }
  game_.finish("monkey done");
  return 0;
}

}  // namespace

std::string scriptLine(const Command& command) {
  const std::string name = commandName(command.kind);
  switch (command.kind) {
    case CommandKind::Wait:
      return format("wait %.17g", command.seconds);
    case CommandKind::Frames:
      return "frames " + std::to_string(command.count);
    case CommandKind::Tap:
    case CommandKind::Down:
    case CommandKind::Move:
    case CommandKind::Up:
      return name + format(" %.9g %.9g", command.at.x, command.at.y);
    case CommandKind::Drag:
      return format("drag %.9g %.9g %.9g %.9g %.17g", command.at.x, command.at.y, command.to.x, command.to.y,
                    command.seconds);
    case CommandKind::Key:
      return "key " + std::to_string(command.code);
    case CommandKind::Alert:
      return "alert " + std::to_string(command.code) + " " + std::to_string(command.button);
    case CommandKind::Shot:
      return "shot " + command.file;
    case CommandKind::Find:
    case CommandKind::TapNode:
      return name + " " + command.target;
    case CommandKind::Background:
    case CommandKind::Foreground:
    case CommandKind::Quit:
    case CommandKind::Nodes:
      return name;
  }
  return name;
}

int runMonkey(HeadlessGame& game, const MonkeyOptions& options, std::ostream& out, std::ostream& errors) {
  Monkey monkey(game, options, errors);
  return monkey.run(out);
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
