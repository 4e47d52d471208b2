#pragma once

#include <SDL.h>

#include <cstdint>
#include <memory>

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
  SdlTexture(SDL_Texture* texture, int width, int height, const std::shared_ptr<const RendererToken>& owner)
      : texture_(texture), width_(width), height_(height), owner_(owner), ownerId_(owner->id) {}
  ~SdlTexture() override {
    if (!owner_.expired()) SDL_DestroyTexture(texture_);
  }
  SdlTexture(const SdlTexture&) = delete;
  SdlTexture& operator=(const SdlTexture&) = delete;

  int width() const override { return width_; }
  int height() const override { return height_; }
  SDL_Texture* handle() const { return texture_; }
  std::uint64_t ownerId() const { return ownerId_; }

 private:
  SDL_Texture* texture_;
  int width_;
  int height_;
  std::weak_ptr<const RendererToken> owner_;
  std::uint64_t ownerId_;
};

}  // namespace engine::sdl
