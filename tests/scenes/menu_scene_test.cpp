#include "scenes/menu_scene.h"

#include <gtest/gtest.h>

#include "engine/particles.h"
#include "engine/random.h"
#include "engine/sprite.h"
#include "game_fixture.h"

namespace {

constexpr engine::Vec2 kSoundIcon{40, 444};
constexpr engine::Vec2 kPlay{170, 130};
constexpr engine::Vec2 kMoreGames{45, 45};
constexpr engine::Vec2 kDialogNo{500, 120};
constexpr const char* kWelcome = "playMusic sounds/loinoi/welcome to  Tumblenest.mp3";
constexpr const char* kTree = "playMusic sounds/nhac nen/tree_house_map_music.mp3";
constexpr const char* kParty = "playMusic sounds/nhac nen/pj_party_main.mp3";

struct MenuFixture : test::GameFixture {
  MenuFixture() {
    engine::setRandomSource([this] { return randomValues[nextRandom++ % randomValues.size()]; });
    stage->runWithScene(MenuScene::createScene());
  }
  engine::Sprite* soundIcon() const {
    for (engine::Node* child : layer()->children()) {
      auto* sprite = dynamic_cast<engine::Sprite*>(child);
      if (sprite && child->localZOrder() == 5) return sprite;
    }
    return nullptr;
  }
  std::vector<std::uint32_t> randomValues{10, 60};
  std::size_t nextRandom = 0;
};

TEST(MenuScene, EntrySwitchesSoundOnPlaysTheWelcomeAndCutsItAfter2point5Seconds) {
  test::GameFixture f;
  GameApp::setMusic(false);
  f.takeSounds();
  engine::setRandomSource([] { return 10u; });
  f.stage->runWithScene(MenuScene::createScene());
  EXPECT_TRUE(f.store->getBool("musicstaticesss", false));
  EXPECT_EQ(f.takeSounds(), (std::vector<std::string>{kWelcome}));
  f.stage->advance(2.49);
  EXPECT_TRUE(f.takeSounds().empty());
  f.stage->advance(0.02);
  EXPECT_EQ(f.takeSounds(), (std::vector<std::string>{kTree}));
}

TEST(MenuScene, LaysOutTheRoomAsDrawn) {
  MenuFixture f;
  const auto children = f.layer()->children();
  // Negative z first, in the order added: the background, the shelf, the rotating care picture.
  ASSERT_EQ(children.size(), 18u);  // twenty rows, two of them items inside the menu
  EXPECT_EQ(static_cast<engine::Sprite*>(children[0])->texturePath(), "2.ManTamchobe/3_0051_Layer-172.png");
  EXPECT_EQ(children[0]->anchorPoint(), (engine::Vec2{0, 0}));
  EXPECT_EQ(static_cast<engine::Sprite*>(children[1])->texturePath(), "1.Modau/2_0004_Layer-180.png");
  EXPECT_EQ(static_cast<engine::Sprite*>(children[2])->texturePath(), "1.Modau/2_0003_care.png");
  auto* snow = dynamic_cast<engine::ParticleSystem*>(children[3]);
  ASSERT_NE(snow, nullptr);
  EXPECT_EQ(snow->position(), (engine::Vec2{400, 480}));
  EXPECT_EQ(snow->contentSize(), (engine::Size{800, 480}));
  EXPECT_EQ(snow->positionType(), engine::ParticlePositionType::Relative);
  EXPECT_EQ(snow->settings().totalParticles, 500);
  EXPECT_NE(snow->texture(), nullptr);
  engine::Sprite* icon = f.soundIcon();
  ASSERT_NE(icon, nullptr);
  EXPECT_EQ(icon->texturePath(), "UI/1_0004_Layer-2-copy.png");
  EXPECT_FLOAT_EQ(icon->scale(), 0.6f);
  EXPECT_EQ(icon->position(), kSoundIcon);
}

TEST(MenuScene, ThePlayButtonPulsesAndTheCarePictureSways) {
  MenuFixture f;
  f.stage->advance(1.0);
  const auto children = f.layer()->children();
  EXPECT_NEAR(children[2]->rotation(), 4, 1e-3);  // 1 s of 2.5 s towards 10°
  engine::Node* menu = children[4];
  ASSERT_EQ(menu->childCount(), 2u);
  EXPECT_NEAR(menu->childAt(0)->scale(), 1.1f, 1e-4);
  f.stage->advance(0.5);
  EXPECT_NEAR(menu->childAt(0)->scale(), 1.05f, 1e-4);
}

TEST(MenuScene, TouchingTheIconTwiceStopsTheMusicThenStartsANewTrack) {
  MenuFixture f;
  f.stage->advance(3);
  f.takeSounds();
  f.tap(kSoundIcon);
  EXPECT_FALSE(f.store->getBool("musicstaticesss", true));
  EXPECT_EQ(f.soundIcon()->texturePath(), "UI/1_0005_Layer-1.png");
  f.tap(kSoundIcon);
  EXPECT_TRUE(f.store->getBool("musicstaticesss", false));
  EXPECT_EQ(f.soundIcon()->texturePath(), "UI/1_0004_Layer-2-copy.png");
  EXPECT_EQ(f.takeSounds(), (std::vector<std::string>{"stopMusic", kParty}));
}

TEST(MenuScene, SwitchingOffInTheFirstSecondsKeepsTheDelayedTrackSilent) {
  MenuFixture f;
  f.takeSounds();
  f.stage->advance(1);
  f.tap(kSoundIcon);
  f.stage->advance(3);
  EXPECT_EQ(f.takeSounds(), (std::vector<std::string>{"stopMusic"}));
}

TEST(MenuScene, OnlyTheFirstTouchOfABatchIsLookedAt) {
  MenuFixture f;
  f.takeSounds();
  f.stage->dispatchTouches(engine::TouchPhase::Began, {{0, {300, 300}}, {1, kSoundIcon}});
  EXPECT_TRUE(f.store->getBool("musicstaticesss", false));
  EXPECT_TRUE(f.takeSounds().empty());
  // The icon's box is scaled: 100 × 50 at 0.6 is 60 × 30 around (40, 444).
  f.tap({71, 444});
  EXPECT_TRUE(f.store->getBool("musicstaticesss", false));
  f.tap({70, 459});
  EXPECT_FALSE(f.store->getBool("musicstaticesss", true));
}

TEST(MenuScene, PlayAndMoreGames) {
  MenuFixture f;
  f.takeSounds();
  f.takeHostCalls();
  f.tap(kMoreGames);
  EXPECT_EQ(f.takeHostCalls(), (std::vector<std::string>{"showDialogDownload"}));
  f.tap(kPlay);
  EXPECT_EQ(f.store->getInt("NUMSCEBE", -1), 0);
  EXPECT_EQ(f.stage->incomingScene()->name(), "LoadingScene");
  const std::vector<std::string> click(2, "playEffect sounds/home/category_selection_1.mp3");
  EXPECT_EQ(f.takeSounds(), click);
}

TEST(MenuScene, TheExitDialogPausesTheMenu) {
  MenuFixture f;
  f.stage->advance(1.0);
  f.back();
  f.takeSounds();
  engine::Node* care = f.layer()->childAt(2);
  const float rotation = care->rotation();
  f.stage->advance(5);
  EXPECT_FLOAT_EQ(care->rotation(), rotation);
  EXPECT_TRUE(f.takeSounds().empty());  // the delayed track waits
  f.tap(kSoundIcon);
  EXPECT_TRUE(f.store->getBool("musicstaticesss", false));
  f.back();
  f.stage->advance(1.6);
  EXPECT_EQ(f.takeSounds(), (std::vector<std::string>{kTree}));
}

// Held on play, back, released under the dialog, No: the buttons must still answer.
TEST(MenuScene, ButtonsAnswerAfterATouchHeldAcrossTheExitDialog) {
  MenuFixture f;
  f.stage->dispatchTouches(engine::TouchPhase::Began, {{0, kPlay}});
  f.back();
  f.stage->dispatchTouches(engine::TouchPhase::Ended, {{0, kPlay}});
  f.tap(kDialogNo);
  EXPECT_FALSE(f.stage->isInTransition());  // the held press never fires
  f.takeHostCalls();
  f.tap(kMoreGames);
  EXPECT_EQ(f.takeHostCalls(), (std::vector<std::string>{"showDialogDownload"}));
  f.tap(kPlay);
  ASSERT_TRUE(f.stage->isInTransition());
  EXPECT_EQ(f.stage->incomingScene()->name(), "LoadingScene");
}

TEST(MenuScene, ATouchHeldAcrossBackgroundAndForegroundFiresNothingAndFreesTheMenu) {
  MenuFixture f;
  f.stage->dispatchTouches(engine::TouchPhase::Began, {{0, kPlay}});
  f.app.applicationDidEnterBackground();
  f.app.applicationWillEnterForeground();
  f.stage->frames(2);
  f.stage->dispatchTouches(engine::TouchPhase::Ended, {{0, kPlay}});  // a late release fires nothing
  EXPECT_FALSE(f.stage->isInTransition());
  f.tap(kPlay, 1);
  EXPECT_TRUE(f.stage->isInTransition());
}

}  // namespace
