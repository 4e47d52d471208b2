#pragma once

#include <cstdint>
#include <string>

namespace runner {

// The process's resident memory as the kernel counts it (/proc/self/status): what it holds now and the
// most it has held since it started. Both are 0 where the figures cannot be read.
struct ResidentMemory {
  std::uint64_t currentBytes = 0;
  std::uint64_t peakBytes = 0;
};

ResidentMemory residentMemory();
// Large blocks (decoded pictures, frames) are mapped from the system and given back when freed, so
// that what a scene releases leaves the process. Left alone, the C library raises that threshold after
// the first such block is freed and keeps later ones in its heap, where freed memory stays resident.
void returnLargeBlocksWhenFreed();
// One line for --stats: "peak memory 99.7 MB (at the end 80.1 MB)\n", or that it cannot be read.
std::string describeMemory(const ResidentMemory& memory);
// One line for --stats and the monkey's report on the pictures the stage held, which on a GPU renderer
// live in the GPU's memory, out of the resident figures: "textures held: peak 40.2 MB (at the end
// 31.0 MB), 152 pictures decoded\n".
std::string describeTextures(std::uint64_t peakBytes, std::uint64_t currentBytes, std::uint64_t decoded);

}  // namespace runner
