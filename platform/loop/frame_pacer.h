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

  // When presenting waits for the display's refresh (vsync), a game whose interval is the refresh's is
  // paced by the display alone. A slower game is paced by the schedule, whose waits end this long
  // before the deadline so that the present's own wait lands the frame on the refresh.
  static constexpr double kVsyncSlack = 0.002;
  // Frames that follow each other in less than this share of a refresh, this many times in a row, show
  // that the present does not wait after all (a driver claiming vsync without it, a hidden window):
  // the schedule paces from then on.
  static constexpr double kVsyncDoubt = 0.75;
  static constexpr int kVsyncDoubts = 10;

  FramePacer(Clock now, Sleep sleep, Yield yield = {})
      : now_(std::move(now)), sleep_(std::move(sleep)), yield_(std::move(yield)) {}

  // Called when a frame that started at `frameStart` is ready to be shown: waits until it is due,
  // `interval` seconds after the one before it. The first frame, and one after an interval that is not
  // a positive number, does not wait.
  void wait(double frameStart, double interval);
  // `refresh`: the display's refresh period in seconds when the present waits for it, else 0.
  void setPresentWaitsForDisplay(double refresh) { refresh_ = refresh; }
  bool presentWaitsForDisplay() const { return refresh_ > 0; }

 private:
  Clock now_;
  Sleep sleep_;
  Yield yield_;
  double due_ = 0;
  bool started_ = false;
  double refresh_ = 0;
  double lastStart_ = -1;
  int doubts_ = 0;
};

// The pacer a window uses on this system: on Linux an absolute sleep on the monotonic clock, which
// wakes within a few tens of microseconds of its deadline and needs no spinning; elsewhere whole
// milliseconds of SDL_Delay short of the deadline, then yields.
FramePacer systemFramePacer();
// The clock that pacer runs on, in seconds.
double monotonicSeconds();

// What the game may be told passed since the previous frame: the time that did pass, but no more than
// one interval or `longestStep`, whichever is longer, so that a stall does not become one huge step.
double frameStep(double elapsed, double interval, double longestStep);

}  // namespace runner
