#include "window_loop.h"

#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <memory>

#include "app/game_app.h"
#include "app/host_shell.h"
#include "command_player.h"
#include "desktop_host.h"
#include "engine/audio.h"
#include "engine/event.h"
#include "engine/layer.h"
#include "engine/log.h"
#include "engine/platform/sdl_window_backend.h"
#include "engine/random.h"
#include "frame_pacer.h"
#include "frame_stats.h"
#include "game_session.h"
#include "host_overlay.h"
#include "process_memory.h"
#include "script_file.h"
#include "trace.h"
#include "traced_audio_engine.h"
#include "url_opener.h"
#include "user_folders.h"
#include "window_renderer.h"
#include "window_stats.h"

namespace runner {
namespace {

namespace fs = std::filesystem;

constexpr int kDefaultWidth = 800;
constexpr int kDefaultHeight = 480;
// A stall (a dragged window, a debugger) must not become one enormous game step.
constexpr double kLongestFrame = 0.1;
constexpr int kIdleWaitMs = 50;
constexpr int kMouseTouchId = 0;
constexpr int kFirstFingerId = 1;
// A scripted window plays from the seed a headless run starts with.
constexpr std::uint32_t kScriptSeed = 1;

double secondsNow() { return monotonicSeconds(); }

struct WindowDeleter {
  void operator()(SDL_Window* window) const { SDL_DestroyWindow(window); }
};

// Why the app is in the background; it is while any reason holds.
enum BackgroundReason : unsigned { kMinimised = 1u << 0, kInterstitial = 1u << 1, kFocusLost = 1u << 2 };

std::string preferenceFolder() {
  char* path = SDL_GetPrefPath("Tumblenest", "Tumblenest");
  if (!path) return {};
  std::string folder(path);
  SDL_free(path);
  return folder;
}

class WindowLoop {
 public:
  WindowLoop(SDL_Window* window, SDL_Renderer* renderer, const SessionSetup& setup,
             const std::string& pictures, Trace* trace, std::unique_ptr<GameApp> app);
  int run();
  // Plays the script's commands as a headless run does, on real frames, then closes.
  int play(const ParsedScript& script, const std::string& name);
  // Frame and start figures for --stats; null when they are not kept.
  void keepStats(WindowStats* stats) { stats_ = stats; }
  // Logged when the game starts, so that the trace has it too.
  void describeSurface(std::string text) { surfaceDescription_ = std::move(text); }
  double interval() const { return session_.stage().animationInterval(); }

 private:
  void handle(const SDL_Event& event);
  void handleWindowEvent(const SDL_WindowEvent& event);
  void mouse(engine::TouchPhase phase, int x, int y);
  void finger(engine::TouchPhase phase, const SDL_TouchFingerEvent& event);
  void post(engine::TouchPhase phase, engine::TouchPoint point);
  void setReason(BackgroundReason reason, bool holds);
  void applyBackground();
  void syncSurface();
  // Draws the frame, unpresented; false when nothing is drawn (in the background).
  bool drawFrame(double dt);
  bool start();
  void end();
  // One frame of a script: the game's clock steps `seconds`, the frame is drawn and kept in the drawing
  // buffer, where a shot reads it, until the next one starts; then it is shown on the frame schedule.
  void scriptFrame(double seconds);
  void presentScriptFrame();
  // A window position in pixels of the drawing surface (they differ on high-density screens).
  SDL_Point toSurface(float x, float y, bool normalised) const;
  float viewScale() const;

  std::unique_ptr<SDL_Window, WindowDeleter> window_;
  SDL_Renderer* sdl_;
  Trace* trace_;
  std::unique_ptr<GameApp> app_;  // until launch hands it to the session
  FramePacer pacer_ = systemFramePacer();
  WindowStats* stats_ = nullptr;
  std::string surfaceDescription_;
  TracedAudioEngine audio_;
  DesktopHost host_;
  GameSession session_;
  unsigned reasons_ = 0;
  bool inBackground_ = false;
  bool quit_ = false;
  const char* endReason_ = "window closed";
  bool mouseDown_ = false;
  bool mouseOnHost_ = false;
  std::map<SDL_FingerID, int> fingers_;
  int nextFinger_ = kFirstFingerId;
  int surfaceWidth_ = 0;
  int surfaceHeight_ = 0;
  // A script's frame drawn and not yet shown, and when its drawing started.
  bool scriptFramePending_ = false;
  double scriptFrameStart_ = 0;
  std::string scriptFrameScene_;
};

WindowLoop::WindowLoop(SDL_Window* window, SDL_Renderer* renderer, const SessionSetup& setup,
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
                secondsNow,
                [this](int id, int button) {
                  if (trace_) trace_->alert(id, button);
                  session_.stage().postToMainThread([id, button] { alertViewPressAtButton(id, button); });
                },
                [this](bool shown) { setReason(kInterstitial, shown); },
                openWithSystem,
            }),
      session_(
          setup,
          [renderer](const engine::View* view) { return engine::createSdlWindowRenderer(renderer, view); },
          trace) {
  if (trace_) host_.observer = [trace](const engine::HostCall& call) { trace->host(call); };
  session_.installServices(&audio_, &host_);
  // Real time: no frame waits for a capture being written.
  session_.stage().setCaptureDelivery(engine::Stage::CaptureDelivery::WhenWritten);
}

bool WindowLoop::start() {
  if (!surfaceDescription_.empty()) engine::log("%s", surfaceDescription_.c_str());
  pacer_.setPresentWaitsForDisplay(presentWaitsForDisplay(sdl_) ? refreshPeriod(window_.get()) : 0);
  syncSurface();
  if (!session_.launch(std::move(app_))) {
    std::fprintf(stderr, "tumblenest: the game could not start\n");
    return false;
  }
  if (stats_) stats_->start();
  return true;
}

int WindowLoop::run() {
  if (!start()) return 1;
  double last = secondsNow();
  while (!quit_) {
    const double start = secondsNow();
    SDL_Event event;
    if (inBackground_ && !host_.interstitialShown() && SDL_WaitEventTimeout(&event, kIdleWaitMs))
      handle(event);
    while (SDL_PollEvent(&event)) handle(event);
    host_.update();
    applyBackground();
    syncSurface();

    const double dt = frameStep(start - last, session_.stage().animationInterval(), kLongestFrame);
    last = start;
    const engine::Scene* scene = stats_ ? session_.stage().runningScene() : nullptr;
    const std::string sceneName = scene ? sceneClassName(*scene) : "none";
    // Paced by the interval the game chose at launch, as a device's frame loop is. A drawn frame waits
    // before it is presented, so that frames reach the screen on their deadlines however long each
    // one took to draw.
    const bool drawn = drawFrame(dt);
    if (drawn) {
      // SDL may hold the drawing commands until the present: they run before the wait, not after it.
      SDL_RenderFlush(sdl_);
      const double drawnAt = secondsNow();
      pacer_.wait(start, session_.stage().animationInterval());
      const double waited = secondsNow() - drawnAt;
      session_.renderer()->present();
      if (stats_) {
        const double end = secondsNow();
        stats_->frame(sceneName, (end - start - waited) * 1e3, session_.renderer()->lastFrameStats().drawCalls);
        stats_->presented(end);
      }
    } else if (stats_) {
      stats_->broken();
    }
    applyBackground();
    session_.flushTrace();
    if (session_.stage().isEnded()) {
      endReason_ = "game ended";
      quit_ = true;
    }
    if (!drawn) pacer_.wait(start, session_.stage().animationInterval());
  }
  end();
  return 0;
}

void WindowLoop::end() {
  if (trace_) {
    // With --stats the end event carries the frame table, as a headless run's does.
    const std::vector<SceneFrameStats> scenes = stats_ ? stats_->scenes() : std::vector<SceneFrameStats>{};
    trace_->end(endReason_, stats_ ? &scenes : nullptr);
  }
  session_.flushTrace();
}

int WindowLoop::play(const ParsedScript& script, const std::string& name) {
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

void WindowLoop::scriptFrame(double seconds) {
  presentScriptFrame();
  const double start = secondsNow();
  SDL_Event event;
  while (SDL_PollEvent(&event)) {
    // The script is the only input; closing the window stops it.
    if (event.type == SDL_QUIT) quit_ = true;
  }
  if (quit_) return;
  syncSurface();
  const engine::Scene* scene = stats_ ? session_.stage().runningScene() : nullptr;
  scriptFrameScene_ = scene ? sceneClassName(*scene) : "none";
  session_.stage().frame(seconds);
  SDL_RenderFlush(sdl_);
  session_.flushTrace();
  scriptFramePending_ = true;
  scriptFrameStart_ = start;
}

void WindowLoop::presentScriptFrame() {
  if (!scriptFramePending_) return;
  scriptFramePending_ = false;
  const double drawnAt = secondsNow();
  pacer_.wait(scriptFrameStart_, session_.stage().animationInterval());
  const double waited = secondsNow() - drawnAt;
  session_.renderer()->present();
  if (stats_) {
    const double end = secondsNow();
    stats_->frame(scriptFrameScene_, (end - scriptFrameStart_ - waited) * 1e3,
                  session_.renderer()->lastFrameStats().drawCalls);
    stats_->presented(end);
  }
}

bool WindowLoop::drawFrame(double dt) {
  engine::Stage& stage = session_.stage();
  const bool drawsGame = stage.isAnimating() && !stage.isEnded();
  if (drawsGame) {
    stage.frame(dt);
  } else if (host_.interstitialShown()) {
    SDL_RenderSetClipRect(sdl_, nullptr);
    SDL_SetRenderDrawColor(sdl_, 0, 0, 0, 255);
    SDL_RenderClear(sdl_);
  } else {
    // In the background nothing is drawn, as on a device.
    return false;
  }
  drawHostOverlay(sdl_, host_, surfaceWidth_, surfaceHeight_, viewScale());
  return true;
}

void WindowLoop::handle(const SDL_Event& event) {
  switch (event.type) {
    case SDL_QUIT:
      quit_ = true;
      break;
    case SDL_WINDOWEVENT:
      handleWindowEvent(event.window);
      break;
    case SDL_MOUSEBUTTONDOWN:
      if (event.button.button == SDL_BUTTON_LEFT && event.button.which != SDL_TOUCH_MOUSEID)
        mouse(engine::TouchPhase::Began, event.button.x, event.button.y);
      break;
    case SDL_MOUSEMOTION:
      if (mouseDown_ && event.motion.which != SDL_TOUCH_MOUSEID)
        mouse(engine::TouchPhase::Moved, event.motion.x, event.motion.y);
      break;
    case SDL_MOUSEBUTTONUP:
      if (event.button.button == SDL_BUTTON_LEFT && event.button.which != SDL_TOUCH_MOUSEID)
        mouse(engine::TouchPhase::Ended, event.button.x, event.button.y);
      break;
    case SDL_FINGERDOWN:
      finger(engine::TouchPhase::Began, event.tfinger);
      break;
    case SDL_FINGERMOTION:
      finger(engine::TouchPhase::Moved, event.tfinger);
      break;
    case SDL_FINGERUP:
      finger(engine::TouchPhase::Ended, event.tfinger);
      break;
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      const SDL_Keycode key = event.key.keysym.sym;
      if ((key != SDLK_ESCAPE && key != SDLK_AC_BACK) || event.key.repeat || inBackground_) break;
      if (event.type == SDL_KEYDOWN) {
        session_.stage().postKeyPressed(engine::kKeyBack);
      } else {
        if (trace_) trace_->key(engine::kKeyBack);
        session_.stage().postKeyReleased(engine::kKeyBack);
      }
      break;
    }
    default:
      break;
  }
}

void WindowLoop::handleWindowEvent(const SDL_WindowEvent& event) {
  switch (event.event) {
    case SDL_WINDOWEVENT_MINIMIZED:
    case SDL_WINDOWEVENT_HIDDEN:
      setReason(kMinimised, true);
      break;
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_SHOWN:
    case SDL_WINDOWEVENT_MAXIMIZED:
      setReason(kMinimised, false);
      break;
    // Losing the window to another one is going to the background, as on a device.
    case SDL_WINDOWEVENT_FOCUS_LOST:
      setReason(kFocusLost, true);
      break;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
      setReason(kFocusLost, false);
      break;
    case SDL_WINDOWEVENT_SIZE_CHANGED:
      syncSurface();
      break;
    default:
      break;
  }
}

void WindowLoop::mouse(engine::TouchPhase phase, int x, int y) {
  const SDL_Point at = toSurface(static_cast<float>(x), static_cast<float>(y), false);
  if (phase == engine::TouchPhase::Began) {
    if (inBackground_) return;
    if (hostTakesClick(host_)) {
      if (host_.noticeShown()) host_.closeNotice();
      mouseOnHost_ = true;
      return;
    }
    mouseDown_ = true;
  } else if (mouseOnHost_) {
    if (phase == engine::TouchPhase::Ended) mouseOnHost_ = false;
    return;
  } else if (!mouseDown_) {
    return;
  }
  if (phase == engine::TouchPhase::Ended) mouseDown_ = false;
  post(phase, {kMouseTouchId, session_.stage().view()->pixelsToDesign(
                                  {static_cast<float>(at.x), static_cast<float>(at.y)})});
}

void WindowLoop::finger(engine::TouchPhase phase, const SDL_TouchFingerEvent& event) {
  const SDL_Point at = toSurface(event.x, event.y, true);
  auto known = fingers_.find(event.fingerId);
  if (phase == engine::TouchPhase::Began) {
    if (inBackground_ || hostTakesClick(host_)) {
      if (host_.noticeShown()) host_.closeNotice();
      return;
    }
    known = fingers_.insert_or_assign(event.fingerId, nextFinger_++).first;
  }
  if (known == fingers_.end()) return;
  const int id = known->second;
  if (phase == engine::TouchPhase::Ended) fingers_.erase(known);
  post(phase,
       {id, session_.stage().view()->pixelsToDesign({static_cast<float>(at.x), static_cast<float>(at.y)})});
}

void WindowLoop::post(engine::TouchPhase phase, engine::TouchPoint point) {
  if (trace_) trace_->touch(phase, point);
  session_.stage().postTouches(phase, {point});
}

SDL_Point WindowLoop::toSurface(float x, float y, bool normalised) const {
  int windowWidth = 0;
  int windowHeight = 0;
  SDL_GetWindowSize(window_.get(), &windowWidth, &windowHeight);
  if (normalised) {
    x *= static_cast<float>(windowWidth);
    y *= static_cast<float>(windowHeight);
  }
  const float sx = windowWidth > 0 ? static_cast<float>(surfaceWidth_) / static_cast<float>(windowWidth) : 1;
  const float sy =
      windowHeight > 0 ? static_cast<float>(surfaceHeight_) / static_cast<float>(windowHeight) : 1;
  return {static_cast<int>(x * sx), static_cast<int>(y * sy)};
}

float WindowLoop::viewScale() const { return session_.stage().view()->scale(); }

void WindowLoop::setReason(BackgroundReason reason, bool holds) {
  reasons_ = holds ? reasons_ | reason : reasons_ & ~static_cast<unsigned>(reason);
}

// Applied between frames, so that a host call made by the game returns before the game is paused.
void WindowLoop::applyBackground() {
  const bool wanted = reasons_ != 0;
  if (wanted == inBackground_) return;
  inBackground_ = wanted;
  GameApp* app = session_.app();
  if (trace_) trace_->app(wanted ? "background" : "foreground");
  if (wanted) {
    // A touch held when the window went away is never finished by the user: the stage delivers it
    // as cancelled when the game stops its frames, and its release is not passed on.
    mouseDown_ = false;
    fingers_.clear();
    if (app) app->applicationDidEnterBackground();
  } else if (app) {
    app->applicationWillEnterForeground();
  }
}

void WindowLoop::syncSurface() {
  int width = 0;
  int height = 0;
  if (SDL_GetRendererOutputSize(sdl_, &width, &height) != 0 || width <= 0 || height <= 0) return;
  if (width == surfaceWidth_ && height == surfaceHeight_) return;
  surfaceWidth_ = width;
  surfaceHeight_ = height;
  session_.stage().view()->setFrameSize({static_cast<float>(width), static_cast<float>(height)});
  if (trace_) trace_->window(width, height);
}

// Starts SDL's video. The game takes no typed text, so the X input method SDL opens needs no compose
// table: without one, Xlib skips parsing the locale's table, about half of the video's start-up.
// The variable holds for the start only, so that programs the game opens (the browser) get the
// user's own; a table the user names is kept.
int startVideo(Uint32 flags) {
  const bool named = std::getenv("XCOMPOSEFILE") != nullptr;
  if (!named) setenv("XCOMPOSEFILE", "/dev/null", 1);
  const int status = SDL_InitSubSystem(flags);
  if (!named) unsetenv("XCOMPOSEFILE");
  return status;
}

}  // namespace

bool displayAvailable() {
  // Without an explicit driver, a display server must be named; SDL would otherwise try the console.
  const char* driver = std::getenv("SDL_VIDEODRIVER");
  const char* x11 = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  if (!(driver && *driver) && !(x11 && *x11) && !(wayland && *wayland)) return false;
  return displayOpens();
}

bool displayOpens() {
  if (startVideo(SDL_INIT_VIDEO) != 0) return false;
  const char* current = SDL_GetCurrentVideoDriver();
  const bool real = current && std::strcmp(current, "dummy") != 0 && std::strcmp(current, "offscreen") != 0;
  // A real display stays initialised for the window that opens on it next, rather than being
  // connected to a second time.
  if (!real) SDL_QuitSubSystem(SDL_INIT_VIDEO);
  return real;
}

int runWindow(const Options& options, const std::string& defaultAssets) {
  // A script with a bad line stops before anything opens.
  std::optional<ParsedScript> script;
  if (!options.script.empty()) {
    script = loadScriptFile(options.script);
    if (!script) return 2;
  }
  if (startVideo(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    std::fprintf(stderr, "tumblenest: cannot open a window: %s\n", SDL_GetError());
    return 1;
  }
  // Mouse and touch arrive separately; neither is made up from the other.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");

  // The game chooses its drawing surface's attributes before the window, and its GL context, exist.
  auto app = std::make_unique<GameApp>();
  app->initGLContextAttrs();
  engine::applyGLContextAttrs(engine::Application::glContextAttrs());

  const int width = options.size ? static_cast<int>(options.size->width) : kDefaultWidth;
  const int height = options.size ? static_cast<int>(options.size->height) : kDefaultHeight;
  SDL_Window* window = SDL_CreateWindow("Tumblenest", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                                        height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!window) {
    std::fprintf(stderr, "tumblenest: cannot open a window: %s\n", SDL_GetError());
    SDL_Quit();
    return 1;
  }
  std::string surface;
  SDL_Renderer* renderer = createWindowRenderer(window, surface);
  if (!renderer) {
    std::fprintf(stderr, "tumblenest: cannot draw into the window: %s\n", SDL_GetError());
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 1;
  }

  // A script plays from a fresh start, as headless: its own data folder unless one is named, photos
  // saved there too, and the headless seed.
  const bool scripted = !options.script.empty();
  ScratchFolder scratch;
  std::string data = options.data.empty() ? preferenceFolder() : absoluteFolder(options.data);
  if (scripted && options.data.empty())
    data = (scratch.path = makeTemporaryFolder("tumblenest-data-")).string();
  if (scripted && data.empty()) {
    std::fprintf(stderr, "tumblenest: cannot make a temporary data folder\n");
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 2;
  }
  std::string pictures =
      options.pictures.empty() && !scripted ? userPicturesFolder() : absoluteFolder(options.pictures);
  if (pictures.empty()) pictures = (fs::path(data) / "Pictures").string();
  if (options.seed) {
    engine::seedRandom(*options.seed);
  } else if (scripted) {
    engine::seedRandom(kScriptSeed);
  }

  std::ofstream traceFile;
  std::ostream* traceStream = nullptr;
  if (options.trace == "-") {
    traceStream = &std::cout;
  } else if (!options.trace.empty()) {
    traceFile.open(options.trace, std::ios::binary | std::ios::trunc);
    if (!traceFile) {
      std::fprintf(stderr, "tumblenest: cannot write the trace %s\n", options.trace.c_str());
      SDL_DestroyRenderer(renderer);
      SDL_DestroyWindow(window);
      SDL_Quit();
      return 2;
    }
    traceStream = &traceFile;
  }
  std::unique_ptr<Trace> trace = traceStream ? std::make_unique<Trace>(*traceStream) : nullptr;

  // SDL's audio is held open for the window's life: when the sound engine finds no device it lets the
  // audio go again, and SDL would stop its device watcher there, waiting out the watcher's sleep (up to
  // 100 ms of the start). A failure here is the engine's to report.
  SDL_InitSubSystem(SDL_INIT_AUDIO);
  int status = 0;
  {
    const std::string assets = options.assets.empty() ? defaultAssets : options.assets;
    const SessionSetup setup{assets, data, {static_cast<float>(width), static_cast<float>(height)}};
    WindowStats stats(secondsNow, processCpuMs);
    WindowLoop loop(window, renderer, setup, pictures, trace.get(), std::move(app));
    loop.describeSurface(surface);
    if (options.stats) loop.keepStats(&stats);
    status = scripted ? loop.play(*script, options.script) : loop.run();
    if (options.stats) {
      std::FILE* out = traceStream == &std::cout ? stderr : stdout;
      std::fputs(stats.report(loop.interval()).c_str(), out);
      std::fputs(describeMemory(residentMemory()).c_str(), out);
    }
  }
  SDL_Quit();
  return status;
}

}  // namespace runner
