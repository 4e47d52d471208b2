#include "asset_folder.h"

#include <system_error>

namespace runner {

namespace fs = std::filesystem;

std::string assetFolderProblem(const fs::path& folder) {
  std::error_code error;
  const fs::file_status status = fs::status(folder, error);
  if (status.type() == fs::file_type::not_found) return "there is no such folder";
  if (error) return error.message();
  if (!fs::is_directory(status)) return "it is not a folder";
  if (fs::is_empty(folder, error)) return error ? error.message() : "it is empty";
  if (!fs::is_regular_file(folder / kAssetInventory, error))
    return std::string("it has no ") + kAssetInventory +
           ", so the asset generator did not make it (or did not finish)";
  return {};
}

namespace {

// Quoted for a POSIX shell when it holds anything but plain path characters.
std::string shellWord(const std::string& word) {
  const bool plain = !word.empty() && word.find_first_not_of("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ"
                                                              "0123456789/._-+:@%,=") == std::string::npos;
  if (plain) return word;
  std::string quoted = "'";
  for (char c : word) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

}  // namespace

std::string assetBuildCommand(const std::string& buildFolder) {
  return "cmake --build " + shellWord(buildFolder) + " --target assets";
}

std::string assetFolderMessage(const fs::path& folder, const std::string& problem,
                               const std::string& builtAssets, const std::string& buildFolder,
                               const std::string& generator) {
  return "tumblenest: cannot play from the assets folder " + folder.string() + ": " + problem +
         ".\n  Building the project generates the assets into " + builtAssets + " (" +
         assetBuildCommand(buildFolder) + ");\n  to make them elsewhere, run the generator: " + generator +
         " FOLDER";
}

}  // namespace runner
