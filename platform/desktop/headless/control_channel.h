#pragma once

#include <istream>
#include <ostream>

namespace runner {

class HeadlessGame;

// Runs the commands of `in` as they arrive, each answered on `answers` with one JSON line
// {"reply": word, "ok": bool, "t", "frame", "scene"} or {"reply", "ok": false, "error"}, written after the
// trace lines the command caused. Blank and "#" lines get no answer. Ends at "quit", when the game ends,
// when the input closes or when nobody reads the answers any more; returns the exit status.
int runControl(HeadlessGame& game, std::istream& in, std::ostream& answers);

}  // namespace runner
