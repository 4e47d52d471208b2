#include "user_folders.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace runner {
namespace {

// XDG_PICTURES_DIR="$HOME/Pictures" -> /home/me/Pictures; empty when the line is not that setting.
std::string picturesSetting(const std::string& line, const std::string& home) {
  const std::string key = "XDG_PICTURES_DIR=";
  const std::size_t start = line.find_first_not_of(" \t");
  if (start == std::string::npos || line.compare(start, key.size(), key) != 0) return {};
  std::string value = line.substr(start + key.size());
  while (!value.empty() && (value.back() == '\r' || value.back() == ' ')) value.pop_back();
  if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
    value = value.substr(1, value.size() - 2);
  const std::string homeVariable = "$HOME";
  if (value.compare(0, homeVariable.size(), homeVariable) == 0)
    value = home + value.substr(homeVariable.size());
  // The file allows only absolute paths and paths from $HOME.
  return !value.empty() && value.front() == '/' ? value : std::string{};
}

}  // namespace

std::string userPicturesFolder() {
  const char* homeVariable = std::getenv("HOME");
  if (!homeVariable || !*homeVariable) return {};
  const std::string home(homeVariable);
  const char* configVariable = std::getenv("XDG_CONFIG_HOME");
  const std::filesystem::path config = configVariable && *configVariable
                                           ? std::filesystem::path(configVariable)
                                           : std::filesystem::path(home) / ".config";
  std::ifstream dirs(config / "user-dirs.dirs");
  std::string line;
  while (std::getline(dirs, line)) {
    std::string folder = picturesSetting(line, home);
    if (!folder.empty()) return folder;
  }
  return (std::filesystem::path(home) / "Pictures").string();
}

std::string absoluteFolder(const std::string& folder) {
  if (folder.empty()) return folder;
  std::error_code error;
  const std::filesystem::path absolute = std::filesystem::absolute(folder, error);
  return error ? folder : absolute.string();
}

}  // namespace runner
