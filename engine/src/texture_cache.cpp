#include <algorithm>

#include "engine/asset_source.h"
#include "engine/log.h"
#include "engine/texture.h"

namespace engine {

TextureCache::TextureCache(std::shared_ptr<const AssetSource> assets, TextureLoader* loader)
    : assets_(std::move(assets)), loader_(nullptr) {
  setLoader(loader);
}

std::shared_ptr<Texture> TextureCache::get(const std::string& path) {
  if (auto found = textures_.find(path); found != textures_.end()) {
    found->second.shown = nextShown();
    return found->second.texture;
  }
  std::shared_ptr<Texture> texture;
  if (loader_) texture = loader_->load(path);
  if (!texture) logWarning("missing asset: picture \"%s\"", path.c_str());
  textures_.emplace(path, Entry{texture, nextShown()});
  grown_ = grown_ || texture != nullptr;
  return texture;
}

void TextureCache::setLoader(TextureLoader* loader) {
  loader_ = loader;
  if (loader_) loader_->useAssets(assets_);
  textures_.clear();
}

void TextureCache::clear() { textures_.clear(); }

void TextureCache::prefetch(const std::string& path) {
  if (loader_ && !contains(path)) loader_->prefetch(path);
}

bool TextureCache::ready(const std::string& path) const {
  return !loader_ || contains(path) || loader_->prefetched(path);
}

void TextureCache::remove(const std::string& path) { textures_.erase(path); }

void TextureCache::release(const std::function<bool(const std::string& path)>& kept) {
  std::erase_if(textures_, [&](const auto& entry) {
    return entry.second.texture && entry.second.texture.use_count() == 1 && !kept(entry.first);
  });
}

std::vector<TextureCache::Spare> TextureCache::spare(
    const std::function<bool(const std::string& path)>& kept) const {
  std::vector<Spare> found;
  for (const auto& [path, entry] : textures_) {
    if (entry.texture && entry.texture.use_count() == 1 && !kept(path)) found.push_back({path, entry.shown});
  }
  // Paths break ties, so that the order never depends on the map's.
  std::sort(found.begin(), found.end(), [](const Spare& a, const Spare& b) {
    return a.shown != b.shown ? a.shown < b.shown : a.path < b.path;
  });
  return found;
}

std::size_t TextureCache::drop(const std::string& path) {
  const auto found = textures_.find(path);
  if (found == textures_.end() || !found->second.texture || found->second.texture.use_count() != 1) return 0;
  const std::size_t freed = found->second.texture->bytes();
  textures_.erase(found);
  return freed;
}

void TextureCache::markHeldShown() {
  const std::uint64_t now = nextShown();
  for (auto& [path, entry] : textures_) {
    if (entry.texture && entry.texture.use_count() > 1) entry.shown = now;
  }
}

std::size_t TextureCache::bytesOf(const std::string& path) const {
  const auto found = textures_.find(path);
  return found != textures_.end() && found->second.texture ? found->second.texture->bytes() : 0;
}

std::size_t TextureCache::bytes() const {
  std::size_t total = 0;
  for (const auto& [path, entry] : textures_) {
    if (entry.texture) total += entry.texture->bytes();
  }
  return total;
}

}  // namespace engine
