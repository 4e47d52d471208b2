#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "assets/canvas.h"

namespace assetgen {

struct Thumbnail {
  std::string_view path;
  const Canvas* picture;
};

// One PNG with every picture scaled into a cell over a checkerboard, its path underneath, and the
// two skeletons posed at the end, so a person can review the whole set at a glance.
bool writeContactSheet(const std::vector<Thumbnail>& pictures, const std::string& path);

}  // namespace assetgen
