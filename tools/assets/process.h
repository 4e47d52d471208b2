#pragma once

#include <string>
#include <vector>

namespace assetgen {

// Runs a program found on PATH with the given arguments (argv[0] is the program), no shell in
// between, its output appended to logPath. Returns the exit status, or -1 if it could not start.
int runProgram(const std::vector<std::string>& argv, const std::string& logPath);

// "sox -n out.wav synth ..." with each argument quoted when it holds a blank, for error messages.
std::string commandText(const std::vector<std::string>& argv);

}  // namespace assetgen
