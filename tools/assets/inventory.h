#pragma once

#include <span>
#include <string>
#include <string_view>

namespace assetgen {

class Canvas;
class SoundScript;

enum class Kind {
  Picture,        // PNG
  Photo,          // JPG
  Voice,          // spoken line, MP3
  Effect,         // synthesised effect, MP3 or WAV
  Music,          // looping background track, MP3
  SkeletonJson,   // skeleton data
  SkeletonAtlas,  // text atlas of a skeleton
};

using Painter = void (*)(Canvas&, int variant);
using Synth = void (*)(SoundScript&, int variant);

// Languages of the spoken lines, kept in `variant` of voice rows.
inline constexpr int kEnglish = 0;
inline constexpr int kVietnamese = 1;

// One file the game loads, with how it is made and what it shows or sounds like.
struct Asset {
  std::string_view path;
  Kind kind;
  int width = 0;  // pictures, in pixels
  int height = 0;
  Painter paint = nullptr;
  Synth synth = nullptr;
  int variant = 0;  // which drawing of a family, the voice's language, or which skeleton
  std::string_view what;
  std::string_view line;  // voices: the words when the file name carries none (or lacks accents)
};

// Every asset, in the order the generator makes them.
std::span<const Asset> inventory();

const Asset* findAsset(std::string_view path);
bool isPicture(const Asset& asset);
bool isSound(const Asset& asset);
std::string_view kindName(Kind kind);
// "800 x 480", "spoken", "effect", ... for listings.
std::string sizeText(const Asset& asset);

}  // namespace assetgen
