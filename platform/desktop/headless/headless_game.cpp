#include "headless_game.h"

#include "app/game_app.h"
#include "engine/layer.h"
#include "trace.h"

namespace runner {
namespace {

// The trace has every sound and host call as it was made; a run keeps only the latest for its own
// checks, so that a long run does not grow with them.
constexpr std::size_t kCallsKept = 1024;

}  // namespace

HeadlessGame::HeadlessGame(const SessionSetup& setup, Trace* trace, std::string shotFolder)
    : audio_([this] { return session_.stage().time(); }),
      trace_(trace),
      session_(
          setup,
          [&setup](const engine::View* view) { return engine::createHeadlessRenderer(setup.surface, view); },
          trace),
      player_(session_, trace, std::move(shotFolder), [this](double seconds) { frame(seconds); }) {
  if (trace_) {
    audio_.setObserver([trace](const engine::AudioCall& call) { trace->audio(call); });
    host_.observer = [trace](const engine::HostCall& call) { trace->host(call); };
  }
  // Nothing is heard headless, so a sound missing from the assets would otherwise pass unnoticed.
  audio_.checkFilesIn(session_.stage().sharedAssets());
  keepLatestCalls(kCallsKept);
  session_.installServices(&audio_, &host_);
}

bool HeadlessGame::launch() { return session_.launch(); }

void HeadlessGame::frame(double seconds) {
  engine::Stage& stage = session_.stage();
  if (!measuring_) {
    stage.frame(seconds);
    session_.flushTrace();
    if (frameObserver_) frameObserver_();
    return;
  }
  const engine::Scene* scene = stage.runningScene();
  const std::string name = scene ? sceneClassName(*scene) : "none";
  const double start = threadCpuMs();
  stage.frame(seconds);
  const double spent = threadCpuMs() - start;
  if (!firstFrameDone_) {
    processAge(firstFrame_);
    firstFrameDone_ = true;
  }
  const engine::SdlRenderer* renderer = session_.renderer();
  stats_.add(name, spent, renderer ? renderer->lastFrameStats().drawCalls : 0);
  session_.flushTrace();
  if (frameObserver_) frameObserver_();
}

void HeadlessGame::finish(std::string_view reason) {
  if (trace_) {
    const std::vector<SceneFrameStats> stats = stats_.summary();
    trace_->end(reason, measuring_ ? &stats : nullptr);
  }
  session_.flushTrace();
}

}  // namespace runner
