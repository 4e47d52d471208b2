#include "scenes/dialog_scene.h"

#include <gtest/gtest.h>

#include "game_fixture.h"
#include "scenes/intro_scene.h"
#include "scenes/loading_scene.h"

namespace {

// Panel 400 × 250 centred at (400, 240): its lower edge at y = 115, Yes at x = 300, No at x = 500.
constexpr engine::Vec2 kYes{300, 120};
constexpr engine::Vec2 kNo{500, 120};

TEST(ExitDialog, FreezesTheLoadingScreenAndNoResumesItsTwoSeconds) {
  test::GameFixture f;
  GameApp::setScene(1);
  f.stage->runWithScene(LoadingScene::createScene());
  f.takeHostCalls();
  f.stage->advance(1.0);
  f.back();
  EXPECT_EQ(f.takeHostCalls(), (std::vector<std::string>{"hideAdMod"}));
  engine::Layer* loading = f.layer();
  EXPECT_FALSE(loading->isRunning());

  f.stage->advance(5.0);
  EXPECT_EQ(f.sceneName(), "LoadingScene");
  EXPECT_TRUE(f.takeHostCalls().empty());
  f.tap(kNo);
  EXPECT_EQ(f.stage->runningScene()->childCount(), 1u);
  EXPECT_TRUE(loading->isRunning());
  f.stage->advance(0.9);
  EXPECT_FALSE(f.stage->isInTransition());
  f.stage->advance(0.2);
  EXPECT_TRUE(f.stage->isInTransition());  // 1 s before and 1.1 s after the dialog
  EXPECT_EQ(f.takeHostCalls(), (std::vector<std::string>{"showInterstitial", "showAdMod"}));
}

TEST(ExitDialog, PausesTheTitleTimelineWhileOpen) {
  test::GameFixture f;
  f.stage->runWithScene(IntroScene::createScene());
  f.takeSounds();
  f.stage->advance(10.0);
  f.back();
  EXPECT_EQ(f.takeSounds(), (std::vector<std::string>{"playEffect sounds/home/category_selection_1.mp3"}));
  f.stage->advance(20.0);
  EXPECT_TRUE(f.takeSounds().empty());
  f.back();  // the back key closes it like No
  f.stage->advance(1.4);
  EXPECT_TRUE(f.takeSounds().empty());
  f.stage->advance(0.2);
  EXPECT_EQ(f.takeSounds(), (std::vector<std::string>{"playMusic sounds/loinoi/intro/2.mp3"}));
}

TEST(ExitDialog, TheLayerBeneathHearsNoTouchesOrKeysAndTheBackKeyStopsAtTheDialog) {
  test::GameFixture f;
  f.stage->runWithScene(IntroScene::createScene());
  f.back();
  f.takeSounds();
  f.tap({610, 360});  // the title's play button, beneath the dialog
  EXPECT_EQ(f.store->getInt("NUMSCEBE", -1), 0);
  EXPECT_FALSE(f.stage->isInTransition());
  f.back();
  EXPECT_EQ(f.stage->runningScene()->childCount(), 1u);
  EXPECT_TRUE(f.takeSounds().empty());  // the title's back handler did not run
  EXPECT_TRUE(f.layer()->isRunning());
}

TEST(ExitDialog, TheTitlesPlayButtonAnswersAfterATouchHeldAcrossTheDialog) {
  test::GameFixture f;
  f.stage->runWithScene(IntroScene::createScene());
  constexpr engine::Vec2 kPlay{610, 360};
  f.stage->dispatchTouches(engine::TouchPhase::Began, {{0, kPlay}});
  f.back();
  f.stage->dispatchTouches(engine::TouchPhase::Ended, {{0, kPlay}});
  f.tap(kNo);
  EXPECT_FALSE(f.stage->isInTransition());
  f.tap(kPlay);
  EXPECT_EQ(f.store->getInt("NUMSCEBE", -1), 1);
  EXPECT_TRUE(f.stage->isInTransition());
}

TEST(ExitDialog, YesEndsTheGameWithoutASound) {
  test::GameFixture f;
  f.stage->runWithScene(IntroScene::createScene());
  f.back();
  f.takeSounds();
  f.tap(kYes);
  EXPECT_TRUE(f.stage->isEnded());
  EXPECT_TRUE(f.takeSounds().empty());
}

TEST(ExitDialog, NoResumesEveryChildThatIsNotRunningAndTheBannerStaysHidden) {
  test::GameFixture f;
  auto scene = engine::Scene::create();
  engine::Node* other = scene->addChild(engine::Layer::create());
  scene->addChild(engine::Layer::create());
  f.stage->runWithScene(std::move(scene));
  other->onExit();
  my_Show_Dialog_Exit("Notify", "Do you want to quit game?", "No", "Yes", 11);
  f.takeHostCalls();
  f.tap(kNo);
  for (engine::Node* child : f.stage->runningScene()->children()) EXPECT_TRUE(child->isRunning());
  EXPECT_TRUE(f.takeHostCalls().empty());
}

TEST(ExitDialog, LaysItsPanelAndButtonsOutAsDrawn) {
  test::GameFixture f;
  auto dialog = DialogScene::create();
  const auto children = dialog->children();
  ASSERT_EQ(children.size(), 2u);
  engine::Node* panel = children[1];
  EXPECT_EQ(panel->position(), (engine::Vec2{400, 240}));
  const auto menus = panel->children();
  ASSERT_EQ(menus.size(), 2u);
  EXPECT_EQ(menus[0]->position(), (engine::Vec2{300, 5}));  // No
  EXPECT_EQ(menus[1]->position(), (engine::Vec2{100, 5}));  // Yes
}

}  // namespace
