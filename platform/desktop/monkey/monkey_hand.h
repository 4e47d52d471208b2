#pragma once

#include <deque>
#include <fstream>
#include <ostream>
#include <string>

#include "checked_player.h"
#include "engine/types.h"
#include "script.h"

namespace runner {

class HeadlessGame;

// Delivers the monkey's events: each command goes through the checked player and into the script that
// plays the run again, and the events played last are kept to show what led to a break.
class MonkeyHand {
 public:
  MonkeyHand(HeadlessGame& game, bool quitAllowed, int drawEvery, std::ostream& errors);

  // Starts the script at `path` with `heading`; false when it cannot be written.
  bool open(const std::string& path, const std::string& heading);

  // An event begins: `description` ("event 12 (drag):") heads its commands, in the script as a comment.
  void begin(std::string description);
  void play(const Command& command);
  void touch(CommandKind kind, engine::Vec2 at);
  void wait(double seconds);
  void frames(int count);
  // The event is over: its commands reach the file, and it joins the last events.
  void end();

  // An invariant broke or the game ended: nothing more is played.
  bool stopped() const;
  CheckedPlayer& player() { return player_; }
  const CheckedPlayer& player() const { return player_; }

  // The last events, one a line, the one under way included.
  std::string lastEvents() const;

 private:
  HeadlessGame& game_;
  std::ostream& errors_;
  CheckedPlayer player_;
  std::ofstream script_;
  std::deque<std::string> last_;
  std::string current_;
};

}  // namespace runner
