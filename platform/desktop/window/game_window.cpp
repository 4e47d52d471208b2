#include "game_window.h"

#include <cstdio>

#include "app/game_app.h"
#include "app/host_shell.h"
#include "engine/audio.h"
#include "engine/log.h"
#include "engine/platform/sdl_window_backend.h"
#include "frame_pacer.h"
#include "trace.h"
#include "url_opener.h"
#include "window_stats.h"

namespace runner {
namespace {

// A stall (a dragged window, a debugger) must not become one enormous game step.
constexpr double kLongestFrame = 0.1;
constexpr int kIdleWaitMs = 50;

}  // namespace

GameWindow::GameWindow(SDL_Window* window, SDL_Renderer* renderer, const SessionSetup& setup,
                       const std::string& pictures, Trace* trace, std::unique_ptr<GameApp> app)
    : window_(window),
      sdl_(renderer),
      trace_(trace),
      app_(std::move(app)),
      audio_(engine::createMixerAudioEngine(setup.assets),
             [trace](const engine::AudioCall& call) {
               if (trace) trace->audio(call);
             }),
      host_(DesktopHostSettings{setup.data, pictures},
            DesktopHostHooks{
                monotonicSeconds,
                [this](int id, int button) {
                  if (trace_) trace_->alert(id, button);
                  session_.stage().postToMainThread([id, button] { alertViewPressAtButton(id, button); });
                },
                [this](bool shown) { background_.setReason(kInterstitial, shown); },
                openWithSystem,
            }),
      session_(
          setup,
          [renderer](const engine::View* view) { return engine::createSdlWindowRenderer(renderer, view); },
          trace),
      surface_(renderer, session_, trace),
      input_(window, surface_, session_, host_, trace),
      background_(session_, input_, trace),
      drawer_(renderer, session_, host_, surface_),
      presenter_(renderer, session_) {
  if (trace_) host_.observer = [trace](const engine::HostCall& call) { trace->host(call); };
  session_.installServices(&audio_, &host_);
  // Real time: no frame waits for a capture being written.
  session_.stage().setCaptureDelivery(engine::Stage::CaptureDelivery::WhenWritten);
}

bool GameWindow::start() {
  if (!surfaceDescription_.empty()) engine::log("%s", surfaceDescription_.c_str());
  presenter_.paceFor(window_.get());
  surface_.sync();
  if (!session_.launch(std::move(app_))) {
    std::fprintf(stderr, "tumblenest: the game could not start\n");
    return false;
  }
  if (WindowStats* stats = presenter_.stats()) stats->start();
  return true;
}

int GameWindow::run() {
  if (!start()) return 1;
  double last = monotonicSeconds();
  while (!quit_) {
    const double start = monotonicSeconds();
    SDL_Event event;
    if (background_.inBackground() && !host_.interstitialShown() && SDL_WaitEventTimeout(&event, kIdleWaitMs))
      handle(event);
    while (SDL_PollEvent(&event)) handle(event);
    host_.update();
    background_.apply();
    surface_.sync();

    const double dt = frameStep(start - last, session_.stage().animationInterval(), kLongestFrame);
    last = start;
    const std::string sceneName = presenter_.sceneName();
    // Paced by the interval the game chose at launch, as a device's frame loop is. A drawn frame waits
    // before it is presented, so that frames reach the screen on their deadlines however long each
    // one took to draw.
    const bool drawn = drawer_.draw(dt);
    if (drawn) {
      presenter_.flush();
      presenter_.present(start, sceneName);
    } else {
      presenter_.broken();
    }
    background_.apply();
    session_.flushTrace();
    if (session_.stage().isEnded()) {
      endReason_ = "game ended";
      quit_ = true;
    }
    if (!drawn) presenter_.wait(start);
  }
  end();
  return 0;
}

void GameWindow::end() {
  if (trace_) {
    // With --stats the end event carries the frame table, as a headless run's does.
    const WindowStats* stats = presenter_.stats();
    const std::vector<SceneFrameStats> scenes = stats ? stats->scenes() : std::vector<SceneFrameStats>{};
    trace_->end(endReason_, stats ? &scenes : nullptr);
  }
  session_.flushTrace();
}

void GameWindow::handle(const SDL_Event& event) {
  switch (event.type) {
    case SDL_QUIT:
      quit_ = true;
      break;
    case SDL_WINDOWEVENT:
      handleWindowEvent(event.window);
      break;
    default:
      input_.handle(event, background_.inBackground());
      break;
  }
}

void GameWindow::handleWindowEvent(const SDL_WindowEvent& event) {
  switch (event.event) {
    case SDL_WINDOWEVENT_MINIMIZED:
    case SDL_WINDOWEVENT_HIDDEN:
      background_.setReason(kMinimised, true);
      break;
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_SHOWN:
    case SDL_WINDOWEVENT_MAXIMIZED:
      background_.setReason(kMinimised, false);
      break;
    // Losing the window to another one is going to the background, as on a device.
    case SDL_WINDOWEVENT_FOCUS_LOST:
      background_.setReason(kFocusLost, true);
      break;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
      background_.setReason(kFocusLost, false);
      break;
    case SDL_WINDOWEVENT_SIZE_CHANGED:
      surface_.sync();
      break;
    default:
      break;
  }
}

}  // namespace runner
