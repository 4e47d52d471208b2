#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "options.h"
#include "script.h"

namespace runner {

class HeadlessGame;

// The seed a headless run starts from when none is given.
inline constexpr std::uint32_t kHeadlessSeed = 1;

// What plays a launched headless game in place of a script or the control channel; returns the exit
// status. It ends the game with `HeadlessGame::finish`.
using HeadlessPlay = std::function<int(HeadlessGame& game)>;

// Runs the game headless as the options say: `play` when given, otherwise a script, the control channel,
// or, with neither, the demonstration. Returns the exit status: 0 done, 1 the run failed, 2 the script or
// a file was unusable.
// `start` is what the played script starts from when `play` plays one (its seed and settings); a
// script the options name is read for it here. --seed wins over a script's seed.
int runHeadless(const Options& options, const std::string& defaultAssets, const HeadlessPlay& play = {},
                const ScriptStart& start = {});

// Plays a parsed script; a command that fails stops the run with `name`, its line and the reason.
int runScript(HeadlessGame& game, const ParsedScript& script, const std::string& name);

}  // namespace runner
