#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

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
// Each row of a picture cut into runs of pixels that are fully transparent, fully opaque or in between,
// so that drawing skips the first, copies the second and blends only the third. Empty for a picture
// whose alpha changes too often for runs to pay.
class AlphaRuns {
 public:
  AlphaRuns() = default;
  AlphaRuns(const std::uint32_t* pixels, std::ptrdiff_t stride, int width, int height);
  bool empty() const { return rowStarts_.empty(); }

  enum class Coverage : std::uint8_t { None, Full, Partial };
  struct Run {
    std::int32_t start;
    std::int32_t end;
    Coverage coverage;
  };
  const Run* rowBegin(int row) const { return runs_.data() + rowStarts_[static_cast<std::size_t>(row)]; }
  const Run* rowEnd(int row) const { return runs_.data() + rowStarts_[static_cast<std::size_t>(row) + 1]; }

 private:
  std::vector<std::uint32_t> rowStarts_;  // where each row's runs begin in runs_, and one past the last
  std::vector<Run> runs_;
};

// As blendPixels or blendModulatedPixels, for the part of a picture whose top left pixel is (column, row)
// of the picture `runs` were cut from.
void blendPixelsByRuns(const PixelRows& rows, SourceOrder order, Modulation modulation, const AlphaRuns& runs,
                       int column, int row);
// A rectangle of a picture stretched to another size, nearest texel, as SDL's scaling blit samples it.
struct ScaledRows {
  const std::uint32_t* source;  // the rectangle's top left texel
  std::ptrdiff_t sourceStride;
  int sourceWidth;
  int sourceHeight;
  std::uint32_t* target;  // the top left pixel drawn
  std::ptrdiff_t targetStride;
  int width;
  int height;
};
// Blended as blendModulatedPixels; both below 32768 texels and pixels a side.
void blendScaledPixels(const ScaledRows& rows, SourceOrder order, Modulation modulation);

// A rectangle of `target` blended with one colour, as SDL's blended fill.
void blendFill(std::uint32_t* target, std::ptrdiff_t stride, int width, int height, std::uint8_t r,
               std::uint8_t g, std::uint8_t b, std::uint8_t a);

}  // namespace engine::sdl
