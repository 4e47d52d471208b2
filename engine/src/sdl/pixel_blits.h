#pragma once

#include <cstddef>
#include <cstdint>

namespace engine::sdl {

// Copies and blends of 32-bit pixels onto a surface laid out as 0xAARRGGBB (the alpha byte may be unused).
// Each gives, bit for bit, what SDL's own software blit of the same rectangle gives — the rounding
// included, so captures do not change with the path a sprite took — at a fraction of its cost.

// How the source's 32-bit pixels hold their channels: 0xAARRGGBB or 0xAABBGGRR.
enum class SourceOrder { Argb, Abgr };

struct PixelRows {
  const std::uint32_t* source;
  std::ptrdiff_t sourceStride;  // in pixels
  std::uint32_t* target;
  std::ptrdiff_t targetStride;  // in pixels
  int width;
  int height;
};

// Colour and alpha the source is multiplied by as it is drawn; 255 leaves a channel as it is.
struct Modulation {
  std::uint8_t r = 255;
  std::uint8_t g = 255;
  std::uint8_t b = 255;
  std::uint8_t a = 255;
  bool colour() const { return (r & g & b) != 255; }
  bool alpha() const { return a != 255; }
};

// Every pixel replaced, alpha included (SDL's blend mode none).
void copyPixels(const PixelRows& rows, SourceOrder order);
// Over what is there by each pixel's alpha (SDL's blend mode blend, unmodulated).
void blendPixels(const PixelRows& rows, SourceOrder order);
// Blended with colour and/or alpha modulation.
void blendModulatedPixels(const PixelRows& rows, SourceOrder order, Modulation modulation);
// A rectangle of `target` blended with one colour, as SDL's blended fill.
void blendFill(std::uint32_t* target, std::ptrdiff_t stride, int width, int height, std::uint8_t r,
               std::uint8_t g, std::uint8_t b, std::uint8_t a);

}  // namespace engine::sdl
