#include "window_background.h"

#include "app/game_app.h"
#include "game_session.h"
#include "script_recorder.h"
#include "trace.h"
#include "window_input.h"

namespace runner {

void WindowBackground::setReason(BackgroundReason reason, bool holds) {
  reasons_ = holds ? reasons_ | reason : reasons_ & ~static_cast<unsigned>(reason);
}

void WindowBackground::apply() {
  const bool wanted = reasons_ != 0;
  if (wanted == inBackground_) return;
  inBackground_ = wanted;
  GameApp* app = session_.app();
  if (trace_) trace_->app(wanted ? "background" : "foreground");
  if (recorder_) recorder_->background(session_.stage().frameCount(), wanted);
  if (wanted) {
    // A touch held when the window went away is never finished by the user: the stage delivers it
    // as cancelled when the game stops its frames, and its release is not passed on.
    input_.dropHeld();
    if (app) app->applicationDidEnterBackground();
  } else if (app) {
    app->applicationWillEnterForeground();
  }
}

}  // namespace runner
