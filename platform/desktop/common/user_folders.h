#pragma once

#include <string>

namespace runner {

// The user's pictures folder: XDG_PICTURES_DIR from the user-dirs file of XDG_CONFIG_HOME (or ~/.config),
// else ~/Pictures; empty without a home.
std::string userPicturesFolder();

// `folder` from the working folder when it is relative. The data folder must be absolute: the game
// reads the photos it writes there back by path, and a relative picture path names an asset.
std::string absoluteFolder(const std::string& folder);

}  // namespace runner
