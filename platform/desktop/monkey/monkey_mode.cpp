#include "monkey_mode.h"

#include <iostream>
#include <optional>

#include "headless_loop.h"
#include "monkey.h"
#include "script.h"
#include "script_file.h"

namespace runner {
namespace {

MonkeyOptions monkeyOptions(const Options& options) {
  MonkeyOptions monkey;
  monkey.events = options.monkey;
  monkey.seed = options.seed.value_or(kHeadlessSeed);
  monkey.hintChance = options.monkeyHint;
  monkey.quitAllowed = options.monkeyQuit;
  monkey.growthLimitMb = options.monkeyGrowthMb;
  monkey.scriptPath = options.monkeyScript.empty() ? "monkey-" + std::to_string(monkey.seed) + ".script"
                                                   : options.monkeyScript;
  return monkey;
}

}  // namespace

bool monkeyModeAsked(const Options& options) {
  return options.monkey > 0 || (options.check && options.mode != Mode::Window);
}

int runMonkeyMode(const Options& options, const std::string& defaultAssets) {
  if (options.monkey > 0) {
    const MonkeyOptions monkey = monkeyOptions(options);
    return runHeadless(options, defaultAssets, [&monkey](HeadlessGame& game) {
      return runMonkey(game, monkey, std::cout, std::cerr);
    });
  }
  // A script with a bad line stops before the game starts.
  const std::optional<ParsedScript> script = loadScriptFile(options.script);
  if (!script) return 2;
  return runHeadless(
      options, defaultAssets,
      [&](HeadlessGame& game) {
        return runCheckedScript(game, *script, options.script, options.monkeyQuit, std::cerr);
      },
      scriptStart(*script));
}

}  // namespace runner
