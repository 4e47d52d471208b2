#pragma once

#include <functional>
#include <string>

namespace engine {

// Writes one printf-style line to the platform log (stderr on the desktop, or the installed sink).
void log(const char* format, ...) __attribute__((format(printf, 1, 2)));

using LogSink = std::function<void(const std::string& line)>;

// Replaces where log lines go; an empty sink restores stderr. Thread-safe.
void setLogSink(LogSink sink);

}  // namespace engine
