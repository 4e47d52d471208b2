#pragma once

#include "assets/canvas.h"

// The colours shared by every painter, so the three rooms, the people and the things look like one
// picture book.
namespace assetgen::palette {

inline constexpr Colour kSkin = hex(0xffdcc0);
inline constexpr Colour kSkinShade = hex(0xf5bf9e);
inline constexpr Colour kBlush = hex(0xff8fa3, 0.55);
inline constexpr Colour kEye = hex(0x3b2a22);
inline constexpr Colour kMouth = hex(0xd9465e);
inline constexpr Colour kBabyHair = hex(0xa86b3c);
inline constexpr Colour kMotherHair = hex(0x6b3f26);
inline constexpr Colour kNannyHair = hex(0x2f2a33);

inline constexpr Colour kPink = hex(0xff8fb8);
inline constexpr Colour kHotPink = hex(0xff4f8b);
inline constexpr Colour kRed = hex(0xf0474f);
inline constexpr Colour kOrange = hex(0xff9f43);
inline constexpr Colour kYellow = hex(0xffd93d);
inline constexpr Colour kGold = hex(0xf6b93b);
inline constexpr Colour kGreen = hex(0x6ccf6a);
inline constexpr Colour kMint = hex(0x8fe3c8);
inline constexpr Colour kTeal = hex(0x2ec4b6);
inline constexpr Colour kSky = hex(0x8fd3ff);
inline constexpr Colour kBlue = hex(0x4d96ff);
inline constexpr Colour kNavy = hex(0x2f4b8f);
inline constexpr Colour kPurple = hex(0xa77bff);
inline constexpr Colour kLilac = hex(0xd6b8ff);
inline constexpr Colour kBrown = hex(0xa0683f);
inline constexpr Colour kWood = hex(0xd9a066);
inline constexpr Colour kCream = hex(0xfff6e0);
inline constexpr Colour kGrey = hex(0xb8bcc8);
inline constexpr Colour kSilver = hex(0xdfe4ec);
inline constexpr Colour kWater = hex(0x7fd6ff);
inline constexpr Colour kFoam = hex(0xffffff);
inline constexpr Colour kFoamShade = hex(0xd8efff);

}  // namespace assetgen::palette
