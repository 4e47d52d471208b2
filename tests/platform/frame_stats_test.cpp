#include "frame_stats.h"

#include <gtest/gtest.h>

#include <vector>

#include "start_clock.h"

namespace {

TEST(FrameStats, PresentedIntervalsAreSummarisedAndTheLateOnesCounted) {
  const runner::IntervalSummary none = runner::summarizeIntervals({}, 17.7);
  EXPECT_EQ(none.count, 0);
  EXPECT_EQ(none.late, 0);

  // Out of order on purpose: the summary sorts; an interval equal to the limit is not late.
  std::vector<double> intervals(98, 16.6);
  intervals.insert(intervals.begin() + 10, 30.0);
  intervals.push_back(17.7);
  const runner::IntervalSummary s = runner::summarizeIntervals(intervals, 17.7);
  EXPECT_EQ(s.count, 100);
  EXPECT_DOUBLE_EQ(s.medianMs, 16.6);
  EXPECT_DOUBLE_EQ(s.p99Ms, 17.7);
  EXPECT_DOUBLE_EQ(s.maxMs, 30.0);
  EXPECT_EQ(s.late, 1);
}

TEST(FrameStats, TheProcessAgeIsARangeThatContainsTheTimeSinceTheProgramBegan) {
  runner::ProcessAge age;
  const bool fromKernel = runner::processAge(age);
  EXPECT_GT(age.atLeastMs, 0);
  EXPECT_LE(age.atLeastMs, age.atMostMs);
  if (fromKernel) {
    // The kernel's start is known to a clock tick; no tick is longer than a tenth of a second.
    EXPECT_LE(age.atMostMs - age.atLeastMs, 100);
  }
  runner::ProcessAge later;
  runner::processAge(later);
  EXPECT_GE(later.atMostMs, age.atMostMs);
  EXPECT_GE(later.atLeastMs, age.atLeastMs);
}

}  // namespace
