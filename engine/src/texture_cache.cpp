#include "engine/log.h"
#include "engine/texture.h"

namespace engine {

TextureCache::TextureCache(std::string assetRoot, TextureLoader* loader)
    : assetRoot_(std::move(assetRoot)), loader_(loader) {}

std::string TextureCache::fullPath(const std::string& path) const {
  if (path.empty() || path.front() == '/' || assetRoot_.empty()) return path;
  if (assetRoot_.back() == '/') return assetRoot_ + path;
  return assetRoot_ + "/" + path;
}

std::shared_ptr<Texture> TextureCache::get(const std::string& path) {
  if (auto found = textures_.find(path); found != textures_.end()) return found->second;
  std::shared_ptr<Texture> texture;
  if (loader_) texture = loader_->load(fullPath(path));
  if (!texture) logWarning("missing asset: picture \"%s\"", path.c_str());
  textures_.emplace(path, texture);
  return texture;
}

void TextureCache::setLoader(TextureLoader* loader) {
  loader_ = loader;
  textures_.clear();
}

void TextureCache::clear() { textures_.clear(); }

void TextureCache::prefetch(const std::string& path) {
  if (loader_ && !contains(path)) loader_->prefetch(fullPath(path));
}

bool TextureCache::ready(const std::string& path) const {
  return !loader_ || contains(path) || loader_->prefetched(fullPath(path));
}

void TextureCache::remove(const std::string& path) { textures_.erase(path); }

void TextureCache::release(const std::function<bool(const std::string& path)>& kept) {
  std::erase_if(textures_, [&](const auto& entry) {
    return entry.second && entry.second.use_count() == 1 && !kept(entry.first);
  });
}

}  // namespace engine
