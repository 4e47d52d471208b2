#pragma once

#include <filesystem>
#include <string>

namespace runner {

// What the generator writes last into a finished asset folder: the sign that it is whole.
inline constexpr const char* kAssetInventory = "inventory.tsv";

// Why `folder` cannot be played from, or empty when it can: it must be a folder that the asset
// generator finished (it holds the inventory).
std::string assetFolderProblem(const std::filesystem::path& folder);

// A message that names the folder, what is wrong with it and how the assets are made: the build
// writes them into `builtAssets`; `generator FOLDER` writes them anywhere.
std::string assetFolderMessage(const std::filesystem::path& folder, const std::string& problem,
                               const std::string& builtAssets, const std::string& generator);

}  // namespace runner
