#pragma once

#include <string>

#include "options.h"

namespace runner {

// True when the options ask for the monkey's checks: --monkey N, or --check with a headless --script.
bool monkeyModeAsked(const Options& options);

// Runs the game headless with the monkey: N random events, or the script with the monkey's checks after
// every frame (a monkey run's replay). Returns the exit status as `runHeadless` does.
int runMonkeyMode(const Options& options, const std::string& defaultAssets);

}  // namespace runner
