#pragma once

#include <string>

#include "options.h"

namespace runner {

class HeadlessGame;
struct ParsedScript;

// Runs the game headless as the options say: a script, the control channel, or, with neither, the
// demonstration. Returns the exit status: 0 done, 1 the run failed, 2 the script or a file was unusable.
int runHeadless(const Options& options, const std::string& defaultAssets);

// Plays a parsed script; a command that fails stops the run with `name`, its line and the reason.
int runScript(HeadlessGame& game, const ParsedScript& script, const std::string& name);

}  // namespace runner
