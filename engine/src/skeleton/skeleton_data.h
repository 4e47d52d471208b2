#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/renderer.h"
#include "engine/types.h"

namespace engine::skeleton {

struct AtlasPage {
  std::string name;  // picture file, relative to the atlas file's folder
  float width = 0;   // 0 when the atlas does not say; the picture's own size is used then
  float height = 0;
};

struct AtlasRegion {
  std::string name;
  int page = 0;
  // Where the packed picture sits in the page, pixels from the top left. width × height is the
  // packed picture before it was turned for packing; turned by 90 or 270 it covers height × width.
  float x = 0, y = 0, width = 0, height = 0;
  // Whitespace stripped before packing: from the left and bottom of the original picture.
  float offsetX = 0, offsetY = 0;
  float originalWidth = 0, originalHeight = 0;
  int degrees = 0;  // 0, 90, 180 or 270; the picture is stored turned clockwise by this much
  int index = -1;
};

struct AtlasData {
  std::vector<AtlasPage> pages;
  std::vector<AtlasRegion> regions;

  // The first region of that name, or null.
  const AtlasRegion* findRegion(const std::string& name) const;
};

// Local transform values in the skeleton's own convention: y up, degrees counter-clockwise.
struct BoneValues {
  float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1;
};

struct BoneData {
  std::string name;
  int parent = -1;  // always an earlier bone
  float length = 0;
  BoneValues setup;
};

struct SlotData {
  std::string name;
  int bone = 0;
  int attachment = -1;  // index into SkeletonData::attachments, -1 for none
  Color4F color;
  BlendMode blend = BlendMode::Normal;
};

struct RegionAttachment {
  std::string name;  // the name slots and timelines use
  std::string path;  // the atlas region it shows
  float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1, width = 0, height = 0;
  Color4F color;
  bool drawable = false;  // a region attachment bound to an atlas region
  int page = -1;
  // Corners in bone space (bottom left, top left, top right, bottom right) and their uvs.
  std::array<Vec2, 4> corners{};
  std::array<Vec2, 4> uvs{};
};

enum class CurveType : std::uint8_t { Linear, Stepped, Bezier };

// One key of a bone timeline; the curve leads to the next key.
struct CurveKey {
  float time = 0;
  std::array<float, 2> value{};
  CurveType curve = CurveType::Linear;
  // Per channel: cx1, cy1, cx2, cy2 in absolute time and value.
  std::array<std::array<float, 4>, 2> bezier{};
};

enum class BoneProperty : std::uint8_t { Rotate, Translate, Scale, TranslateX, TranslateY, ScaleX, ScaleY };

struct BoneTimeline {
  int bone = 0;
  BoneProperty property = BoneProperty::Rotate;
  int channels = 1;
  std::vector<CurveKey> keys;  // sorted by time, never empty
};

struct AttachmentKey {
  float time = 0;
  int attachment = -1;
};

struct AttachmentTimeline {
  int slot = 0;
  std::vector<AttachmentKey> keys;  // sorted by time, never empty
};

struct Animation {
  std::string name;
  float duration = 0;
  std::vector<BoneTimeline> bones;
  std::vector<AttachmentTimeline> attachments;
};

struct SkeletonData {
  std::vector<BoneData> bones;
  std::vector<SlotData> slots;
  std::vector<RegionAttachment> attachments;
  // Per slot: the default skin's attachments by name.
  std::vector<std::unordered_map<std::string, int>> skin;
  std::vector<Animation> animations;

  int findBone(const std::string& name) const;
  int findSlot(const std::string& name) const;
  int findAnimation(const std::string& name) const;
  // The default skin's attachment of that name for the slot, or -1.
  int findAttachment(int slot, const std::string& name) const;
};

}  // namespace engine::skeleton
