#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <exception>
#include <functional>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/log.h"
#include "skeleton/skeleton_loader.h"

namespace engine::skeleton {
namespace {

using Json = nlohmann::json;

// The two field forms: 3.8 (skins as an object, rotate keys "angle", curves normalised to 0..1)
// and 4.x (skins as an array, rotate keys "value", curves per channel in time and value units).
enum class Form { V3, V4 };

constexpr int kMaxScanDepth = 64;

const Json* member(const Json& object, const char* key) {
  if (!object.is_object()) return nullptr;
  const auto found = object.find(key);
  return found == object.end() ? nullptr : &*found;
}

float number(const Json& object, const char* key, float fallback) {
  const Json* value = member(object, key);
  if (!value || !value->is_number()) return fallback;
  const auto result = value->get<double>();
  return std::isfinite(result) ? static_cast<float>(result) : fallback;
}

std::string text(const Json& object, const char* key, const std::string& fallback = {}) {
  const Json* value = member(object, key);
  return value && value->is_string() ? value->get<std::string>() : fallback;
}

bool parseHexColor(const std::string& hex, Color4F& out) {
  if (hex.size() != 6 && hex.size() != 8) return false;
  float channels[4] = {1, 1, 1, 1};
  for (std::size_t i = 0; i < hex.size() / 2; ++i) {
    const std::string pair = hex.substr(i * 2, 2);
    if (!std::isxdigit(static_cast<unsigned char>(pair[0])) ||
        !std::isxdigit(static_cast<unsigned char>(pair[1])))
      return false;
    channels[i] = static_cast<float>(std::strtol(pair.c_str(), nullptr, 16)) / 255.0f;
  }
  out = {channels[0], channels[1], channels[2], channels[3]};
  return true;
}

// The format's version string is the one value of the skeleton's metadata that reads "<major>.<minor>".
int versionMajor(const Json& meta) {
  if (!meta.is_object()) return -1;
  for (const auto& item : meta.items()) {
    if (!item.value().is_string()) continue;
    const std::string value = item.value().get<std::string>();
    std::size_t digits = 0;
    while (digits < value.size() && std::isdigit(static_cast<unsigned char>(value[digits]))) ++digits;
    if (digits == 0 || digits > 3 || digits + 1 >= value.size() || value[digits] != '.' ||
        !std::isdigit(static_cast<unsigned char>(value[digits + 1])))
      continue;
    return std::atoi(value.substr(0, digits).c_str());
  }
  return -1;
}

Form detectForm(const Json& root) {
  if (const Json* meta = member(root, "skeleton")) {
    const int major = versionMajor(*meta);
    if (major >= 0) return major < 4 ? Form::V3 : Form::V4;
  }
  if (const Json* skins = member(root, "skins")) {
    if (skins->is_array()) return Form::V4;
    if (skins->is_object()) return Form::V3;
  }
  if (const Json* animations = member(root, "animations"); animations && animations->is_object()) {
    for (const auto& animation : animations->items()) {
      const Json* bones = member(animation.value(), "bones");
      if (!bones || !bones->is_object()) continue;
      for (const auto& bone : bones->items()) {
        const Json* rotate = member(bone.value(), "rotate");
        if (!rotate || !rotate->is_array()) continue;
        for (const Json& key : *rotate) {
          if (member(key, "angle")) return Form::V3;
          if (member(key, "value")) return Form::V4;
        }
      }
    }
  }
  return Form::V4;
}

// The latest "time" anywhere inside a timeline we do not play, so it still counts for the duration.
float latestTime(const Json& value, int depth = 0) {
  if (depth > kMaxScanDepth) return 0;
  float latest = 0;
  if (value.is_object()) {
    latest = std::max(latest, number(value, "time", 0));
    for (const auto& item : value.items()) latest = std::max(latest, latestTime(item.value(), depth + 1));
  } else if (value.is_array()) {
    for (const Json& element : value) latest = std::max(latest, latestTime(element, depth + 1));
  }
  return latest;
}

// A key's curve as written, before the next key is known.
struct RawCurve {
  CurveType type = CurveType::Linear;
  bool normalised = false;
  std::vector<float> numbers;
};

struct PropertyInfo {
  const char* name;
  BoneProperty property;
  int channels;
  float fallback;  // the value of a missing field
  bool scaled;     // a distance, multiplied by the loading scale
};

// clang-format off
constexpr PropertyInfo kBoneProperties[] = {
//  name          property                    channels  fallback  scaled
  { "rotate",     BoneProperty::Rotate,       1,        0.0f,     false },
  { "translate",  BoneProperty::Translate,    2,        0.0f,     true  },
  { "scale",      BoneProperty::Scale,        2,        1.0f,     false },
  { "translatex", BoneProperty::TranslateX,   1,        0.0f,     true  },
  { "translatey", BoneProperty::TranslateY,   1,        0.0f,     true  },
  { "scalex",     BoneProperty::ScaleX,       1,        1.0f,     false },
  { "scaley",     BoneProperty::ScaleY,       1,        1.0f,     false },
};
// clang-format on

class SkeletonParser {
 public:
  explicit SkeletonParser(float scale) : scale_(std::isfinite(scale) ? scale : 1.0f) {}

  SkeletonData run(std::string_view source) {
    Json root;
    try {
      root = Json::parse(source.begin(), source.end());
    } catch (const Json::exception& error) {
      log("skeleton: broken JSON: %s", error.what());
      return {};
    }
    if (!root.is_object()) {
      log("skeleton: the JSON is not an object; nothing loaded");
      return {};
    }
    form_ = detectForm(root);
    if (const Json* bones = member(root, "bones")) readBones(*bones);
    if (data_.bones.empty()) log("skeleton: no usable bones");
    if (const Json* slots = member(root, "slots")) readSlots(*slots);
    data_.skin.resize(data_.slots.size());
    if (const Json* skins = member(root, "skins")) readSkins(*skins);
    resolveSetupAttachments();
    for (const char* constraint : {"ik", "transform", "path", "physics"}) {
      const Json* list = member(root, constraint);
      if (list && list->is_array() && !list->empty())
        note(std::string("constraint:") + constraint,
             std::string(constraint) + " constraints are not applied");
    }
    if (const Json* animations = member(root, "animations"); animations && animations->is_object()) {
      for (const auto& animation : animations->items()) readAnimation(animation.key(), animation.value());
    }
    return std::move(data_);
  }

 private:
  // Logs a line the first time a kind of thing turns up in this file.
  void note(const std::string& kind, const std::string& message) {
    if (notes_.insert(kind).second) log("skeleton: %s", message.c_str());
  }

  struct RawBone {
    std::string name;
    std::string parent;
    BoneData data;
  };

  void readBones(const Json& list) {
    if (!list.is_array()) {
      log("skeleton: \"bones\" is not a list");
      return;
    }
    std::vector<RawBone> raw;
    std::unordered_map<std::string, int> byName;
    for (const Json& entry : list) {
      const std::string name = text(entry, "name");
      if (name.empty()) {
        note("bone:unnamed", "a bone without a name is left out");
        continue;
      }
      if (byName.count(name)) {
        log("skeleton: bone \"%s\" is defined twice; the second is left out", name.c_str());
        continue;
      }
      byName.emplace(name, static_cast<int>(raw.size()));
      raw.push_back({name, text(entry, "parent"), readBone(name, entry)});
    }
    orderBones(raw, byName);
  }

  BoneData readBone(const std::string& name, const Json& entry) {
    BoneData bone;
    bone.name = name;
    bone.length = number(entry, "length", 0) * scale_;
    bone.setup.x = number(entry, "x", 0) * scale_;
    bone.setup.y = number(entry, "y", 0) * scale_;
    bone.setup.rotation = number(entry, "rotation", 0);
    bone.setup.scaleX = number(entry, "scaleX", 1);
    bone.setup.scaleY = number(entry, "scaleY", 1);
    if (number(entry, "shearX", 0) != 0 || number(entry, "shearY", 0) != 0)
      note("bone:shear", "bone shear is ignored");
    std::string inherit = text(entry, "inherit", text(entry, "transform", "normal"));
    if (inherit != "normal")
      note("inherit:" + inherit, "bone inherit mode \"" + inherit + "\" is treated as normal");
    const Json* inheritRotation = member(entry, "inheritRotation");
    const Json* inheritScale = member(entry, "inheritScale");
    if ((inheritRotation && *inheritRotation == false) || (inheritScale && *inheritScale == false))
      note("inherit:flags", "bones that do not inherit rotation or scale are treated as inheriting both");
    return bone;
  }

  // Keeps the bones whose parent chain reaches a root, parents first, in file order otherwise.
  void orderBones(const std::vector<RawBone>& raw, const std::unordered_map<std::string, int>& byName) {
    const int count = static_cast<int>(raw.size());
    std::vector<int> parentOf(count, -1);
    enum State { Unknown, Visiting, Kept, Dropped };
    std::vector<State> state(count, Unknown);
    for (int i = 0; i < count; ++i) {
      if (raw[i].parent.empty()) continue;
      const auto found = byName.find(raw[i].parent);
      if (found == byName.end()) {
        log("skeleton: bone \"%s\": parent \"%s\" is missing; the bone and its children are left out",
            raw[i].name.c_str(), raw[i].parent.c_str());
        state[i] = Dropped;
      } else {
        parentOf[i] = found->second;
      }
    }
    std::vector<int> newIndex(count, -1);
    std::vector<int> chain;
    for (int i = 0; i < count; ++i) {
      // Walk up to a bone already decided, then decide the whole walked chain.
      chain.clear();
      int at = i;
      while (at >= 0 && state[at] == Unknown) {
        state[at] = Visiting;
        chain.push_back(at);
        at = parentOf[at];
      }
      bool keep = at < 0 || state[at] == Kept;
      if (at >= 0 && state[at] == Visiting) {
        log("skeleton: bone \"%s\": its parents form a cycle; the bones of the cycle and their children are "
            "left out",
            raw[at].name.c_str());
        keep = false;
      }
      for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        state[*it] = keep ? Kept : Dropped;
        if (!keep) continue;
        BoneData bone = raw[*it].data;
        bone.parent = parentOf[*it] >= 0 ? newIndex[parentOf[*it]] : -1;
        newIndex[*it] = static_cast<int>(data_.bones.size());
        data_.bones.push_back(std::move(bone));
      }
    }
    const int dropped = count - static_cast<int>(data_.bones.size());
    if (dropped > 0) log("skeleton: %d bone(s) left out", dropped);
  }

  void readSlots(const Json& list) {
    if (!list.is_array()) {
      log("skeleton: \"slots\" is not a list");
      return;
    }
    for (const Json& entry : list) {
      SlotData slot;
      slot.name = text(entry, "name");
      const std::string boneName = text(entry, "bone");
      slot.bone = data_.findBone(boneName);
      if (slot.name.empty()) {
        note("slot:unnamed", "a slot without a name is left out");
        continue;
      }
      if (slot.bone < 0) {
        log("skeleton: slot \"%s\": bone \"%s\" is missing; the slot is left out", slot.name.c_str(),
            boneName.c_str());
        continue;
      }
      if (data_.findSlot(slot.name) >= 0) {
        log("skeleton: slot \"%s\" is defined twice; the second is left out", slot.name.c_str());
        continue;
      }
      readColor(entry, slot.color, "slot " + slot.name);
      const std::string blend = text(entry, "blend", "normal");
      if (blend == "additive") {
        slot.blend = BlendMode::Additive;
      } else if (blend != "normal") {
        note("blend:" + blend, "blend mode \"" + blend + "\" is drawn as normal");
      }
      if (member(entry, "dark")) note("slot:dark", "two-colour tinting (\"dark\") is ignored");
      setupNames_.push_back(text(entry, "attachment"));
      data_.slots.push_back(std::move(slot));
    }
  }

  void readColor(const Json& entry, Color4F& color, const std::string& owner) {
    const Json* value = member(entry, "color");
    if (!value) return;
    if (!value->is_string() || !parseHexColor(value->get<std::string>(), color))
      log("skeleton: %s: colour is not RRGGBBAA hex; white is used", owner.c_str());
  }

  void readSkins(const Json& skins) {
    if (skins.is_object()) {
      for (const auto& skin : skins.items()) readSkin(skin.key(), skin.value());
    } else if (skins.is_array()) {
      for (const Json& skin : skins) {
        if (const Json* attachments = member(skin, "attachments")) readSkin(text(skin, "name"), *attachments);
      }
    } else {
      log("skeleton: \"skins\" is neither an object nor a list");
    }
  }

  void readSkin(const std::string& name, const Json& slots) {
    if (name != "default") {
      note("skin:other", "only the default skin is shown (skin \"" + name + "\" and others are ignored)");
      return;
    }
    if (!slots.is_object()) return;
    for (const auto& slotEntry : slots.items()) {
      const int slot = data_.findSlot(slotEntry.key());
      if (slot < 0) {
        note("skin-slot:" + slotEntry.key(),
             "skin: slot \"" + slotEntry.key() + "\" is missing; its attachments are left out");
        continue;
      }
      if (!slotEntry.value().is_object()) continue;
      for (const auto& attachment : slotEntry.value().items())
        readAttachment(slot, attachment.key(), attachment.value());
    }
  }

  void readAttachment(int slot, const std::string& name, const Json& entry) {
    if (!entry.is_object()) return;
    RegionAttachment attachment;
    attachment.name = name;
    const std::string type = text(entry, "type", "region");
    if (type == "region") {
      attachment.path = text(entry, "path", text(entry, "name", name));
      attachment.x = number(entry, "x", 0) * scale_;
      attachment.y = number(entry, "y", 0) * scale_;
      attachment.rotation = number(entry, "rotation", 0);
      attachment.scaleX = number(entry, "scaleX", 1);
      attachment.scaleY = number(entry, "scaleY", 1);
      attachment.width = number(entry, "width", 0) * scale_;
      attachment.height = number(entry, "height", 0) * scale_;
      readColor(entry, attachment.color, "attachment " + name);
      attachment.drawable = true;  // until the atlas says otherwise
    } else {
      note("attachment:" + type, "attachments of type \"" + type + "\" are not drawn");
    }
    const int index = static_cast<int>(data_.attachments.size());
    data_.attachments.push_back(std::move(attachment));
    data_.skin[slot][name] = index;
  }

  void resolveSetupAttachments() {
    for (std::size_t i = 0; i < data_.slots.size(); ++i) {
      const std::string& name = setupNames_[i];
      if (name.empty()) continue;
      data_.slots[i].attachment = data_.findAttachment(static_cast<int>(i), name);
      if (data_.slots[i].attachment < 0)
        log("skeleton: slot \"%s\": attachment \"%s\" is not in the default skin",
            data_.slots[i].name.c_str(), name.c_str());
    }
  }

  void readAnimation(const std::string& name, const Json& entry) {
    if (!entry.is_object()) return;
    Animation animation;
    animation.name = name;
    float duration = 0;
    for (const auto& group : entry.items()) {
      if (group.key() == "bones") {
        readBoneTimelines(animation, group.value());
      } else if (group.key() == "slots") {
        duration = std::max(duration, readSlotTimelines(animation, group.value()));
      } else {
        note("timeline:" + group.key(), "\"" + group.key() + "\" timelines are skipped");
        duration = std::max(duration, latestTime(group.value()));
      }
    }
    for (const BoneTimeline& timeline : animation.bones)
      duration = std::max(duration, timeline.keys.back().time);
    for (const AttachmentTimeline& timeline : animation.attachments)
      duration = std::max(duration, timeline.keys.back().time);
    animation.duration = duration;
    data_.animations.push_back(std::move(animation));
  }

  void readBoneTimelines(Animation& animation, const Json& bones) {
    if (!bones.is_object()) return;
    for (const auto& boneEntry : bones.items()) {
      const int bone = data_.findBone(boneEntry.key());
      if (bone < 0) {
        note("anim-bone:" + boneEntry.key(), "animation \"" + animation.name + "\": bone \"" +
                                                 boneEntry.key() +
                                                 "\" is missing; its timelines are skipped");
        continue;
      }
      if (!boneEntry.value().is_object()) continue;
      for (const auto& timeline : boneEntry.value().items()) {
        const PropertyInfo* info = nullptr;
        for (const PropertyInfo& candidate : kBoneProperties) {
          if (timeline.key() == candidate.name) info = &candidate;
        }
        if (!info) {
          note("timeline:" + timeline.key(), "bone \"" + timeline.key() + "\" timelines are skipped");
          continue;
        }
        BoneTimeline read{bone, info->property, info->channels, readCurveKeys(timeline.value(), *info)};
        if (!read.keys.empty()) animation.bones.push_back(std::move(read));
      }
    }
  }

  std::vector<CurveKey> readCurveKeys(const Json& list, const PropertyInfo& info) {
    std::vector<CurveKey> keys;
    std::vector<RawCurve> curves;
    if (!list.is_array()) return keys;
    const float unit = info.scaled ? scale_ : 1.0f;
    for (const Json& entry : list) {
      if (!entry.is_object()) continue;
      CurveKey key;
      key.time = number(entry, "time", 0);
      if (info.channels == 2) {
        key.value = {number(entry, "x", info.fallback) * unit, number(entry, "y", info.fallback) * unit};
      } else {
        key.value[0] = number(entry, "value", number(entry, "angle", info.fallback)) * unit;
      }
      keys.push_back(key);
      curves.push_back(readCurve(entry, info.channels, unit));
    }
    // Keys come sorted from the editor; sorting keeps hand-edited files usable.
    std::vector<std::size_t> order(keys.size());
    for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t a, std::size_t b) { return keys[a].time < keys[b].time; });
    std::vector<CurveKey> sorted;
    std::vector<RawCurve> sortedCurves;
    for (std::size_t i : order) {
      sorted.push_back(keys[i]);
      sortedCurves.push_back(std::move(curves[i]));
    }
    if (form_ == Form::V3 && info.property == BoneProperty::Rotate) takeShorterWay(sorted);
    for (std::size_t i = 0; i + 1 < sorted.size(); ++i)
      setCurve(sorted[i], sorted[i + 1], sortedCurves[i], info.channels);
    return sorted;
  }

  // In the 3.8 form each step between rotation keys goes the shorter way round.
  static void takeShorterWay(std::vector<CurveKey>& keys) {
    for (std::size_t i = 1; i < keys.size(); ++i) {
      const float previous = keys[i - 1].value[0];
      float delta = std::remainder(keys[i].value[0] - previous, 360.0f);
      if (delta == 180.0f) delta = -180.0f;
      keys[i].value[0] = previous + delta;
    }
  }

  RawCurve readCurve(const Json& entry, int channels, float unit) {
    RawCurve curve;
    const Json* value = member(entry, "curve");
    if (!value) return curve;
    if (value->is_string()) {
      const std::string name = value->get<std::string>();
      if (name == "stepped") {
        curve.type = CurveType::Stepped;
      } else if (name != "linear") {
        note("curve:" + name, "curve \"" + name + "\" is played as linear");
      }
      return curve;
    }
    if (value->is_number()) {
      // 3.8: "curve": cx1, "c2": cy1, "c3": cx2, "c4": cy2, normalised to the step.
      curve.type = CurveType::Bezier;
      curve.normalised = true;
      curve.numbers = {number(entry, "curve", 0), number(entry, "c2", 0), number(entry, "c3", 1),
                       number(entry, "c4", 1)};
      return curve;
    }
    if (!value->is_array()) return curve;
    for (const Json& element : *value) {
      if (!element.is_number() || !std::isfinite(element.get<double>())) {
        note("curve:bad", "a curve with a non-number handle is played as linear");
        return curve;
      }
      curve.numbers.push_back(static_cast<float>(element.get<double>()));
    }
    curve.normalised = form_ == Form::V3;
    if (curve.numbers.size() < 4) {
      note("curve:short", "a curve with fewer than four handle numbers is played as linear");
      return curve;
    }
    curve.type = CurveType::Bezier;
    if (!curve.normalised) {
      // Per channel cx1, cy1, cx2, cy2: the cy are values of the channel and scale with it.
      for (std::size_t i = 1; i < curve.numbers.size(); i += 2) curve.numbers[i] *= unit;
      curve.numbers.resize(std::min<std::size_t>(curve.numbers.size(), 4 * channels));
    }
    return curve;
  }

  static void setCurve(CurveKey& key, const CurveKey& next, const RawCurve& raw, int channels) {
    key.curve = raw.type;
    if (raw.type != CurveType::Bezier) return;
    const float t0 = key.time;
    const float dt = next.time - key.time;
    for (int c = 0; c < channels; ++c) {
      const float v0 = key.value[c];
      const float dv = next.value[c] - v0;
      std::array<float, 4>& handles = key.bezier[c];
      if (raw.normalised) {
        handles = {t0 + raw.numbers[0] * dt, v0 + raw.numbers[1] * dv, t0 + raw.numbers[2] * dt,
                   v0 + raw.numbers[3] * dv};
      } else if (raw.numbers.size() >= static_cast<std::size_t>(4 * (c + 1))) {
        const float* n = &raw.numbers[4 * c];
        handles = {n[0], n[1], n[2], n[3]};
      } else {
        // Handles at the thirds make the curve a straight line.
        handles = {t0 + dt / 3, v0 + dv / 3, t0 + dt * 2 / 3, v0 + dv * 2 / 3};
      }
    }
  }

  float readSlotTimelines(Animation& animation, const Json& slots) {
    float duration = 0;
    if (!slots.is_object()) return duration;
    for (const auto& slotEntry : slots.items()) {
      const int slot = data_.findSlot(slotEntry.key());
      if (slot < 0) {
        note("anim-slot:" + slotEntry.key(), "animation \"" + animation.name + "\": slot \"" +
                                                 slotEntry.key() +
                                                 "\" is missing; its timelines are skipped");
        continue;
      }
      if (!slotEntry.value().is_object()) continue;
      for (const auto& timeline : slotEntry.value().items()) {
        if (timeline.key() != "attachment") {
          note("timeline:" + timeline.key(), "slot \"" + timeline.key() + "\" timelines are skipped");
          duration = std::max(duration, latestTime(timeline.value()));
          continue;
        }
        AttachmentTimeline read{slot, readAttachmentKeys(slot, timeline.value())};
        if (!read.keys.empty()) animation.attachments.push_back(std::move(read));
      }
    }
    return duration;
  }

  std::vector<AttachmentKey> readAttachmentKeys(int slot, const Json& list) {
    std::vector<AttachmentKey> keys;
    if (!list.is_array()) return keys;
    for (const Json& entry : list) {
      if (!entry.is_object()) continue;
      AttachmentKey key{number(entry, "time", 0), -1};
      const std::string name = text(entry, "name");
      if (!name.empty()) {
        key.attachment = data_.findAttachment(slot, name);
        if (key.attachment < 0)
          note("anim-attachment:" + name, "attachment \"" + name + "\" keyed on slot \"" +
                                              data_.slots[slot].name +
                                              "\" is not in the default skin; nothing is shown");
      }
      keys.push_back(key);
    }
    std::stable_sort(keys.begin(), keys.end(),
                     [](const AttachmentKey& a, const AttachmentKey& b) { return a.time < b.time; });
    return keys;
  }

  float scale_;
  Form form_ = Form::V4;
  SkeletonData data_;
  std::vector<std::string> setupNames_;
  std::set<std::string> notes_;
};

Vec2 rotated(Vec2 p, float cosR, float sinR) { return {p.x * cosR - p.y * sinR, p.x * sinR + p.y * cosR}; }

void bindRegion(RegionAttachment& attachment, const AtlasRegion& region, const AtlasPage& page) {
  const float originalWidth = region.originalWidth > 0 ? region.originalWidth : region.width;
  const float originalHeight = region.originalHeight > 0 ? region.originalHeight : region.height;
  if (originalWidth <= 0 || originalHeight <= 0 || page.width <= 0 || page.height <= 0) {
    log("skeleton: region \"%s\" or its page has no size; attachment \"%s\" is not drawn",
        region.name.c_str(), attachment.name.c_str());
    attachment.drawable = false;
    return;
  }
  // The packed picture inside the original one, whose centre sits on the attachment's position.
  const float unitX = attachment.width / originalWidth * attachment.scaleX;
  const float unitY = attachment.height / originalHeight * attachment.scaleY;
  const float left = -attachment.width / 2 * attachment.scaleX + region.offsetX * unitX;
  const float bottom = -attachment.height / 2 * attachment.scaleY + region.offsetY * unitY;
  const float right = left + region.width * unitX;
  const float top = bottom + region.height * unitY;
  const double radians = attachment.rotation * 3.14159265358979323846 / 180.0;
  const auto cosR = static_cast<float>(std::cos(radians));
  const auto sinR = static_cast<float>(std::sin(radians));
  const Vec2 at{attachment.x, attachment.y};
  attachment.corners = {at + rotated({left, bottom}, cosR, sinR), at + rotated({left, top}, cosR, sinR),
                        at + rotated({right, top}, cosR, sinR), at + rotated({right, bottom}, cosR, sinR)};

  const bool sideways = region.degrees == 90 || region.degrees == 270;
  const float coveredWidth = sideways ? region.height : region.width;
  const float coveredHeight = sideways ? region.width : region.height;
  const float u = region.x / page.width, v = region.y / page.height;
  const float u2 = (region.x + coveredWidth) / page.width, v2 = (region.y + coveredHeight) / page.height;
  // Page corners clockwise from the top left; a picture stored turned clockwise by k quarter turns
  // has its own top left on page corner k.
  const Vec2 pageCorners[4] = {{u, v}, {u2, v}, {u2, v2}, {u, v2}};
  const int turn = region.degrees / 90;
  const auto pageCorner = [&](int pictureCorner) { return pageCorners[(pictureCorner + turn) % 4]; };
  // Picture corners clockwise: 0 top left, 1 top right, 2 bottom right, 3 bottom left.
  attachment.uvs = {pageCorner(3), pageCorner(0), pageCorner(1), pageCorner(2)};
  attachment.page = region.page;
}

}  // namespace

int SkeletonData::findBone(const std::string& name) const {
  for (std::size_t i = 0; i < bones.size(); ++i) {
    if (bones[i].name == name) return static_cast<int>(i);
  }
  return -1;
}

int SkeletonData::findSlot(const std::string& name) const {
  for (std::size_t i = 0; i < slots.size(); ++i) {
    if (slots[i].name == name) return static_cast<int>(i);
  }
  return -1;
}

int SkeletonData::findAnimation(const std::string& name) const {
  for (std::size_t i = 0; i < animations.size(); ++i) {
    if (animations[i].name == name) return static_cast<int>(i);
  }
  return -1;
}

int SkeletonData::findAttachment(int slot, const std::string& name) const {
  if (slot < 0 || static_cast<std::size_t>(slot) >= skin.size()) return -1;
  const auto found = skin[slot].find(name);
  return found == skin[slot].end() ? -1 : found->second;
}

SkeletonData parseSkeleton(std::string_view json, float scale) {
  try {
    return SkeletonParser(scale).run(json);
  } catch (const std::exception& error) {
    log("skeleton: loading failed: %s", error.what());
    return {};
  }
}

void bindAtlas(SkeletonData& data, const AtlasData& atlas) {
  std::set<std::string> reported;
  for (RegionAttachment& attachment : data.attachments) {
    if (!attachment.drawable) continue;
    const AtlasRegion* region = atlas.findRegion(attachment.path);
    if (!region || region->page < 0 || static_cast<std::size_t>(region->page) >= atlas.pages.size()) {
      if (reported.insert(attachment.path).second)
        log("skeleton: region \"%s\" is missing from the atlas; it is not drawn", attachment.path.c_str());
      attachment.drawable = false;
      continue;
    }
    bindRegion(attachment, *region, atlas.pages[region->page]);
  }
}

}  // namespace engine::skeleton
