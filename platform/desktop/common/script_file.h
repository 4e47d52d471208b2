#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "script.h"

namespace runner {

// The script in the file at `path`, parsed; nullopt when it cannot be read or has a bad line, said on
// standard error ("tumblenest: cannot read the script ...", or "FILE: line N: ...").
std::optional<ParsedScript> loadScriptFile(const std::string& path);

// A fresh folder in the system's temporary folder, or an empty path.
std::filesystem::path makeTemporaryFolder(const std::string& prefix);

// Removes a folder that the run made for itself when the run is over.
struct ScratchFolder {
  std::filesystem::path path;
  ~ScratchFolder();
};

}  // namespace runner
