#include "script_file.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <system_error>

namespace runner {
namespace {

// Reads a whole file; on failure `reason` says why, in the system's words.
bool readFile(const std::string& path, std::string& text, std::string& reason) {
  std::error_code error;
  if (std::filesystem::is_directory(path, error)) {
    reason = std::make_error_code(std::errc::is_a_directory).message();
    return false;
  }
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "rb"), std::fclose);
  if (!file) {
    reason = std::strerror(errno);
    return false;
  }
  char buffer[4096];
  std::size_t got = 0;
  while ((got = std::fread(buffer, 1, sizeof buffer, file.get())) > 0) text.append(buffer, got);
  if (std::ferror(file.get())) {
    reason = std::strerror(errno);
    return false;
  }
  return true;
}

}  // namespace

std::filesystem::path makeTemporaryFolder(const std::string& prefix) {
  std::error_code error;
  std::string pattern = (std::filesystem::temp_directory_path(error) / (prefix + "XXXXXX")).string();
  if (error || !mkdtemp(pattern.data())) return {};
  return pattern;
}

ScratchFolder::~ScratchFolder() {
  std::error_code ignored;
  if (!path.empty()) std::filesystem::remove_all(path, ignored);
}

std::optional<ParsedScript> loadScriptFile(const std::string& path) {
  std::string text;
  std::string reason;
  if (!readFile(path, text, reason)) {
    std::fprintf(stderr, "tumblenest: cannot read the script %s: %s\n", path.c_str(), reason.c_str());
    return std::nullopt;
  }
  ParsedScript script = parseScript(text);
  if (!script.error.empty()) {
    std::fprintf(stderr, "%s: %s\n", path.c_str(), script.error.c_str());
    return std::nullopt;
  }
  return script;
}

}  // namespace runner
