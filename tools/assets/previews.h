#pragma once

#include <string>
#include <vector>

#include "assets/contact_sheet.h"

namespace assetgen {

// Composes the rooms of the game from the pictures at the places the game puts them, one PNG a
// scene in folder `dir`, to check that the pieces fit together.
void writeScenePreviews(const std::vector<Thumbnail>& pictures, const std::string& dir);

}  // namespace assetgen
