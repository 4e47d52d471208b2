#include "skeleton/skeleton_pose.h"

#include <algorithm>
#include <cmath>

namespace engine::skeleton {
namespace {

constexpr double kRadiansPerDegree = 3.14159265358979323846 / 180.0;
constexpr int kBezierSteps = 24;

float cubic(float p0, float p1, float p2, float p3, float s) {
  const float u = 1 - s;
  return u * u * u * p0 + 3 * u * u * s * p1 + 3 * u * s * s * p2 + s * s * s * p3;
}

// The curve runs from (t0, v0) to (t1, v1) with handles (cx1, cy1), (cx2, cy2). Handles are kept
// inside the step's time span so that time only moves forward along the curve.
float bezierValue(float t0, float v0, const std::array<float, 4>& handles, float t1, float v1, float time) {
  if (time <= t0) return v0;
  if (time >= t1) return v1;
  const float cx1 = std::clamp(handles[0], t0, t1);
  const float cx2 = std::clamp(handles[2], t0, t1);
  float low = 0, high = 1;
  for (int i = 0; i < kBezierSteps; ++i) {
    const float mid = (low + high) / 2;
    if (cubic(t0, cx1, cx2, t1, mid) < time) {
      low = mid;
    } else {
      high = mid;
    }
  }
  return cubic(v0, handles[1], handles[3], v1, (low + high) / 2);
}

Affine localTransform(const BoneValues& values) {
  const double radians = values.rotation * kRadiansPerDegree;
  const auto cosR = static_cast<float>(std::cos(radians));
  const auto sinR = static_cast<float>(std::sin(radians));
  // Counter-clockwise in a y-up space.
  return {cosR * values.scaleX,
          sinR * values.scaleX,
          -sinR * values.scaleY,
          cosR * values.scaleY,
          values.x,
          values.y};
}

}  // namespace

float sampleChannel(const std::vector<CurveKey>& keys, int channel, float time) {
  const auto after = std::upper_bound(keys.begin(), keys.end(), time,
                                      [](float t, const CurveKey& key) { return t < key.time; });
  if (after == keys.begin()) return keys.front().value[channel];
  const CurveKey& key = *(after - 1);
  if (after == keys.end()) return key.value[channel];
  const CurveKey& next = *after;
  switch (key.curve) {
    case CurveType::Stepped:
      return key.value[channel];
    case CurveType::Linear: {
      const float progress = (time - key.time) / (next.time - key.time);
      return key.value[channel] + (next.value[channel] - key.value[channel]) * progress;
    }
    case CurveType::Bezier:
      return bezierValue(key.time, key.value[channel], key.bezier[channel], next.time, next.value[channel],
                         time);
  }
  return key.value[channel];
}

Pose::Pose(const SkeletonData* data)
    : data_(data),
      local_(data->bones.size()),
      world_(data->bones.size()),
      attachments_(data->slots.size(), -1) {
  setToSetupPose();
}

void Pose::setToSetupPose() {
  for (std::size_t i = 0; i < local_.size(); ++i) local_[i] = data_->bones[i].setup;
  for (std::size_t i = 0; i < attachments_.size(); ++i) attachments_[i] = data_->slots[i].attachment;
  updateWorldTransforms();
}

void Pose::apply(const Animation& animation, float time) {
  for (std::size_t i = 0; i < local_.size(); ++i) local_[i] = data_->bones[i].setup;
  for (std::size_t i = 0; i < attachments_.size(); ++i) attachments_[i] = data_->slots[i].attachment;
  // Before its first key a timeline leaves the set-up value.
  for (const BoneTimeline& timeline : animation.bones) {
    if (time < timeline.keys.front().time) continue;
    const BoneValues& setup = data_->bones[timeline.bone].setup;
    BoneValues& bone = local_[timeline.bone];
    const float first = sampleChannel(timeline.keys, 0, time);
    switch (timeline.property) {
      case BoneProperty::Rotate:
        bone.rotation = setup.rotation + first;
        break;
      case BoneProperty::Translate:
        bone.x = setup.x + first;
        bone.y = setup.y + sampleChannel(timeline.keys, 1, time);
        break;
      case BoneProperty::Scale:
        bone.scaleX = setup.scaleX * first;
        bone.scaleY = setup.scaleY * sampleChannel(timeline.keys, 1, time);
        break;
      case BoneProperty::TranslateX:
        bone.x = setup.x + first;
        break;
      case BoneProperty::TranslateY:
        bone.y = setup.y + first;
        break;
      case BoneProperty::ScaleX:
        bone.scaleX = setup.scaleX * first;
        break;
      case BoneProperty::ScaleY:
        bone.scaleY = setup.scaleY * first;
        break;
    }
  }
  for (const AttachmentTimeline& timeline : animation.attachments) {
    const auto after = std::upper_bound(timeline.keys.begin(), timeline.keys.end(), time,
                                        [](float t, const AttachmentKey& key) { return t < key.time; });
    if (after != timeline.keys.begin()) attachments_[timeline.slot] = (after - 1)->attachment;
  }
  updateWorldTransforms();
}

void Pose::updateWorldTransforms() {
  for (std::size_t i = 0; i < local_.size(); ++i) {
    const Affine local = localTransform(local_[i]);
    const int parent = data_->bones[i].parent;
    world_[i] = parent >= 0 ? world_[parent] * local : local;
  }
}

bool Pose::slotCorners(int slot, std::array<Vec2, 4>& corners) const {
  const int index = attachments_[slot];
  if (index < 0) return false;
  const RegionAttachment& attachment = data_->attachments[index];
  if (!attachment.drawable) return false;
  const Affine& bone = world_[data_->slots[slot].bone];
  for (int i = 0; i < 4; ++i) corners[i] = bone.apply(attachment.corners[i]);
  return true;
}

}  // namespace engine::skeleton
