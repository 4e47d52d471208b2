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
  loop_.setEndReason("script done");
  for (const ScriptLine& line : script.lines) {
    if (line.command.kind == CommandKind::Quit) {
      loop_.setEndReason("quit");
      break;
    }
    const CommandPlayer::Outcome outcome = player.run(line.command);
    if (!outcome.ok) {
      std::fprintf(stderr, "%s: line %d: %s: %s\n", name.c_str(), line.number, commandName(line.command.kind),
                   outcome.error.c_str());
      loop_.setEndReason("error");
      status = 1;
      break;
    }
    if (!outcome.nodes.is_null()) std::cout << nodesReply(session_, line.command, outcome.nodes) << std::endl;
    if (loop_.quitting()) {
      loop_.setEndReason("window closed");
      break;
    }
    if (player.gameEnded()) {
      loop_.setEndReason("game ended");
      break;
    }
  }
  presentScriptFrame();
  loop_.end();
  return status;
}

void GameWindow::scriptFrame(double seconds) {
  presentScriptFrame();
  const double start = monotonicSeconds();
  SDL_Event event;
  while (SDL_PollEvent(&event)) {
    // The script is the only input; closing the window stops it.
    if (event.type == SDL_QUIT) loop_.quit("window closed");
  }
  if (loop_.quitting()) return;
  loop_.deliverAnswers();
  loop_.surface().sync();
  scriptFrameScene_ = loop_.presenter().sceneName();
  session_.stage().frame(seconds);
  loop_.presenter().flush();
  session_.flushTrace();
  scriptFramePending_ = true;
  scriptFrameStart_ = start;
}

void GameWindow::presentScriptFrame() {
  if (!scriptFramePending_) return;
  scriptFramePending_ = false;
  loop_.presenter().present(scriptFrameStart_, scriptFrameScene_);
}

}  // namespace runner
