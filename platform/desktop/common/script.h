#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/event.h"
#include "engine/types.h"

namespace runner {

// One step of a play script, in design coordinates and game seconds.
enum class CommandKind {
  Wait,
  Frames,
  Tap,
  Down,
  Move,
  Up,
  Drag,
  Key,
  Background,
  Foreground,
  Alert,
  Shot,
  Quit,
  Nodes,
  Find,
  TapNode,
  // What a recording holds besides: the run's seed and settings, read before the game starts, and input
  // as the window delivered it, each posted for the next frame without running one.
  Seed,
  Setting,
  Touch,
  KeyDown,
  KeyUp,
  Answer,
  LowMemory
};

struct Command {
  CommandKind kind = CommandKind::Wait;
  double seconds = 0;                                    // wait, drag
  int count = 0;                                         // frames
  engine::Vec2 at;                                       // tap, down, move, up; drag's start
  engine::Vec2 to;                                       // drag's end
  int code = 0;                                          // key code, alert id
  int button = 0;                                        // alert button
  std::string file;                                      // shot
  std::string target;                                    // find, tap-node: PATH|TAG
  std::uint32_t seed = 0;                                // seed
  std::string key;                                       // setting
  int value = 0;                                         // setting
  engine::TouchPhase phase = engine::TouchPhase::Began;  // touch
  int touchId = 0;                                       // touch

  bool operator==(const Command&) const = default;
};

// The command's word as a script writes it ("wait", "tap", ...).
const char* commandName(CommandKind kind);

// A line is a command, nothing (blank or a "#" comment), or a mistake explained in `error`.
struct ParsedLine {
  std::optional<Command> command;
  std::string error;
};
ParsedLine parseCommand(std::string_view line);

struct ScriptLine {
  int number = 0;  // 1-based line of the script
  Command command;
};

// A whole script, or the first bad line: "line 3: tap needs X Y, got 1 number".
struct ParsedScript {
  std::vector<ScriptLine> lines;
  std::string error;
};
ParsedScript parseScript(std::string_view text);

// What a script says the game starts from, read before the game starts: its seed line (the last one)
// and its setting lines, as a recording begins.
struct ScriptStart {
  std::optional<std::uint32_t> seed;
  std::vector<std::pair<std::string, int>> settings;
};
ScriptStart scriptStart(const ParsedScript& script);

// The script line that plays `command` again exactly (positions to the last bit of their floats).
std::string scriptLine(const Command& command);

// The command list for --help.
const char* scriptCommandHelp();

}  // namespace runner
