#pragma once

#include <cstdio>
#include <fstream>
#include <memory>
#include <ostream>
#include <string>

#include "trace.h"

namespace runner {

// Where a run writes its trace: into a file, to standard output ("-"), or nowhere (empty).
class TraceOutput {
 public:
  // Opens the trace at `path`; false, with the reason printed, when the file cannot be written.
  bool open(const std::string& path);
  // The trace to write into; null when there is none.
  Trace* trace() const { return trace_.get(); }
  // Where a report printed at the end goes: standard error when the trace takes standard output.
  std::FILE* reportStream() const;

 private:
  std::ofstream file_;
  std::ostream* stream_ = nullptr;
  std::unique_ptr<Trace> trace_;
};

}  // namespace runner
