// Feeds bytes to the skeleton JSON and atlas loaders, then poses every animation. Input before the
// first NUL byte is the skeleton, the rest the atlas; without a NUL both loaders read all of it.
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/log.h"
#include "skeleton/skeleton_loader.h"
#include "skeleton/skeleton_pose.h"

namespace {

constexpr std::size_t kMaxAnimations = 8;
constexpr float kPageFallbackSize = 64;

bool quiet = [] {
  engine::setLogSink([](const std::string&) {});
  return true;
}();

void check(bool invariant) {
  if (!invariant) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(bytes), size);
  const std::size_t split = input.find('\0');
  const std::string_view json = split == std::string_view::npos ? input : input.substr(0, split);
  const std::string_view atlasText = split == std::string_view::npos ? input : input.substr(split + 1);

  using namespace engine::skeleton;
  SkeletonData data = parseSkeleton(json, 1.5f);
  AtlasData atlas = parseAtlas(atlasText);
  for (AtlasPage& page : atlas.pages) {
    if (page.width <= 0 || page.height <= 0) page.width = page.height = kPageFallbackSize;
  }
  bindAtlas(data, atlas);

  for (std::size_t i = 0; i < data.bones.size(); ++i) check(data.bones[i].parent < static_cast<int>(i));
  for (const SlotData& slot : data.slots)
    check(slot.bone >= 0 && slot.bone < static_cast<int>(data.bones.size()));

  Pose pose(&data);
  std::array<engine::Vec2, 4> corners;
  const std::size_t animations = std::min(data.animations.size(), kMaxAnimations);
  for (std::size_t a = 0; a < animations; ++a) {
    const Animation& animation = data.animations[a];
    for (const float time : {-1.0f, 0.0f, animation.duration / 3, animation.duration / 2, animation.duration,
                             animation.duration * 2 + 0.25f}) {
      pose.apply(animation, time);
      for (std::size_t s = 0; s < data.slots.size(); ++s) pose.slotCorners(static_cast<int>(s), corners);
    }
  }
  return 0;
}
