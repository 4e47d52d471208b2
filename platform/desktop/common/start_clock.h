#pragma once

namespace runner {

// How long ago this process started, in milliseconds of wall time. The kernel keeps the start to a
// clock tick (usually 10 ms) and rounds it down, so the true age lies between the two figures; the
// earliest code of the program also bounds it, which narrows the range when the tick is coarse.
struct ProcessAge {
  double atMostMs = 0;
  double atLeastMs = 0;
};

// False when the start time cannot be read (no /proc): the age is then measured from the program's
// own earliest code and both figures are that.
bool processAge(ProcessAge& age);

// "84.1 ms (at least 76.0)", for the runner's statistics.
const char* describeAge(const ProcessAge& age, char* buffer, unsigned size);

}  // namespace runner
