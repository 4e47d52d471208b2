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

std::string assetFolderMessage(const fs::path& folder, const std::string& problem,
                               const std::string& builtAssets, const std::string& generator) {
  return "tumblenest: cannot play from the assets folder " + folder.string() + ": " + problem +
         ".\n  Building the project generates the assets into " + builtAssets +
         " (cmake --build --preset debug);\n  to make them elsewhere, run the generator: " + generator +
         " FOLDER";
}

}  // namespace runner
