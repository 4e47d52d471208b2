#include "engine/asset_source.h"
#include "engine/log.h"
#include "engine/texture.h"

namespace engine {

TextureCache::TextureCache(std::shared_ptr<const AssetSource> assets, TextureLoader* loader)
    : assets_(std::move(assets)), loader_(nullptr) {
  setLoader(loader);
}

std::shared_ptr<Texture> TextureCache::get(const std::string& path) {
  if (auto found = textures_.find(path); found != textures_.end()) return found->second;
  std::shared_ptr<Texture> texture;
  if (loader_) texture = loader_->load(path);
  if (!texture) logWarning("missing asset: picture \"%s\"", path.c_str());
  textures_.emplace(path, texture);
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
    return entry.second && entry.second.use_count() == 1 && !kept(entry.first);
  });
}

}  // namespace engine
