#include "trace_output.h"

#include <iostream>

namespace runner {

bool TraceOutput::open(const std::string& path) {
  if (path == "-") {
    stream_ = &std::cout;
  } else if (!path.empty()) {
    file_.open(path, std::ios::binary | std::ios::trunc);
    if (!file_) {
      std::fprintf(stderr, "tumblenest: cannot write the trace %s\n", path.c_str());
      return false;
    }
    stream_ = &file_;
  }
  if (stream_) trace_ = std::make_unique<Trace>(*stream_);
  return true;
}

std::FILE* TraceOutput::reportStream() const { return stream_ == &std::cout ? stderr : stdout; }

}  // namespace runner
