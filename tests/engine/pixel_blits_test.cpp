#include "sdl/pixel_blits.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace {

using engine::sdl::Modulation;
using engine::sdl::PixelRows;
using engine::sdl::SourceOrder;

// Every alpha value, and an odd width so that the loops' scalar tails run too.
constexpr int kWidth = 256 + 7;
constexpr int kHeight = 3;

SDL_Surface* randomSurface(Uint32 format, std::mt19937& random) {
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, format);
  for (int y = 0; y < kHeight; ++y) {
    auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(surface->pixels) + y * surface->pitch);
    for (int x = 0; x < kWidth; ++x) {
      const Uint32 alpha = static_cast<Uint32>((x + y * 85) % 256);
      row[x] = (random() & 0x00ffffffu) | (alpha << 24);
    }
  }
  return surface;
}

PixelRows rowsOf(SDL_Surface* source, SDL_Surface* target) {
  return {static_cast<const std::uint32_t*>(source->pixels),
          source->pitch / 4,
          static_cast<std::uint32_t*>(target->pixels),
          target->pitch / 4,
          kWidth,
          kHeight};
}

// Our loops against SDL_BlitSurface on the same pixels, bit for bit (the unused byte of a target
// without alpha aside).
TEST(PixelBlits, GiveExactlyWhatSdlsOwnBlitGives) {
  enum class How { Copy, Blend, Modulated };
  const struct {
    const char* what;
    How how;
    Modulation modulation;
  } drawings[] = {
      {"copy", How::Copy, {}},
      {"blend", How::Blend, {}},
      {"blend at an opacity", How::Modulated, {255, 255, 255, 77}},
      {"blend tinted", How::Modulated, {200, 31, 255, 255}},
      {"blend tinted at an opacity", How::Modulated, {12, 255, 140, 201}},
      {"blend tinted black, invisible", How::Modulated, {0, 0, 0, 0}},
  };
  const struct {
    Uint32 format;
    SourceOrder order;
  } sources[] = {{SDL_PIXELFORMAT_ARGB8888, SourceOrder::Argb},
                 {SDL_PIXELFORMAT_ABGR8888, SourceOrder::Abgr}};
  const struct {
    Uint32 format;
    Uint32 compared;
  } targets[] = {{SDL_PIXELFORMAT_ARGB8888, 0xffffffffu}, {SDL_PIXELFORMAT_RGB888, 0x00ffffffu}};

  std::mt19937 random(7);
  for (const auto& drawing : drawings) {
    for (const auto& source : sources) {
      for (const auto& target : targets) {
        SDL_Surface* picture = randomSurface(source.format, random);
        SDL_Surface* expected = randomSurface(target.format, random);
        SDL_Surface* ours = SDL_ConvertSurfaceFormat(expected, target.format, 0);
        ASSERT_TRUE(picture && expected && ours) << SDL_GetError();

        SDL_SetSurfaceBlendMode(picture, drawing.how == How::Copy ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        SDL_SetSurfaceColorMod(picture, drawing.modulation.r, drawing.modulation.g, drawing.modulation.b);
        SDL_SetSurfaceAlphaMod(picture, drawing.modulation.a);
        ASSERT_EQ(SDL_BlitSurface(picture, nullptr, expected, nullptr), 0) << SDL_GetError();
        switch (drawing.how) {
          case How::Copy:
            engine::sdl::copyPixels(rowsOf(picture, ours), source.order);
            break;
          case How::Blend:
            engine::sdl::blendPixels(rowsOf(picture, ours), source.order);
            break;
          case How::Modulated:
            engine::sdl::blendModulatedPixels(rowsOf(picture, ours), source.order, drawing.modulation);
            break;
        }

        const std::string which = std::string(drawing.what) + ", " + SDL_GetPixelFormatName(source.format) +
                                  " onto " + SDL_GetPixelFormatName(target.format);
        int differing = 0;
        for (int y = 0; y < kHeight; ++y) {
          for (int x = 0; x < kWidth; ++x) {
            const auto at = [&](SDL_Surface* s) {
              return reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch)[x] &
                     target.compared;
            };
            if (at(expected) != at(ours) && ++differing <= 3) {
              ADD_FAILURE() << which << ": pixel (" << x << ", " << y << ") is " << std::hex << at(ours)
                            << ", SDL gives " << at(expected);
            }
          }
        }
        EXPECT_EQ(differing, 0) << which;
        SDL_FreeSurface(picture);
        SDL_FreeSurface(expected);
        SDL_FreeSurface(ours);
      }
    }
  }
}

}  // namespace
