#include <span>

#include "app/game_app.h"
#include "engine/action.h"
#include "engine/log.h"
#include "engine/particles.h"
#include "engine/random.h"
#include "engine/stage.h"
#include "games/common/item_tables.h"
#include "games/dressing/thaydo_scene.h"

using namespace engine;

namespace {

constexpr int kSparkleTag = 12299;
constexpr const char* kBlinkHead = "5.Character/baby/nham mat.png";
constexpr const char* kHappyHead = "5.Character/baby/vui.png";

struct Category {
  std::span<const char* const> items;
  float previewScale;
  Sprite* ThaydoScene::*slot;
  // The sparkle sits on the slot, or for the bow on the head, which carries the slot.
  bool sparkleOnHead;
};

// Indexed by category - 1; the button tags are the category numbers.
// clang-format off
const Category kCategories[] = {
//  table           board  slot                          on head
  { clothesItems,   1.0f,  &ThaydoScene::clothesSlot,    false },
  { shoeItems,      1.0f,  &ThaydoScene::shoeSlot,       false },
  { bowItems,       1.0f,  &ThaydoScene::bowSlot,        true },
  { bagItems,       1.0f,  &ThaydoScene::bagSlot,        false },
  { braceletItems,  2.0f,  &ThaydoScene::braceletSlot,   false },
  { necklaceItems,  2.0f,  &ThaydoScene::necklaceSlot,   false },
};
// clang-format on
constexpr Vec2 kBowSparkleOffset{-10, 20};

const Category* categoryOf(int number) {
  if (number < 1 || number > static_cast<int>(std::size(kCategories))) return nullptr;
  return &kCategories[number - 1];
}

const char* itemPicture(const Category& c, int index) {
  if (index < 0 || index >= static_cast<int>(c.items.size())) return nullptr;
  return c.items[static_cast<std::size_t>(index)];
}

struct Praise {
  std::uint32_t from;  // the smallest r that chooses it
  const char* sound;
};
// clang-format off
constexpr Praise kPraises[] = {
  { 76, "sounds/loinoi/3/hoan hao.mp3" },
  { 51, "sounds/loinoi/3/dep qua.mp3" },
  { 26, "sounds/loinoi/3/that tuyet voi.mp3" },
  { 0,  "sounds/loinoi/3/tot lam.mp3" },
};
// clang-format on

const char* praiseFor(std::uint32_t r) {
  for (const Praise& praise : kPraises) {
    if (r >= praise.from) return praise.sound;
  }
  return kPraises[std::size(kPraises) - 1].sound;
}

}  // namespace

void ThaydoScene::onClickButtonItem(Node* sender) {
  previewScale = 1.0f;
  itemIndex = 0;
  const int tag = sender->tag();
  if (const Category* c = categoryOf(tag)) {
    category = tag;
    itemCount = static_cast<int>(c->items.size());
    previewItem->setTexture(c->items[0]);
    previewScale = c->previewScale;
  }
  previewItem->setScale(previewScale);
}

void ThaydoScene::replateItem(bool next) {
  previewItem->setScale(previewScale);
  logDebug("LOG   %i", itemCount);
  itemIndex += next ? 1 : -1;
  if (itemIndex < 0) itemIndex = itemCount - 1;
  if (itemIndex >= itemCount) itemIndex = 0;
  if (const Category* c = categoryOf(category)) {
    if (const char* picture = itemPicture(*c, itemIndex)) previewItem->setTexture(picture);
  }
}

void ThaydoScene::dress() {
  const Category* c = categoryOf(category);
  if (!c) return;
  const char* picture = itemPicture(*c, itemIndex);
  if (!picture) return;
  (this->*c->slot)->setTexture(picture);
  runSelected(category);
}

void ThaydoScene::runSelected(int number) {
  GameApp::runAudioEffect("sounds/3/effect.mp3");
  GameApp::runAudioEffect(praiseFor(random32() % 100));

  while (getChildByTag(kSparkleTag)) removeChildByTag(kSparkleTag);
  auto sparkle = createFlower();
  sparkle->setTotalParticles(80);
  sparkle->setTag(kSparkleTag);
  sparkle->setDuration(0.5f);
  sparkle->setAutoRemoveOnFinish(true);
  sparkle->setContentSize({200, 200});
  sparkle->setPositionType(ParticlePositionType::Relative);
  if (Stage* stage = Stage::current()) sparkle->setTexture(stage->textureCache().get("test.png"));
  ParticleSystem* added = addChild(std::move(sparkle), 5);
  if (const Category* c = categoryOf(number)) {
    added->setPosition(c->sparkleOnHead ? head->position() + kBowSparkleOffset
                                        : (this->*c->slot)->position());
  }
  added->runAction(sequence(delay(2.0f), removeSelf()));

  // Over the praise: cutting it would leave the child's reward unheard.
  GameApp::runAudioEffectAlongside("sounds/3/paperDiaperEffect.mp3");
}

void ThaydoScene::updateShoot(float) {
  head->setTexture(kBlinkHead);
  head->runAction(sequence(scaleTo(1.0f, 1.0f), call([this] { head->setTexture(kHappyHead); })));
}
