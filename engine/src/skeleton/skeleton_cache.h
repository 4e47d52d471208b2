#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/asset_source.h"
#include "engine/texture.h"
#include "skeleton/skeleton_data.h"

namespace engine::skeleton {

// What one pair of skeleton and atlas files gives once read, parsed and bound: shared by every node
// made from them, never changed after loading. Each node keeps its own pose.
struct LoadedSkeleton {
  SkeletonData data;
  std::vector<std::shared_ptr<Texture>> pages;
  std::vector<bool> premultiplied;  // per page
  // Animation names asked for and missing, so that each is logged once for these files.
  mutable std::set<std::string> missingAnimations;
};

// The stage's loaded skeletons by files and scale. An entry is used again only while both files keep
// the size and modification time they had when read; a file that could not be read is never kept.
class SkeletonCache {
 public:
  using Stamp = AssetStamp;

  std::shared_ptr<const LoadedSkeleton> find(const std::string& key, const Stamp& json,
                                             const Stamp& atlas) const;
  void store(const std::string& key, const Stamp& json, const Stamp& atlas,
             std::shared_ptr<const LoadedSkeleton> loaded);
  void clear() { entries_.clear(); }
  // Lets go of the skeletons that no node shows and whose skeleton file (asset path) `kept` does not name.
  void release(const std::function<bool(const std::string& jsonPath)>& kept);
  std::size_t size() const { return entries_.size(); }
  // True the first time a damaged file is reported as it is now (asset path and stamp); kept through
  // release, so that reading the file again after its skeleton was let go says nothing again.
  bool firstReport(const std::string& path, const std::optional<Stamp>& stamp);

 private:
  struct Entry {
    Stamp json;
    Stamp atlas;
    std::shared_ptr<const LoadedSkeleton> loaded;
  };
  std::unordered_map<std::string, Entry> entries_;
  std::unordered_map<std::string, std::optional<Stamp>> reported_;
};

}  // namespace engine::skeleton
