#pragma once

#include <string>

#include "options.h"

namespace runner {

// True when SDL can open a real window here (not its dummy or offscreen driver). SDL video is then left
// initialised for runWindow, which is the only thing to call next.
bool displayAvailable();
// The same, but SDL is asked even when no display is named: what --window opens on, if anything.
bool displayOpens();

// Plays the game in a resizable window until it is closed or the game ends; returns the exit status.
int runWindow(const Options& options, const std::string& defaultAssets);

}  // namespace runner
