#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>

#include "engine/log.h"
#include "engine/renderer.h"
#include "engine/skeleton.h"
#include "engine/stage.h"
#include "engine/texture.h"
#include "skeleton/skeleton_loader.h"
#include "skeleton/skeleton_pose.h"

namespace engine {
namespace {

constexpr double kDegreesPerRadian = 180.0 / 3.14159265358979323846;
constexpr double kCompleteEpsilon = 1e-6;
constexpr int kQuadIndices[6] = {0, 1, 2, 2, 3, 0};

bool readFile(const std::string& fullPath, std::string& contents) {
  std::ifstream in(fullPath, std::ios::binary);
  if (!in) return false;
  contents.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return !in.bad();
}

std::string folderOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

std::uint8_t toByte(float unit) {
  return static_cast<std::uint8_t>(std::lround(std::clamp(unit, 0.0f, 1.0f) * 255));
}

BoneTransform decompose(const Affine& t) {
  BoneTransform result;
  result.x = t.tx;
  result.y = t.ty;
  result.rotation = static_cast<float>(std::atan2(t.b, t.a) * kDegreesPerRadian);
  result.scaleX = std::hypot(t.a, t.b);
  result.scaleY = result.scaleX != 0 ? (t.a * t.d - t.b * t.c) / result.scaleX : std::hypot(t.c, t.d);
  return result;
}

}  // namespace

struct SkeletonNode::Model {
  skeleton::SkeletonData data;
  std::vector<std::shared_ptr<Texture>> pages;
  skeleton::Pose pose{&data};
  // Reused from frame to frame.
  std::vector<Vertex> vertices;
  std::vector<int> indices;
};

std::unique_ptr<SkeletonNode> SkeletonNode::create(const std::string& jsonPath, const std::string& atlasPath,
                                                   float scale) {
  auto node = std::make_unique<SkeletonNode>();
  node->load(jsonPath, atlasPath, scale);
  return node;
}

SkeletonNode::SkeletonNode() : model_(std::make_unique<Model>()) {}

SkeletonNode::~SkeletonNode() = default;

void SkeletonNode::load(const std::string& jsonPath, const std::string& atlasPath, float scale) {
  Stage* stage = Stage::current();
  const auto resolve = [stage](const std::string& path) { return stage ? stage->fullAssetPath(path) : path; };
  auto model = std::make_unique<Model>();

  std::string json;
  if (readFile(resolve(jsonPath), json)) {
    model->data = skeleton::parseSkeleton(json, scale);
  } else {
    log("skeleton: cannot read \"%s\"", jsonPath.c_str());
  }

  std::string atlasText;
  skeleton::AtlasData atlas;
  const bool haveAtlas = readFile(resolve(atlasPath), atlasText);
  if (haveAtlas) {
    atlas = skeleton::parseAtlas(atlasText);
  } else {
    log("skeleton: cannot read atlas \"%s\"; nothing is drawn", atlasPath.c_str());
  }
  if (haveAtlas && !stage) log("skeleton: no stage to load the atlas pages; nothing is drawn");
  const std::string folder = folderOf(atlasPath);
  for (skeleton::AtlasPage& page : atlas.pages) {
    std::shared_ptr<Texture> texture = stage ? stage->textureCache().get(folder + page.name) : nullptr;
    if (texture && (page.width <= 0 || page.height <= 0)) {
      page.width = static_cast<float>(texture->width());
      page.height = static_cast<float>(texture->height());
    }
    model->pages.push_back(std::move(texture));
  }
  if (haveAtlas) {
    skeleton::bindAtlas(model->data, atlas);
  } else {
    for (skeleton::RegionAttachment& attachment : model->data.attachments) attachment.drawable = false;
  }

  model->pose = skeleton::Pose(&model->data);
  model_ = std::move(model);
  animation_ = -1;
  trackTime_ = 0;
}

bool SkeletonNode::isLoaded() const { return !model_->data.bones.empty(); }

bool SkeletonNode::setAnimation(int track, const std::string& name, bool loop) {
  if (track != 0 && !warnedTrack_) {
    warnedTrack_ = true;
    log("skeleton: only track 0 plays; an animation set on track %d replaces it", track);
  }
  const int index = model_->data.findAnimation(name);
  if (index < 0) {
    log("skeleton: no animation \"%s\"", name.c_str());
    return false;
  }
  animation_ = index;
  loop_ = loop;
  trackTime_ = 0;
  applyAnimation();
  return true;
}

void SkeletonNode::clearTracks() {
  animation_ = -1;
  trackTime_ = 0;
}

void SkeletonNode::setToSetupPose() { model_->pose.setToSetupPose(); }

bool SkeletonNode::hasAnimation(const std::string& name) const {
  return model_->data.findAnimation(name) >= 0;
}

std::vector<std::string> SkeletonNode::animationNames() const {
  std::vector<std::string> names;
  for (const skeleton::Animation& animation : model_->data.animations) names.push_back(animation.name);
  return names;
}

std::string SkeletonNode::currentAnimation() const {
  return animation_ >= 0 ? model_->data.animations[animation_].name : std::string();
}

float SkeletonNode::animationDuration() const {
  return animation_ >= 0 ? model_->data.animations[animation_].duration : 0.0f;
}

float SkeletonNode::animationTime() const {
  if (animation_ < 0) return 0;
  const double duration = animationDuration();
  if (loop_ && duration > 0) return static_cast<float>(std::fmod(trackTime_, duration));
  return static_cast<float>(std::min(trackTime_, duration));
}

bool SkeletonNode::isAnimationComplete() const {
  if (animation_ < 0) return true;
  return !loop_ && trackTime_ + kCompleteEpsilon >= animationDuration();
}

std::optional<Affine> SkeletonNode::boneWorldTransform(const std::string& bone) const {
  const int index = model_->data.findBone(bone);
  if (index < 0) return std::nullopt;
  return model_->pose.world(index);
}

std::optional<BoneTransform> SkeletonNode::boneWorld(const std::string& bone) const {
  const std::optional<Affine> world = boneWorldTransform(bone);
  if (!world) return std::nullopt;
  return decompose(*world);
}

std::optional<BoneTransform> SkeletonNode::boneLocal(const std::string& bone) const {
  const int index = model_->data.findBone(bone);
  if (index < 0) return std::nullopt;
  const skeleton::BoneValues& values = model_->pose.local(index);
  return BoneTransform{values.x, values.y, values.rotation, values.scaleX, values.scaleY};
}

std::string SkeletonNode::slotAttachment(const std::string& slot) const {
  const int index = model_->data.findSlot(slot);
  if (index < 0) return {};
  const int attachment = model_->pose.attachment(index);
  return attachment >= 0 ? model_->data.attachments[attachment].name : std::string();
}

void SkeletonNode::onEnter() {
  Node::onEnter();
  scheduleUpdate();
}

void SkeletonNode::update(float dt) {
  if (animation_ < 0) return;
  trackTime_ += static_cast<double>(dt) * timeScale_;
  applyAnimation();
}

void SkeletonNode::applyAnimation() {
  if (animation_ < 0) return;
  model_->pose.apply(model_->data.animations[animation_], animationTime());
}

void SkeletonNode::draw(Renderer& renderer, const Affine& nodeToWorld) {
  Model& model = *model_;
  const skeleton::SkeletonData& data = model.data;
  const Color3B tint = color();
  const float nodeAlpha = static_cast<float>(opacity()) / 255.0f;
  const Texture* batchTexture = nullptr;
  BlendMode batchBlend = BlendMode::Normal;
  model.vertices.clear();
  model.indices.clear();
  const auto flush = [&] {
    if (model.indices.empty()) return;
    renderer.drawTriangles(batchTexture, model.vertices.data(), static_cast<int>(model.vertices.size()),
                           model.indices.data(), static_cast<int>(model.indices.size()), batchBlend);
    model.vertices.clear();
    model.indices.clear();
  };

  std::array<Vec2, 4> corners;
  for (std::size_t i = 0; i < data.slots.size(); ++i) {
    const int slot = static_cast<int>(i);
    if (!model.pose.slotCorners(slot, corners)) continue;
    const skeleton::RegionAttachment& attachment = data.attachments[model.pose.attachment(slot)];
    const Texture* texture = static_cast<std::size_t>(attachment.page) < model.pages.size()
                                 ? model.pages[attachment.page].get()
                                 : nullptr;
    if (!texture) continue;
    const Color4F& slotColor = data.slots[i].color;
    const Color4F& ownColor = attachment.color;
    const Color4B colour{toByte(tint.r / 255.0f * slotColor.r * ownColor.r),
                         toByte(tint.g / 255.0f * slotColor.g * ownColor.g),
                         toByte(tint.b / 255.0f * slotColor.b * ownColor.b),
                         toByte(nodeAlpha * slotColor.a * ownColor.a)};
    if (colour.a == 0) continue;
    const BlendMode blend = data.slots[i].blend;
    if (texture != batchTexture || blend != batchBlend) flush();
    batchTexture = texture;
    batchBlend = blend;
    const int base = static_cast<int>(model.vertices.size());
    for (int corner = 0; corner < 4; ++corner)
      model.vertices.push_back({nodeToWorld.apply(corners[corner]), attachment.uvs[corner], colour});
    for (int index : kQuadIndices) model.indices.push_back(base + index);
  }
  flush();
}

}  // namespace engine
