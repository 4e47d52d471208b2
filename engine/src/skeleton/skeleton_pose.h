#pragma once

#include <array>
#include <vector>

#include "skeleton/skeleton_data.h"

namespace engine::skeleton {

// The value of one channel of a timeline at `time` (not before its first key).
float sampleChannel(const std::vector<CurveKey>& keys, int channel, float time);

// The changing state of one skeleton: local bone values, world transforms, shown attachments.
// World transforms are in the skeleton's space (y up), which is the owning node's content space.
class Pose {
 public:
  explicit Pose(const SkeletonData* data);

  void setToSetupPose();
  // Poses the skeleton from the set-up pose at `time` seconds into the animation.
  void apply(const Animation& animation, float time);
  void updateWorldTransforms();

  const BoneValues& local(int bone) const { return local_[bone]; }
  const Affine& world(int bone) const { return world_[bone]; }
  int attachment(int slot) const { return attachments_[slot]; }
  // The slot's quad in skeleton space; false when the slot shows nothing drawable.
  bool slotCorners(int slot, std::array<Vec2, 4>& corners) const;

 private:
  const SkeletonData* data_;
  std::vector<BoneValues> local_;
  std::vector<Affine> world_;
  std::vector<int> attachments_;
};

}  // namespace engine::skeleton
