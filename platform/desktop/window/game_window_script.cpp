#include <cstdio>
#include <iostream>

#include "command_player.h"
#include "game_window.h"
#include "trace.h"

namespace runner {

int GameWindow::play(const ParsedScript& script, const std::string& name) {
  // Frames as a headless run has them: a capture the game asks for is served in its frame, and the
  // host's placeholders neither cover the game nor pause it.
  session_.stage().setCaptureDelivery(engine::Stage::CaptureDelivery::InTheFrame);
  if (!start()) return 1;
  CommandPlayer player(session_, trace_, {}, [this](double seconds) { scriptFrame(seconds); });
  int status = 0;
  endReason_ = "script done";
  for (const ScriptLine& line : script.lines) {
    if (line.command.kind == CommandKind::Quit) {
      endReason_ = "quit";
      break;
    }
    const CommandPlayer::Outcome outcome = player.run(line.command);
    if (!outcome.ok) {
      std::fprintf(stderr, "%s: line %d: %s: %s\n", name.c_str(), line.number, commandName(line.command.kind),
                   outcome.error.c_str());
      endReason_ = "error";
      status = 1;
      break;
    }
    if (!outcome.nodes.is_null()) std::cout << nodesReply(session_, line.command, outcome.nodes) << std::endl;
    if (quit_) {
      endReason_ = "window closed";
      break;
    }
    if (player.gameEnded()) {
      endReason_ = "game ended";
      break;
    }
  }
  presentScriptFrame();
  end();
  return status;
}

void GameWindow::scriptFrame(double seconds) {
  presentScriptFrame();
  const double start = monotonicSeconds();
  SDL_Event event;
  while (SDL_PollEvent(&event)) {
    // The script is the only input; closing the window stops it.
    if (event.type == SDL_QUIT) quit_ = true;
  }
  if (quit_) return;
  surface_.sync();
  scriptFrameScene_ = presenter_.sceneName();
  session_.stage().frame(seconds);
  presenter_.flush();
  session_.flushTrace();
  scriptFramePending_ = true;
  scriptFrameStart_ = start;
}

void GameWindow::presentScriptFrame() {
  if (!scriptFramePending_) return;
  scriptFramePending_ = false;
  presenter_.present(scriptFrameStart_, scriptFrameScene_);
}

}  // namespace runner
