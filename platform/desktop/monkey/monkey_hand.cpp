#include "monkey_hand.h"

#include <sstream>

#include "headless_game.h"
#include "monkey.h"
#include "script.h"

namespace runner {
namespace {

constexpr std::size_t kRemembered = 50;

}  // namespace

MonkeyHand::MonkeyHand(HeadlessGame& game, bool quitAllowed, int drawEvery, std::ostream& errors)
    : game_(game), errors_(errors), player_(game, quitAllowed, drawEvery) {}

bool MonkeyHand::open(const std::string& path, const std::string& heading) {
  script_.open(path, std::ios::binary | std::ios::trunc);
  if (!script_) return false;
  script_ << heading;
  return true;
}

void MonkeyHand::begin(std::string description) {
  current_ = std::move(description);
  script_ << "# " << current_ << '\n';
}

void MonkeyHand::play(const Command& command) {
  const std::string line = scriptLine(command);
  script_ << line << '\n';
  current_ += current_.back() == ':' ? " " : "; ";
  current_ += line;
  const HeadlessGame::Outcome outcome = player_.run(command);
  if (!outcome.ok) errors_ << "monkey: " << line << ": " << outcome.error << '\n';
}

void MonkeyHand::touch(CommandKind kind, engine::Vec2 at) {
  Command command;
  command.kind = kind;
  command.at = at;
  play(command);
}

void MonkeyHand::wait(double seconds) {
  Command command;
  command.seconds = seconds;
  play(command);
}

void MonkeyHand::frames(int count) {
  Command command;
  command.kind = CommandKind::Frames;
  command.count = count;
  play(command);
}

void MonkeyHand::end() {
  script_.flush();
  last_.push_back(current_);
  if (last_.size() > kRemembered) last_.pop_front();
}

bool MonkeyHand::stopped() const { return player_.invariants().broken() || game_.gameEnded(); }

std::string MonkeyHand::lastEvents() const {
  std::ostringstream text;
  text << "monkey: the last " << last_.size() << " events:\n";
  for (const std::string& line : last_) text << "  " << line << '\n';
  if (!current_.empty() && (last_.empty() || last_.back() != current_)) text << "  " << current_ << '\n';
  return text.str();
}

}  // namespace runner
