#pragma once

#include <SDL.h>

#include <memory>
#include <vector>

#include "engine/render_stats.h"
#include "engine/sdl_renderer.h"
#include "engine/view.h"
#include "sdl/sdl_texture.h"

namespace engine {

struct SdlRenderer::Impl {
  // Takes ownership of `renderer` and of `target` (the surface a software renderer draws into, or null).
  Impl(SDL_Renderer* renderer, SDL_Surface* target, bool smooth);
  ~Impl();
  Impl(const Impl&) = delete;
  Impl& operator=(const Impl&) = delete;

  // Reads the view: scale, where design (0, 0) lands, and the design area as a clip rectangle.
  void updateMapping();
  Vec2 toPixels(Vec2 design) const { return {origin.x + design.x * scale, origin.y - design.y * scale}; }
  // The texture when it belongs to this renderer; null for a texture of any other back end.
  const sdl::SdlTexture* own(const Texture* texture) const;
  bool setBlend(const sdl::SdlTexture* texture, BlendMode blend, SDL_Texture*& handle);
  SDL_Texture* straightCopy(const sdl::SdlTexture& texture);
  void drawSpriteGeometry(const SpriteQuad& quad, const sdl::SdlTexture& texture);

  SDL_Renderer* renderer;
  SDL_Surface* target;
  bool smooth;
  // SDL's software rasteriser can leave a row unpainted where two triangles meet along a
  // horizontal edge at fractional pixel heights; on it, triangle corners go to whole pixels.
  bool snapTriangles = false;
  std::shared_ptr<const sdl::RendererToken> token;
  const View* view = nullptr;
  View fallback{"default"};
  float scale = 1;
  Vec2 origin;
  SDL_Rect clip{};
  bool drawable = false;
  RenderStats current;
  RenderStats last;
  std::vector<SDL_Vertex> vertices;
  bool warnedBlend = false;
};

}  // namespace engine
