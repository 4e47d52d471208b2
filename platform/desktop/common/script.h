#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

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
  TapNode
};

struct Command {
  CommandKind kind = CommandKind::Wait;
  double seconds = 0;  // wait, drag
  int count = 0;       // frames
  engine::Vec2 at;     // tap, down, move, up; drag's start
  engine::Vec2 to;     // drag's end
  int code = 0;        // key code, alert id
  int button = 0;      // alert button
  std::string file;    // shot
  std::string target;  // find, tap-node: PATH|TAG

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

// The command list for --help.
const char* scriptCommandHelp();

}  // namespace runner
