#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/store.h"

namespace {

// The store must sit on the disk the game writes to, not on a memory file system: TUMBLE_BENCH_DIR picks it.
std::filesystem::path benchDirectory() {
  const char* chosen = std::getenv("TUMBLE_BENCH_DIR");
  const std::filesystem::path base = chosen != nullptr ? chosen : std::filesystem::temp_directory_path();
  return base / ("tumble-store-bench-" + std::to_string(getpid()));
}

// One write as the game makes it: set a value, then flush it to the disk.
void flushedWrite(benchmark::State& state, engine::StoreDurability durability) {
  const std::filesystem::path directory = benchDirectory();
  std::filesystem::remove_all(directory);
  {
    engine::KeyValueStore store(directory.string(), {.durability = durability});
    int value = 0;
    for (auto _ : state) {
      store.setInt("level", ++value);
      store.flush();
    }
  }
  std::filesystem::remove_all(directory);
}

void BM_FlushedWriteSurvivesKill(benchmark::State& state) {
  flushedWrite(state, engine::StoreDurability::SurvivesKill);
}
void BM_FlushedWriteSurvivesPowerCut(benchmark::State& state) {
  flushedWrite(state, engine::StoreDurability::SurvivesPowerCut);
}

BENCHMARK(BM_FlushedWriteSurvivesKill)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FlushedWriteSurvivesPowerCut)->Unit(benchmark::kMicrosecond);

}  // namespace
