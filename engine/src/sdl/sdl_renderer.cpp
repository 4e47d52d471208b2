#include "engine/sdl_renderer.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <numbers>

#include "engine/log.h"
#include "sdl/sdl_renderer_impl.h"

namespace engine {
namespace {

std::uint64_t nextRendererId() {
  static std::atomic<std::uint64_t> counter{0};
  return ++counter;
}

SDL_BlendMode custom(SDL_BlendFactor source, SDL_BlendFactor target, SDL_BlendFactor sourceAlpha,
                     SDL_BlendFactor targetAlpha) {
  return SDL_ComposeCustomBlendMode(source, target, SDL_BLENDOPERATION_ADD, sourceAlpha, targetAlpha,
                                    SDL_BLENDOPERATION_ADD);
}

SDL_BlendMode toSdl(BlendMode blend) {
  switch (blend) {
    case BlendMode::Normal: return SDL_BLENDMODE_BLEND;
    case BlendMode::Additive: return SDL_BLENDMODE_ADD;
    // Colour times what is there, faded out by alpha: exact for premultiplied colours.
    case BlendMode::Multiply:
    case BlendMode::PremultipliedMultiply: return SDL_BLENDMODE_MUL;
    case BlendMode::Screen:
    case BlendMode::PremultipliedScreen:
      return custom(SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_COLOR, SDL_BLENDFACTOR_ONE,
                    SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA);
    case BlendMode::PremultipliedNormal:
      return custom(SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDFACTOR_ONE,
                    SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA);
    case BlendMode::PremultipliedAdditive:
      return custom(SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ZERO, SDL_BLENDFACTOR_ONE);
  }
  return SDL_BLENDMODE_BLEND;
}

// The nearest blend a back end without custom blending has: screen lightens like adding.
SDL_BlendMode fallbackOf(BlendMode blend) {
  const BlendMode straight = straightBlend(blend);
  return straight == BlendMode::Screen ? SDL_BLENDMODE_ADD : toSdl(straight);
}

// Divides the colours of a premultiplied picture by alpha again.
void unpremultiply(SDL_Surface* rgba) {
  for (int y = 0; y < rgba->h; ++y) {
    auto* row = static_cast<Uint8*>(rgba->pixels) + y * rgba->pitch;
    for (int x = 0; x < rgba->w; ++x) {
      Uint8* p = row + x * 4;
      const int alpha = p[3];
      for (int c = 0; c < 3; ++c) p[c] = alpha ? static_cast<Uint8>(std::min(255, p[c] * 255 / alpha)) : 0;
    }
  }
}

SDL_Color toSdl(Color4B c) { return {c.r, c.g, c.b, c.a}; }

// A rotation within this many degrees of a quarter turn is drawn as the quarter turn, which the
// software renderer copies exactly instead of resampling.
constexpr double kQuarterTurnSnap = 1e-3;
// Columns this close to perpendicular (cosine of their angle) count as rotation + scale without skew.
constexpr float kSkewTolerance = 1e-4f;

}  // namespace

SdlRenderer::Impl::Impl(SDL_Renderer* r, SDL_Surface* surface, bool smoothScaling)
    : renderer(r),
      target(surface),
      smooth(smoothScaling),
      token(std::make_shared<const sdl::RendererToken>(sdl::RendererToken{nextRendererId()})) {
  SDL_RendererInfo info;
  snapTriangles = SDL_GetRendererInfo(r, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

SdlRenderer::Impl::~Impl() {
  // Textures still held elsewhere become inert before SDL frees them with the renderer.
  token.reset();
  SDL_DestroyRenderer(renderer);
  if (target) SDL_FreeSurface(target);
}

void SdlRenderer::Impl::updateMapping() {
  int width = 0;
  int height = 0;
  if (SDL_GetRendererOutputSize(renderer, &width, &height) != 0) width = height = 0;
  const View* active = view;
  if (!active) {
    fallback.setFrameSize({static_cast<float>(width), static_cast<float>(height)});
    active = &fallback;
  }
  scale = active->scale();
  origin = active->designToPixels({0, 0});
  // Rounded inwards, so that no pixel of the strips is ever touched.
  const Rect area = active->viewportPixels();
  const int left = std::max(0, static_cast<int>(std::ceil(area.minX() - 1e-3f)));
  const int top = std::max(0, static_cast<int>(std::ceil(area.minY() - 1e-3f)));
  const int right = std::min(width, static_cast<int>(std::floor(area.maxX() + 1e-3f)));
  const int bottom = std::min(height, static_cast<int>(std::floor(area.maxY() + 1e-3f)));
  clip = {left, top, right - left, bottom - top};
  drawable = scale > 0 && clip.w > 0 && clip.h > 0;
}

// Sets the blend for drawing `texture` (or untextured shapes). Where the back end refuses a custom
// blend, premultiplied pictures are drawn from a straight copy with the nearest standard blend, and
// `handle` becomes that copy; vertex colours are premultiplied only when the custom blend is used.
bool SdlRenderer::Impl::setBlend(const sdl::SdlTexture* texture, BlendMode blend, SDL_Texture*& handle) {
  const bool ok = handle ? SDL_SetTextureBlendMode(handle, toSdl(blend)) == 0
                         : SDL_SetRenderDrawBlendMode(renderer, toSdl(blend)) == 0;
  if (ok) {
    if (isPremultiplied(blend)) {
      for (SDL_Vertex& v : vertices) {
        v.color.r = static_cast<Uint8>(v.color.r * v.color.a / 255);
        v.color.g = static_cast<Uint8>(v.color.g * v.color.a / 255);
        v.color.b = static_cast<Uint8>(v.color.b * v.color.a / 255);
      }
    }
    return true;
  }
  if (!warnedBlend) {
    warnedBlend = true;
    log("renderer: this back end has no custom blending; premultiplied pages are drawn from straight copies "
        "and screen as additive");
  }
  if (handle && isPremultiplied(blend)) {
    handle = straightCopy(*texture);
    if (!handle) return false;
  }
  return handle ? SDL_SetTextureBlendMode(handle, fallbackOf(blend)) == 0
                : SDL_SetRenderDrawBlendMode(renderer, fallbackOf(blend)) == 0;
}

SDL_Texture* SdlRenderer::Impl::straightCopy(const sdl::SdlTexture& texture) {
  if (texture.triedStraightCopy()) return texture.straightCopy();
  texture.markStraightCopyTried();
  SDL_Surface* picture = texture.source().empty() ? nullptr : IMG_Load(texture.source().c_str());
  SDL_Surface* rgba = picture ? SDL_ConvertSurfaceFormat(picture, SDL_PIXELFORMAT_RGBA32, 0) : nullptr;
  if (picture) SDL_FreeSurface(picture);
  if (!rgba) {
    log("renderer: cannot reread \"%s\" to draw it premultiplied", texture.source().c_str());
    return nullptr;
  }
  unpremultiply(rgba);
  SDL_Texture* copy = SDL_CreateTextureFromSurface(renderer, rgba);
  SDL_FreeSurface(rgba);
  if (copy) SDL_SetTextureScaleMode(copy, smooth ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
  texture.setStraightCopy(copy);
  return copy;
}

const sdl::SdlTexture* SdlRenderer::Impl::own(const Texture* texture) const {
  const auto* mine = dynamic_cast<const sdl::SdlTexture*>(texture);
  return mine && mine->ownerId() == token->id ? mine : nullptr;
}

SdlRenderer::SdlRenderer(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) { impl_->updateMapping(); }

SdlRenderer::~SdlRenderer() = default;

void SdlRenderer::setView(const View* view) {
  impl_->view = view;
  impl_->updateMapping();
}

Size SdlRenderer::outputSize() const {
  int width = 0;
  int height = 0;
  if (SDL_GetRendererOutputSize(impl_->renderer, &width, &height) != 0) return {};
  return {static_cast<float>(width), static_cast<float>(height)};
}

void SdlRenderer::present() { SDL_RenderPresent(impl_->renderer); }

const RenderStats& SdlRenderer::lastFrameStats() const { return impl_->last; }

Color4B SdlRenderer::readPixel(int x, int y) {
  const Size size = outputSize();
  if (x < 0 || y < 0 || x >= static_cast<int>(size.width) || y >= static_cast<int>(size.height))
    return {0, 0, 0, 0};
  const SDL_Rect one{x, y, 1, 1};
  Uint32 argb = 0;
  SDL_RenderSetViewport(impl_->renderer, nullptr);
  if (SDL_RenderReadPixels(impl_->renderer, &one, SDL_PIXELFORMAT_ARGB8888, &argb, sizeof argb) != 0) {
    return {0, 0, 0, 0};
  }
  return {static_cast<std::uint8_t>(argb >> 16), static_cast<std::uint8_t>(argb >> 8),
          static_cast<std::uint8_t>(argb), static_cast<std::uint8_t>(argb >> 24)};
}

void SdlRenderer::beginFrame() {
  Impl& d = *impl_;
  d.current = {};
  d.updateMapping();
  SDL_RenderSetClipRect(d.renderer, nullptr);
  SDL_SetRenderDrawBlendMode(d.renderer, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(d.renderer, 0, 0, 0, 255);
  SDL_RenderClear(d.renderer);
  ++d.current.drawCalls;
  if (d.drawable) SDL_RenderSetClipRect(d.renderer, &d.clip);
}

void SdlRenderer::drawSprite(const SpriteQuad& quad) {
  Impl& d = *impl_;
  const sdl::SdlTexture* texture = d.own(quad.texture);
  const float w = quad.size.width;
  const float h = quad.size.height;
  if (!texture || !d.drawable || w <= 0 || h <= 0) return;

  // The picture's own axes (u right, v down across the content rectangle) as pixel steps on the
  // surface. Design y points up and pixel y down; unflipped, v runs against the content's y.
  const Affine& m = quad.transform;
  const float su = (quad.flipX ? -1.0f : 1.0f) * d.scale;
  const float sv = (quad.flipY ? 1.0f : -1.0f) * d.scale;
  const Vec2 du{m.a * su, -m.b * su};
  const Vec2 dv{m.c * sv, -m.d * sv};
  const float lu = std::hypot(du.x, du.y);
  const float lv = std::hypot(dv.x, dv.y);
  if (lu <= 0 || lv <= 0) return;

  SDL_Texture* handle = texture->handle();
  SDL_SetTextureBlendMode(handle, toSdl(quad.blend));
  ++d.current.sprites;
  ++d.current.drawCalls;
  if (std::fabs(du.x * dv.x + du.y * dv.y) > kSkewTolerance * lu * lv) {
    d.drawSpriteGeometry(quad, *texture);
    return;
  }

  // Rotation + scale: the rectangle of (w·lu) × (h·lv) pixels around the centre, turned clockwise by
  // the angle of the u axis. A mirrored mapping is a horizontal flip with u reversed.
  const bool mirrored = du.x * dv.y - du.y * dv.x < 0;
  const Vec2 axis = mirrored ? Vec2{-du.x, -du.y} : du;
  double angle = std::atan2(axis.y, axis.x) * 180.0 / std::numbers::pi;
  const double quarter = std::round(angle / 90.0) * 90.0;
  if (std::fabs(angle - quarter) < kQuarterTurnSnap) angle = quarter;

  const Vec2 centre = d.toPixels(m.apply({w / 2, h / 2}));
  const float width = w * lu;
  const float height = h * lv;
  const SDL_FRect destination{centre.x - width / 2, centre.y - height / 2, width, height};
  const SDL_Rect source{static_cast<int>(std::lround(quad.source.origin.x)),
                        static_cast<int>(std::lround(quad.source.origin.y)),
                        static_cast<int>(std::lround(quad.source.size.width)),
                        static_cast<int>(std::lround(quad.source.size.height))};
  SDL_SetTextureColorMod(handle, quad.color.r, quad.color.g, quad.color.b);
  SDL_SetTextureAlphaMod(handle, quad.color.a);
  if (angle == 0 && !mirrored) {
    SDL_RenderCopyF(d.renderer, handle, &source, &destination);
  } else {
    SDL_RenderCopyExF(d.renderer, handle, &source, &destination, angle, nullptr,
                      mirrored ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE);
  }
}

void SdlRenderer::Impl::drawSpriteGeometry(const SpriteQuad& quad, const sdl::SdlTexture& texture) {
  const float w = quad.size.width;
  const float h = quad.size.height;
  const float tw = static_cast<float>(texture.width());
  const float th = static_cast<float>(texture.height());
  const float u0 = quad.source.minX() / tw;
  const float u1 = quad.source.maxX() / tw;
  const float v0 = quad.source.minY() / th;
  const float v1 = quad.source.maxY() / th;
  // Content corners in the order top left, top right, bottom right, bottom left of the picture.
  const float left = quad.flipX ? w : 0;
  const float right = quad.flipX ? 0 : w;
  const float top = quad.flipY ? 0 : h;
  const float bottom = quad.flipY ? h : 0;
  const SDL_Color colour = toSdl(quad.color);
  const auto corner = [&](float x, float y, float u, float v) {
    const Vec2 p = toPixels(quad.transform.apply({x, y}));
    return SDL_Vertex{{p.x, p.y}, colour, {u, v}};
  };
  const SDL_Vertex corners[4] = {corner(left, top, u0, v0), corner(right, top, u1, v0),
                                 corner(right, bottom, u1, v1), corner(left, bottom, u0, v1)};
  static constexpr int kIndices[6] = {0, 1, 2, 0, 2, 3};
  SDL_RenderGeometry(renderer, texture.handle(), corners, 4, kIndices, 6);
}

void SdlRenderer::drawTriangles(const Texture* texture, const Vertex* vertices, int vertexCount,
                                const int* indices, int indexCount, BlendMode blend) {
  Impl& d = *impl_;
  const sdl::SdlTexture* own = texture ? d.own(texture) : nullptr;
  const int triangles = (indices ? indexCount : vertexCount) / 3;
  if (!d.drawable || (texture && !own) || !vertices || triangles <= 0) return;

  d.vertices.resize(static_cast<std::size_t>(vertexCount));
  for (int i = 0; i < vertexCount; ++i) {
    const Vertex& v = vertices[i];
    Vec2 p = d.toPixels(v.position);
    if (d.snapTriangles) p = {std::round(p.x), std::round(p.y)};
    d.vertices[static_cast<std::size_t>(i)] = {{p.x, p.y}, toSdl(v.color), {v.uv.x, v.uv.y}};
  }
  SDL_Texture* handle = own ? own->handle() : nullptr;
  if (!d.setBlend(own, blend, handle)) return;
  if (SDL_RenderGeometry(d.renderer, handle, d.vertices.data(), vertexCount, indices,
                         indices ? indexCount : 0) != 0) {
    return;
  }
  d.current.triangles += triangles;
  ++d.current.drawCalls;
}

void SdlRenderer::fillRect(const Rect& design, Color4B color) {
  Impl& d = *impl_;
  if (!d.drawable || design.size.width <= 0 || design.size.height <= 0 || color.a == 0) return;
  const Vec2 topLeft = d.toPixels({design.minX(), design.maxY()});
  const SDL_FRect pixels{topLeft.x, topLeft.y, design.size.width * d.scale, design.size.height * d.scale};
  SDL_SetRenderDrawBlendMode(d.renderer, SDL_BLENDMODE_BLEND);
  SDL_SetRenderDrawColor(d.renderer, color.r, color.g, color.b, color.a);
  SDL_RenderFillRectF(d.renderer, &pixels);
  ++d.current.fills;
  ++d.current.drawCalls;
}

void SdlRenderer::endFrame() {
  Impl& d = *impl_;
  SDL_RenderFlush(d.renderer);
  d.last = d.current;
}

bool SdlRenderer::saveCapture(const std::string& fullPath) {
  SDL_Renderer* renderer = impl_->renderer;
  const Size size = outputSize();
  const int width = static_cast<int>(size.width);
  const int height = static_cast<int>(size.height);
  if (width <= 0 || height <= 0) {
    log("screen capture: the surface has no pixels");
    return false;
  }
  SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!shot) {
    log("screen capture: no memory for %d x %d pixels: %s", width, height, SDL_GetError());
    return false;
  }
  // Reads are relative to the viewport; the whole target includes the strips.
  SDL_RenderSetViewport(renderer, nullptr);
  bool ok = SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, shot->pixels, shot->pitch) == 0;
  if (!ok) {
    log("screen capture: cannot read the surface: %s", SDL_GetError());
  } else if (IMG_SavePNG(shot, fullPath.c_str()) != 0) {
    log("screen capture: cannot write \"%s\": %s", fullPath.c_str(), SDL_GetError());
    ok = false;
  }
  SDL_FreeSurface(shot);
  return ok;
}

std::shared_ptr<Texture> SdlRenderer::load(const std::string& fullPath) {
  // A missing or broken file is the texture cache's to report, once.
  SDL_Surface* picture = IMG_Load(fullPath.c_str());
  if (!picture) return nullptr;
  const int width = picture->w;
  const int height = picture->h;
  SDL_Texture* texture = SDL_CreateTextureFromSurface(impl_->renderer, picture);
  SDL_FreeSurface(picture);
  if (!texture) {
    log("cannot make a texture of \"%s\": %s", fullPath.c_str(), SDL_GetError());
    return nullptr;
  }
  SDL_SetTextureScaleMode(texture, impl_->smooth ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
  return std::make_shared<sdl::SdlTexture>(texture, width, height, impl_->token, fullPath);
}

}  // namespace engine
