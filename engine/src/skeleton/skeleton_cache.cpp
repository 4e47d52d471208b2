#include "skeleton/skeleton_cache.h"

namespace engine::skeleton {

std::shared_ptr<const LoadedSkeleton> SkeletonCache::find(const std::string& key, const Stamp& json,
                                                          const Stamp& atlas) const {
  const auto found = entries_.find(key);
  if (found == entries_.end() || !(found->second.json == json) || !(found->second.atlas == atlas))
    return nullptr;
  return found->second.loaded;
}

void SkeletonCache::store(const std::string& key, const Stamp& json, const Stamp& atlas,
                          std::shared_ptr<const LoadedSkeleton> loaded) {
  entries_[key] = Entry{json, atlas, std::move(loaded)};
}

void SkeletonCache::release(const std::function<bool(const std::string& jsonPath)>& kept) {
  // A key starts with the skeleton file's asset path, up to the first line break.
  std::erase_if(entries_, [&](const auto& entry) {
    return entry.second.loaded.use_count() == 1 && !kept(entry.first.substr(0, entry.first.find('\n')));
  });
}

bool SkeletonCache::firstReport(const std::string& path, const std::optional<Stamp>& stamp) {
  const auto [found, added] = reported_.try_emplace(path, stamp);
  if (added || found->second == stamp) return added;
  found->second = stamp;
  return true;
}

}  // namespace engine::skeleton
