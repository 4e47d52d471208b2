#pragma once

#include <string>

namespace runner {

// Opens `url` with the system's opener (xdg-open) as a detached process started with an argument
// vector, so that nothing in the address is ever read by a shell. False when there is no opener.
bool openWithSystem(const std::string& url);

// The first executable `program` on PATH, or empty.
std::string findOnPath(const std::string& program);

}  // namespace runner
