#include "process_memory.h"

#include <cstdio>
#include <cstring>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace runner {

ResidentMemory residentMemory() {
  ResidentMemory memory;
  std::FILE* file = std::fopen("/proc/self/status", "r");
  if (!file) return memory;
  char line[256];
  while (std::fgets(line, sizeof line, file)) {
    unsigned long long kib = 0;
    if (std::sscanf(line, "VmRSS: %llu kB", &kib) == 1) memory.currentBytes = kib * 1024;
    if (std::sscanf(line, "VmHWM: %llu kB", &kib) == 1) memory.peakBytes = kib * 1024;
  }
  std::fclose(file);
  return memory;
}

void returnLargeBlocksWhenFreed() {
#if defined(__GLIBC__)
  // The C library's own starting threshold, now fixed.
  constexpr int kLargeBlock = 128 * 1024;
  mallopt(M_MMAP_THRESHOLD, kLargeBlock);
#endif
}

std::string describeMemory(const ResidentMemory& memory) {
  if (memory.peakBytes == 0) return "peak memory unknown (the kernel's figures cannot be read)\n";
  constexpr double kMegabyte = 1024.0 * 1024.0;
  char line[96];
  std::snprintf(line, sizeof line, "peak memory %.1f MB (at the end %.1f MB)\n",
                static_cast<double>(memory.peakBytes) / kMegabyte,
                static_cast<double>(memory.currentBytes) / kMegabyte);
  return line;
}

std::string describeTextures(std::uint64_t peakBytes, std::uint64_t currentBytes, std::uint64_t decoded) {
  constexpr double kMegabyte = 1024.0 * 1024.0;
  char line[128];
  std::snprintf(line, sizeof line,
                "textures held: peak %.1f MB (at the end %.1f MB), %llu pictures decoded\n",
                static_cast<double>(peakBytes) / kMegabyte, static_cast<double>(currentBytes) / kMegabyte,
                static_cast<unsigned long long>(decoded));
  return line;
}

}  // namespace runner
