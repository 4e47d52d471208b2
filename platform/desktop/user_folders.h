#pragma once

#include <string>

namespace runner {

// The user's pictures folder: XDG_PICTURES_DIR from the user-dirs file of XDG_CONFIG_HOME (or ~/.config),
// else ~/Pictures; empty without a home.
std::string userPicturesFolder();

}  // namespace runner
