#include "monkey.h"

#include <algorithm>
#include <cstdio>
#include <sstream>

#include "engine/sdl_renderer.h"
#include "engine/stage.h"
#include "event_chooser.h"
#include "headless_game.h"
#include "monkey_hand.h"
#include "monkey_report.h"
#include "process_memory.h"
#include "script.h"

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

constexpr double kMegabyte = 1024.0 * 1024.0;

std::string format(const char* pattern, double a, double b = 0, double c = 0, double d = 0, double e = 0) {
  char text[160];
  std::snprintf(text, sizeof text, pattern, a, b, c, d, e);
  return text;
}

// A monkey run: events chosen and played until the count is reached, an invariant breaks or the game
// is quit, then the report of what was reached and what the memory did.
class Monkey {
 public:
  Monkey(HeadlessGame& game, const MonkeyOptions& options, std::ostream& errors)
      : game_(game),
        options_(options),
        errors_(errors),
        hand_(game, options.quitAllowed, options.drawEvery, errors),
        chooser_(game, options, hand_, report_) {
    hand_.player().setObserver([this] { report_.frame(game_); });
  }

  int run(std::ostream& out);
  std::string lastEvents() const;

 private:
  bool stopped() const { return hand_.stopped(); }
  const Invariants& invariants() const { return hand_.player().invariants(); }

  HeadlessGame& game_;
  const MonkeyOptions& options_;
  std::ostream& errors_;
  MonkeyHand hand_;
  MonkeyReport report_;
  EventChooser chooser_;
};

// The run whose last events a sanitizer report should end with; sanitizers call back without context.
Monkey* dyingRun = nullptr;

#if defined(TUMBLE_SANITIZED)
void onSanitizerDeath() {
  if (dyingRun) std::fputs(dyingRun->lastEvents().c_str(), stderr);
}
#endif

std::string Monkey::lastEvents() const {
  std::ostringstream text;
  text << "monkey: seed " << options_.seed << ", event " << chooser_.number() << " of " << options_.events
       << '\n'
       << hand_.lastEvents();
  return text.str();
}

int Monkey::run(std::ostream& out) {
  const std::string replay = "tumblenest --headless --seed " + std::to_string(options_.seed) +
                             " --check --script " + options_.scriptPath;
  std::ostringstream heading;
  heading << "# monkey: seed " << options_.seed << ", " << options_.events << " events, hint chance "
          << options_.hintChance << "\n# replay: " << replay << '\n';
  if (!hand_.open(options_.scriptPath, heading.str())) {
    errors_ << "monkey: cannot write the events to " << options_.scriptPath << '\n';
    return 2;
  }
  out << "monkey: seed " << options_.seed << ", " << options_.events << " events, written to "
      << options_.scriptPath << std::endl;
  dyingRun = this;
#if defined(TUMBLE_SANITIZED)
  __sanitizer_set_death_callback(onSanitizerDeath);
#endif
  // What the run holds once every scene has been built a few times; growth after it is what leaks.
  const int warmUp = std::max(1, options_.events / 4);
  std::uint64_t warmBytes = 0;
  while (chooser_.number() < options_.events && !stopped()) {
    chooser_.playNext();
    if (chooser_.number() == warmUp) warmBytes = residentMemory().currentBytes;
  }
  dyingRun = nullptr;
  const ResidentMemory memory = residentMemory();
  const double grownMb = warmBytes > 0 && memory.currentBytes > warmBytes
                             ? static_cast<double>(memory.currentBytes - warmBytes) / kMegabyte
                             : 0.0;

  const double seconds = game_.session().stage().time();
  if (invariants().broken()) {
    errors_ << "monkey: broken at event " << chooser_.number() << " of " << options_.events << " (seed "
            << options_.seed << ", " << format("%.2f", seconds)
            << " s of game time): " << invariants().failure() << '\n'
            << "monkey: replay: " << replay << '\n'
            << lastEvents();
    errors_.flush();
    game_.finish("monkey: invariant broken");
    return 1;
  }
  out << "monkey: " << chooser_.number() << " events, " << format("%.1f", seconds)
      << " s of game time, nothing broke" << (game_.gameEnded() ? " (the game was quit)" : "") << '\n';
  report_.write(out);
  out << "memory: peak " << format("%.1f", static_cast<double>(memory.peakBytes) / kMegabyte) << " MB, "
      << format("%.1f", static_cast<double>(warmBytes) / kMegabyte) << " MB after event " << warmUp << ", "
      << format("%.1f", static_cast<double>(memory.currentBytes) / kMegabyte) << " MB at the end\n";
  const engine::Stage& stage = game_.session().stage();
  out << describeTextures(stage.peakTextureBytes(), stage.textureBytes(), engine::decodedPictureCount());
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

int runMonkey(HeadlessGame& game, const MonkeyOptions& options, std::ostream& out, std::ostream& errors) {
  Monkey monkey(game, options, errors);
  return monkey.run(out);
}
}  // namespace runner
