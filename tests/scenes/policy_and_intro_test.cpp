#include <gtest/gtest.h>

#include "game_fixture.h"
#include "scenes/dev_intro_scene.h"
#include "scenes/policy_scene.h"

namespace {

TEST(PolicyScene, ACompletedTapOnTheLinkOpensThePageOnce) {
  test::GameFixture f;
  f.takeHostCalls();
  f.tap({156, 198});
  f.tap({-30, 180});
  EXPECT_EQ(f.takeHostCalls(), (std::vector<std::string>{"openWeb", "openWeb"}));
  EXPECT_EQ(f.host.calls.size(), 0u);
  EXPECT_EQ(f.sceneName(), "PolicyScene");
  EXPECT_FALSE(f.stage->isInTransition());
}

TEST(PolicyScene, ATouchThatLeavesTheLinkOpensNothing) {
  test::GameFixture f;
  f.takeHostCalls();
  f.stage->dispatchTouches(engine::TouchPhase::Began, {{0, {156, 198}}});
  f.stage->dispatchTouches(engine::TouchPhase::Moved, {{0, {156, 260}}});
  f.stage->dispatchTouches(engine::TouchPhase::Ended, {{0, {156, 260}}});
  EXPECT_TRUE(f.takeHostCalls().empty());
}

TEST(PolicyScene, IgnoresTheBackKeyAndOkLeadsToTheStudioIntroSilently) {
  test::GameFixture f;
  f.takeSounds();
  f.back();
  EXPECT_EQ(f.stage->runningScene()->childCount(), 1u);
  f.tap({400, 45});
  EXPECT_EQ(f.stage->incomingScene()->name(), "DevIntroScene");
  EXPECT_TRUE(f.takeSounds().empty());
}

TEST(DevIntroScene, FadesTheLogoInAndOutAndOpensTheMenuAtThreeSecondsEvenWhenSilent) {
  test::GameFixture f;
  GameApp::setMusic(false);
  f.stage->runWithScene(DevIntroScene::createScene());
  engine::Node* logo = f.layer()->childAt(0);
  EXPECT_EQ(logo->opacity(), 0);
  EXPECT_EQ(logo->localZOrder(), -1);
  f.stage->advance(1.0);
  EXPECT_EQ(logo->opacity(), 255);
  f.back();
  EXPECT_EQ(f.stage->runningScene()->childCount(), 1u);
  f.stage->advance(1.5);
  EXPECT_NEAR(logo->opacity(), 128, 1);
  EXPECT_FALSE(f.stage->isInTransition());
  f.stage->advance(0.5);
  EXPECT_EQ(logo->opacity(), 0);
  ASSERT_TRUE(f.stage->isInTransition());
  EXPECT_EQ(f.stage->incomingScene()->name(), "MenuScene");
  EXPECT_EQ(f.takeSounds(), (std::vector<std::string>{"playMusic sounds/loinoi/welcome to  Tumblenest.mp3"}));
}

}  // namespace
