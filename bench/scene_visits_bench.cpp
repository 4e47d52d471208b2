#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <cstdint>
#include <filesystem>
#include <string>

#include "engine/sdl_renderer.h"
#include "headless_game.h"
#include "process_memory.h"
#include "script.h"

namespace {

namespace fs = std::filesystem;

constexpr double kMegabyte = 1024.0 * 1024.0;

// From the consent notice to the bath, then on to the feeding game.
constexpr char kToFeeding[] =
    "tap 400 40\nwait 4.5\ntap 170 130\nwait 3.2\ntap 610 360\nwait 6\ntap 760 35\nwait 5\n";
// Feeding, next: the dressing game, a photo and its view closed.
constexpr char kToDressing[] = "tap 760 35\nwait 5\ntap 760 35\nwait 1\ntap 680 428\nwait 0.5\n";
// Dressing, back: the feeding game.
constexpr char kBackToFeeding[] = "tap 40 35\nwait 5\n";

void play(runner::HeadlessGame& game, const char* script) {
  for (const runner::ScriptLine& line : runner::parseScript(script).lines) game.run(line.command);
}

// The process's memory over 40 game visits through the loading screen (the bath, then the feeding and
// the dressing game in turn, a photo each dressing visit): what it holds after the fifth and sixth
// visits and after the 39th and 40th (the same games), which should be no more, and how many pictures
// a visit decodes once every game has been seen.
void BM_SceneVisits(benchmark::State& state) {
  // As the runner does.
  runner::returnLargeBlocksWhenFreed();
  const engine::Size surface = state.range(0) == 1080 ? engine::Size{1920, 1080} : engine::Size{800, 480};
  double after[41] = {};
  std::uint64_t decodedAfter[41] = {};
  for (auto _ : state) {
    char pattern[] = "/tmp/tumble-visits-XXXXXX";
    const fs::path dir = mkdtemp(pattern);
    {
      runner::HeadlessGame game({TUMBLE_ASSETS, dir.string(), surface}, nullptr);
      if (!game.launch()) {
        state.SkipWithError("the game could not start");
        break;
      }
      play(game, kToFeeding);
      for (int visit = 3; visit <= 40; ++visit) {
        play(game, visit % 2 == 1 ? kToDressing : kBackToFeeding);
        after[visit] = static_cast<double>(runner::residentMemory().currentBytes) / kMegabyte;
        decodedAfter[visit] = engine::decodedPictureCount();
      }
    }
    std::error_code ignored;
    fs::remove_all(dir, ignored);
  }
  for (const int visit : {5, 6, 39, 40})
    state.counters["MB after visit " + std::to_string(visit)] = after[visit];
  // Once each game has been seen, a visit should find its pictures still prepared.
  state.counters["decodes per visit 6-40"] = static_cast<double>(decodedAfter[40] - decodedAfter[5]) / 35.0;
}

}  // namespace

BENCHMARK(BM_SceneVisits)->Arg(480)->Arg(1080)->Iterations(1)->Unit(benchmark::kSecond);
