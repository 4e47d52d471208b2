#pragma once

#include <cstdint>
#include <ostream>
#include <string>

namespace runner {

class HeadlessGame;
struct ParsedScript;

struct MonkeyOptions {
  int events = 0;
  std::uint32_t seed = 1;
  double hintChance = 0.5;   // how often a tap goes to what the hint asks for
  bool quitAllowed = false;  // whether the quit answers (the dialog's Yes, alert 11 button 2) may be played
  std::string scriptPath;    // where the played events are written as a script
  int drawEvery = 600;       // draw one frame in this many (and every frame a capture waits for)
  int growthLimitMb = 0;     // the most the resident memory may grow after the first quarter; 0: no limit
};

// Plays random input for `events` events, checking the invariants every frame. Returns 0 when nothing
// broke, 1 when something did (the seed, the event and the last 50 events are printed on `errors`).
// The report of what was reached goes to `out`.
int runMonkey(HeadlessGame& game, const MonkeyOptions& options, std::ostream& out, std::ostream& errors);

// Plays a script checking the same invariants; a break stops it with its line (a monkey run's replay).
int runCheckedScript(HeadlessGame& game, const ParsedScript& script, const std::string& name,
                     bool quitAllowed, std::ostream& errors);

}  // namespace runner
