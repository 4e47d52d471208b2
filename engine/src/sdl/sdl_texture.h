#pragma once

#include <SDL.h>

#include <cstdint>
#include <memory>
#include <string>

#include "engine/texture.h"

namespace engine::sdl {

// Lives as long as the SDL renderer that textures belong to; textures hold it weakly.
struct RendererToken {
  std::uint64_t id;
};

// An SDL texture of one renderer. Destroying the renderer frees its textures, so once the token has
// expired the handle is dangling and is never touched again.
class SdlTexture final : public Texture {
 public:
  SdlTexture(SDL_Texture* texture, int width, int height, const std::shared_ptr<const RendererToken>& owner,
             std::string source = {})
      : texture_(texture),
        width_(width),
        height_(height),
        owner_(owner),
        ownerId_(owner->id),
        source_(std::move(source)) {}
  ~SdlTexture() override {
    if (owner_.expired()) return;
    SDL_DestroyTexture(texture_);
    if (straight_) SDL_DestroyTexture(straight_);
  }
  SdlTexture(const SdlTexture&) = delete;
  SdlTexture& operator=(const SdlTexture&) = delete;

  int width() const override { return width_; }
  int height() const override { return height_; }
  SDL_Texture* handle() const { return texture_; }
  std::uint64_t ownerId() const { return ownerId_; }
  // The picture file it was made from, empty when unknown.
  const std::string& source() const { return source_; }
  // A copy with the colours divided by alpha again, made on first need for back ends that cannot
  // blend premultiplied colours; null until made or when it cannot be.
  SDL_Texture* straightCopy() const { return straight_; }
  void setStraightCopy(SDL_Texture* copy) const { straight_ = copy; }
  bool triedStraightCopy() const { return triedStraight_; }
  void markStraightCopyTried() const { triedStraight_ = true; }

 private:
  SDL_Texture* texture_;
  int width_;
  int height_;
  std::weak_ptr<const RendererToken> owner_;
  std::uint64_t ownerId_;
  std::string source_;
  mutable SDL_Texture* straight_ = nullptr;
  mutable bool triedStraight_ = false;
};

}  // namespace engine::sdl
