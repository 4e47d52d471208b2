#pragma once

#include <filesystem>
#include <string>

namespace runner {

// What the generator writes last into a finished asset folder: the sign that it is whole.
inline constexpr const char* kAssetInventory = "inventory.tsv";

// Why `folder` cannot be played from, or empty when it can: it must be a folder that the asset
// generator finished (it holds the inventory), or an archive (".zip") packed from one.
std::string assetFolderProblem(const std::filesystem::path& folder);

// A message that names the folder, what is wrong with it and how the assets are made: building the
// runner's own build folder `buildFolder` writes them into `builtAssets`; `generator FOLDER` writes them
// anywhere.
std::string assetFolderMessage(const std::filesystem::path& folder, const std::string& problem,
                               const std::string& builtAssets, const std::string& buildFolder,
                               const std::string& generator);

// The command that makes the assets of the build in `buildFolder`, ready to paste into a shell.
std::string assetBuildCommand(const std::string& buildFolder);

}  // namespace runner
