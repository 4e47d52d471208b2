#include "frame_stats.h"

#include <time.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace runner {
namespace {

// The nearest-rank percentile of sorted times.
double percentile(const std::vector<double>& sorted, double fraction) {
  const auto rank = static_cast<std::size_t>(std::ceil(fraction * static_cast<double>(sorted.size())));
  return sorted[std::clamp<std::size_t>(rank, 1, sorted.size()) - 1];
}

double median(const std::vector<double>& sorted) {
  const std::size_t n = sorted.size();
  return n % 2 == 1 ? sorted[n / 2] : (sorted[n / 2 - 1] + sorted[n / 2]) / 2;
}

}  // namespace

void FrameStats::add(const std::string& scene, double milliseconds, int drawCalls) {
  auto found = std::find_if(scenes_.begin(), scenes_.end(), [&](const Scene& s) { return s.name == scene; });
  if (found == scenes_.end()) found = scenes_.insert(scenes_.end(), Scene{scene, {}, 0});
  found->times.push_back(milliseconds);
  found->drawCalls += drawCalls;
}

std::vector<SceneFrameStats> FrameStats::summary() const {
  std::vector<SceneFrameStats> out;
  for (const Scene& scene : scenes_) {
    std::vector<double> sorted = scene.times;
    std::sort(sorted.begin(), sorted.end());
    SceneFrameStats s;
    s.scene = scene.name;
    s.frames = static_cast<int>(sorted.size());
    s.medianMs = median(sorted);
    s.p99Ms = percentile(sorted, 0.99);
    s.maxMs = sorted.back();
    s.framesOver = static_cast<int>(sorted.end() - std::upper_bound(sorted.begin(), sorted.end(), kBudgetMs));
    s.drawCalls = scene.drawCalls;
    out.push_back(s);
  }
  return out;
}

std::string FrameStats::table() const {
  std::string text =
      "scene                    frames  median ms  p99 ms   max ms  over 16.7 ms  draw calls\n";
  char line[160];
  for (const SceneFrameStats& s : summary()) {
    std::snprintf(line, sizeof line, "%-24s %6d %10.3f %7.3f %8.3f %13d %11lld\n", s.scene.c_str(), s.frames,
                  s.medianMs, s.p99Ms, s.maxMs, s.framesOver, s.drawCalls);
    text += line;
  }
  return text;
}

IntervalSummary summarizeIntervals(std::vector<double> milliseconds, double lateAfterMs) {
  IntervalSummary s;
  if (milliseconds.empty()) return s;
  std::sort(milliseconds.begin(), milliseconds.end());
  s.count = static_cast<int>(milliseconds.size());
  s.medianMs = median(milliseconds);
  s.p99Ms = percentile(milliseconds, 0.99);
  s.maxMs = milliseconds.back();
  s.late = static_cast<int>(milliseconds.end() -
                            std::upper_bound(milliseconds.begin(), milliseconds.end(), lateAfterMs));
  return s;
}

double processCpuMs() {
  timespec now{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

double threadCpuMs() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

}  // namespace runner
