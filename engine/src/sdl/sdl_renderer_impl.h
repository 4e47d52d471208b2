#pragma once

#include <SDL.h>

#include <array>
#include <memory>
#include <vector>

#include "engine/render_stats.h"
#include "engine/sdl_renderer.h"
#include "engine/view.h"
#include "render/png_file.h"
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
  // A translucent picture copied pixel for pixel: its opaque middle without blending, the rest blended.
  void copyAroundOpaqueMiddle(SDL_Texture* handle, const SDL_Rect& source, const SDL_Rect& middle,
                              const SDL_FRect& destination);
  // Blends `color` over the target surface in place; false when the surface does not allow it.
  bool blendFillByTable(const SDL_FRect& pixels, Color4B color);
  // The part `source` of the picture resampled once to `width` × `height` pixels at the view's scale;
  // null when no copy is kept (a renderer that scales in hardware, or too many parts of one picture).
  const sdl::ScaledCopy* scaledCopy(const sdl::SdlTexture& texture, const SDL_Rect& source, int width,
                                    int height);

  SDL_Renderer* renderer;
  SDL_Surface* target;
  bool smooth;
  // Scaling happens on the CPU, so pictures are kept resampled to the view's scale.
  bool prescales = false;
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
  std::shared_ptr<CapturedPixels> lastCapture;
  // A one-row surface on which SDL blends the fill colour over every channel value, and the result.
  SDL_Surface* probe = nullptr;
  SDL_Renderer* probeRenderer = nullptr;
  std::array<std::array<Uint32, 256>, 4> fillTable{};
  Color4B fillTableColour;
  bool fillTableValid = false;
  bool warnedBlend = false;
};

}  // namespace engine
