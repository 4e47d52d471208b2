#pragma once

#include <functional>
#include <utility>

namespace runner {

// Keeps a window's frames on the interval the game chose, as a device's display loop does: frames are
// due on a fixed schedule, so waits rounded to whole milliseconds do not add up to a slower game, and a
// frame that came late (a stall, a dragged window) starts a new schedule instead of a burst of frames.
class FramePacer {
 public:
  using Clock = std::function<double()>;      // seconds, only ever increasing
  using Sleep = std::function<void(double)>;  // blocks for about that many seconds
  using Yield = std::function<void()>;        // gives the processor away briefly

  // Intervals longer than this are shortened, so that the window still answers its events.
  static constexpr double kLongestInterval = 1.0;

  // With a yield, a wait sleeps until kSleepMargin short of the deadline (a sleep may end late, and
  // whole-millisecond sleeps end early) and yields from there until the deadline has come.
  static constexpr double kSleepMargin = 0.0015;

  FramePacer(Clock now, Sleep sleep, Yield yield = {})
      : now_(std::move(now)), sleep_(std::move(sleep)), yield_(std::move(yield)) {}

  // Called after a frame that started at `frameStart`: waits until the next one is due, `interval`
  // seconds after this one was. An interval that is not a positive number does not wait.
  void wait(double frameStart, double interval);

 private:
  Clock now_;
  Sleep sleep_;
  Yield yield_;
  double due_ = 0;
  bool started_ = false;
};

// What the game may be told passed since the previous frame: the time that did pass, but no more than
// one interval or `longestStep`, whichever is longer, so that a stall does not become one huge step.
double frameStep(double elapsed, double interval, double longestStep);

}  // namespace runner
