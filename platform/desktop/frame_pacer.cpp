#include "frame_pacer.h"

#include <algorithm>
#include <cmath>

namespace runner {

void FramePacer::wait(double frameStart, double interval) {
  const double now = now_();
  if (!(interval > 0)) {
    started_ = false;
    return;
  }
  interval = std::min(interval, kLongestInterval);
  double next = (started_ ? due_ : frameStart) + interval;
  // A frame more than a whole interval late starts a new schedule rather than a burst of catching up.
  if (now > next + interval) next = now;
  if (next > now && !yield_) {
    sleep_(next - now);
  } else if (next > now) {
    if (next - now > kSleepMargin) sleep_(next - now - kSleepMargin);
    while (now_() < next) yield_();
  }
  due_ = next;
  started_ = true;
}

double frameStep(double elapsed, double interval, double longestStep) {
  double longest = longestStep;
  if (interval > 0) {
    longest = std::max(longest, std::min(interval, FramePacer::kLongestInterval));
  }
  return std::clamp(elapsed, 0.0, longest);
}

}  // namespace runner
