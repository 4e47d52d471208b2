/*
 * Drives the feeding scene through scripted taps and a simulated clock and checks what it shows,
 * plays, stores and asks for. A test builds a fixture, waits until a request is open, taps the
 * place of the request or another one, advances the stage by exact times and compares sprites,
 * flags and recorded effects. Random draws come from a replaceable source, so a test can force a
 * request, but it has to install that source before the step that draws. Some tests also set the
 * scene's fields or call its methods directly to reach a state without playing up to it. Effects
 * and body pictures are logged with their start times, and most checks take a mark in the effect
 * log first and look only at what follows it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "engine/particles.h"
#include "feeding_fixture.h"

namespace {

using engine::Vec2;

constexpr const char* kClap = "sounds/general_clap.mp3";
constexpr const char* kCry = "sounds/2/cry.mp3";
constexpr const char* kChew = "sounds/2/nhai top tep.mp3";
constexpr const char* kDrink = "sounds/2/drinkMilk.mp3";
constexpr const char* kHappy = "5.Character/baby/vui.png";
constexpr const char* kCrying = "5.Character/baby/khoc.png";
constexpr const char* kEyesClosed = "5.Character/baby/nham mat.png";
constexpr const char* kMilkGlass = "4.Manchobean/4_0002_uong-sua.png";
// These four points serve both as the expected positions in the layout test and as the places
// tapped elsewhere, so moving a control in the scene means changing them here too.
constexpr Vec2 kMusicIcon{100, 444};
constexpr Vec2 kNext{760, 35};
constexpr Vec2 kHome{40, 444};
constexpr Vec2 kBack{40, 35};
// The usual tolerance for times: an event can only be seen on a frame, so it may be logged up to
// one frame after its nominal time.
constexpr double kFrame = 1.0 / 60;

// Looks only at direct children and goes by type, so particles of any kind on the scene count as
// flowers, while particles nested in another node do not.
bool hasFlowers(const ChobeanScene& game) {
  for (engine::Node* child : game.children())
    if (dynamic_cast<engine::ParticleSystem*>(child)) return true;
  return false;
}

// A random source that gives `first` in order, then steady numbers.
std::function<std::uint32_t()> startingWith(std::vector<std::uint32_t> first) {
  // The position and the fallback generator live in the closure, so each installed source starts
  // again at its first number. For example, {95, 99} yields 95, then 99, then the steady sequence
  // from its default seed.
  return [first = std::move(first), next = std::size_t{0}, rest = test::steadyRandom()]() mutable {
    return next < first.size() ? first[next++] : rest();
  };
}

// Checks the scene as it stands before any time has passed: no turn has begun, so no food is
// drawn, no request is open and taps are locked.
TEST(FeedingLayout, BuildsTheTwentyPicturesMembersAndControls) {
  test::FeedingFixture f;
  ChobeanScene& g = *f.game;
  EXPECT_EQ(f.sceneName(), "ChobeanScene");
  EXPECT_FALSE(g.canTouch);
  EXPECT_FALSE(g.lastWasMilk);
  EXPECT_TRUE(g.isHappy);
  EXPECT_TRUE(g.musicOn);
  EXPECT_EQ(g.foodsUsed, 0);
  EXPECT_EQ(g.request, ChobeanScene::kNoRequest);
  EXPECT_TRUE(g.usedFoods.empty());

  // One expected sprite. The index of a row is also the index of the child it is compared with, so
  // a sprite added to the scene needs its row at the right place.
  struct Row {
    const char* picture;
    Vec2 position;
    Vec2 anchor;
    float scale;
    int z;
    bool visible;
  };
  const Vec2 c{0.5f, 0.5f};
  // The rows in drawing order: by z, then as they were added.
  const Row rows[] = {
      {"4.Manchobean/3_0051_Layer-172.png", {0, 0}, {0, 0}, 1, -1, true},
      {"5.Character/baby/vui.png", {470, 280}, {0.5f, 0}, 1, 0, true},
      {"4.Manchobean/3_0054_Layer-155.png", {139, 281}, c, 1, 2, true},
      {"4.Manchobean/3_0055_Layer-154.png", {197, 281}, c, 1, 2, true},
      {"4.Manchobean/3_0057_Layer-153-copy.png", {255, 240}, c, 1, 2, true},
      {"2.ManTamchobe/3_0024_Layer-153-copy-2.png", {144, 210}, c, 1, 2, true},
      {"2.ManTamchobe/3_0034_Group-4.png", {470, 180}, c, 1, 2, true},
      {"5.Character/baby/frame-1.png", {470, 230}, c, 1, 2, true},
      {"4.Manchobean/3_0053_Layer-171.png", {480, 95}, c, 1, 2, true},
      {"4.Manchobean/4_0005_Layer-178.png", {490, 80}, c, 1.1f, 2, true},
      {"4.Manchobean/4_0001_Layer-150.png", {420, 155}, c, 1, 2, true},
      {"4.Manchobean/4_0001_Layer-150.png", {530, 155}, c, 1, 2, true},
      {"4.Manchobean/3_0037_Layer-176-copy-2.png", {320, 364}, c, 1, 4, false},
      {"4.Manchobean/1 (1).png", {420, 166}, c, 0.8f, 5, false},
      {"4.Manchobean/1 (1).png", {490, 95}, c, 1.1f, 5, false},
      {"4.Manchobean/1 (1).png", {530, 170}, c, 0.9f, 5, false},
      {"4.Manchobean/4_0003_coc-khong.png", {329, 130}, c, 1, 5, true},
      {"4.Manchobean/4_0004_coc-sua.png", {382, 100}, c, 1, 5, true},
      {"2.ManTamchobe/3_0000_Layer-176-copy.png", {-20, -30}, c, 1, 5, false},
  };
  const auto children = g.children();
  // The 19 rows plus two controls make 21 children. This has to be an assertion that stops the
  // test, because the fixed indices up to 20 below would otherwise run past the end.
  ASSERT_EQ(children.size(), std::size(rows) + 2);  // and the menu and the music icon
  for (std::size_t i = 0; i < std::size(rows); ++i) {
    const auto* sprite = dynamic_cast<engine::Sprite*>(children[i]);
    ASSERT_NE(sprite, nullptr) << i;
    EXPECT_EQ(sprite->texturePath(), rows[i].picture) << i;
    EXPECT_EQ(sprite->position(), rows[i].position) << rows[i].picture;
    EXPECT_EQ(sprite->anchorPoint(), rows[i].anchor) << rows[i].picture;
    EXPECT_FLOAT_EQ(sprite->scale(), rows[i].scale) << rows[i].picture;
    EXPECT_EQ(sprite->localZOrder(), rows[i].z) << rows[i].picture;
    EXPECT_EQ(sprite->isVisible(), rows[i].visible) << rows[i].picture;
  }
  // Ties the scene's members to the sprites checked above by identity. Two sprites can share a
  // picture, as the three food places do here, so comparing paths would not show which member
  // points where.
  EXPECT_EQ(children[1], g.babyFace);
  EXPECT_EQ(children[7], g.babyBody);
  EXPECT_EQ(children[12], g.hint);
  EXPECT_EQ((std::vector<engine::Node*>{children[13], children[14], children[15]}),
            (std::vector<engine::Node*>(g.foodSprites.begin(), g.foodSprites.end())));
  EXPECT_EQ(children[17], g.milkCup);
  EXPECT_EQ(children[18], g.pointer);

  // The hair sits on the face (124 × 112) at 73 % of its height.
  ASSERT_EQ(g.babyFace->childCount(), 1u);
  const auto* hair = static_cast<engine::Sprite*>(g.babyFace->childAt(0));
  EXPECT_EQ(hair->texturePath(), "5.Character/baby/toc.png");
  // Half of the face's width: 124 / 2 = 62. The height works the same way, 112 × 0.73 = 81.76, so
  // both depend on the face size the fixture registers.
  EXPECT_FLOAT_EQ(hair->position().x, 62);
  EXPECT_FLOAT_EQ(hair->position().y, 112 * 0.73f);

  // One menu, next, home, back, and the music icon beside it.
  const auto* menu = dynamic_cast<engine::Menu*>(children[19]);
  ASSERT_NE(menu, nullptr);
  EXPECT_EQ(menu->localZOrder(), 5);
  EXPECT_EQ(menu->position(), (Vec2{0, 0}));
  ASSERT_EQ(menu->childCount(), 3u);
  // Each button is paired with its tag, in the order the menu holds them. The tags do not follow
  // that order: next is 2, home is 1 and back is 3.
  const std::pair<Vec2, int> buttons[] = {{kNext, 2}, {kHome, 1}, {kBack, 3}};
  for (std::size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(menu->childAt(i)->position(), buttons[i].first);
    EXPECT_EQ(menu->childAt(i)->tag(), buttons[i].second);
    EXPECT_FLOAT_EQ(menu->childAt(i)->scale(), 0.6f);
  }
  EXPECT_EQ(menu->childAt(0), g.nextButton);
  EXPECT_EQ(children[20], g.musicIcon);
  EXPECT_EQ(g.musicIcon->texturePath(), "UI/1_0004_Layer-2-copy.png");
  EXPECT_EQ(g.musicIcon->position(), kMusicIcon);
  EXPECT_FLOAT_EQ(g.musicIcon->scale(), 0.6f);
}

TEST(FeedingLayout, TheVoiceOverTheBannerTheMusicAt2point5AndTheFirstRequestAt1point3) {
  test::FeedingFixture f;
  // Taking the calls also empties the record, so each later take shows only what happened since
  // this one.
  EXPECT_EQ(f.takeHostCalls(), (std::vector<std::string>{"hideAdMod", "showAdMod"}));
  EXPECT_EQ(f.takeSounds(),
            (std::vector<std::string>{"playMusic sounds/loinoi/2/lets feed baby foods  he  loves.mp3"}));
  EXPECT_FALSE(f.audio->music().loop);
  f.tap(f.game->milkCup->position());  // too early: nothing counts
  // The times add up from the start of the scene: 1.29 is just before the first request, 1.31 just
  // after it, 2.49 just before the music and 2.51 just after.
  f.stage->advance(1.29);
  EXPECT_FALSE(f.game->canTouch);
  EXPECT_FALSE(f.game->hint->isVisible());
  f.stage->advance(0.02);
  EXPECT_TRUE(f.isAsking());
  // Opening a turn draws one food for each of the three places, so the count goes up by three at
  // once and not as foods are eaten.
  EXPECT_EQ(f.game->foodsUsed, 3);
  EXPECT_TRUE(f.game->pointer->isVisible());
  EXPECT_TRUE(f.effects.empty());
  f.stage->advance(2.49 - 1.31);
  EXPECT_TRUE(f.takeSounds().empty());
  f.stage->advance(0.02);
  const std::vector<std::string> music = f.takeSounds();
  ASSERT_EQ(music.size(), 1u);
  // Searching backwards from position 0 can only match at the start, so this is a prefix test: the
  // folder is fixed, the track in it is left open.
  EXPECT_EQ(music[0].rfind("playMusic sounds/nhac nen/", 0), 0u) << music[0];
  EXPECT_TRUE(f.audio->music().loop);
}

TEST(FeedingLayout, WithTheSwitchOffEverySoundIsSilentAndThePlayGoesOn) {
  test::FeedingFixture f(false);
  EXPECT_EQ(f.game->musicIcon->texturePath(), "UI/1_0005_Layer-1.png");
  EXPECT_FALSE(f.game->musicOn);
  for (int taps = 0; taps < 4; ++taps) {
    ASSERT_TRUE(f.waitForRequest());
    // Slot 0 is wrong for the other two slots and for the milk, and slot 1 is wrong for slot 0. It
    // does not matter if that place is already eaten, since a tap there is refused as well.
    f.tap(f.target(f.game->request == 0 ? 1 : 0));  // a wrong item
    // A refusal cries a second time 1.0 s after the tap; waiting 1.1 s lets it finish before the
    // right item is given.
    f.stage->advance(1.1);
    f.tap(f.target(f.game->request));
  }
  // Long enough for the slowest path to the cry: 4.4 s of drinking, 0.6 s of celebration and 10 s
  // without an answer make 15 s.
  f.stage->advance(16);  // a cry for the unanswered request, silent too
  EXPECT_EQ(f.face(), kCrying);
  EXPECT_GE(f.game->foodsUsed, 3);
  EXPECT_TRUE(f.effects.empty());
  EXPECT_FALSE(f.audio->music().playing);

  f.tap(kMusicIcon);
  // The fallback is the opposite of the expected value, here and after the second tap, so the
  // check fails if the tap did not write the setting.
  EXPECT_TRUE(f.store->getBool("musicstaticesss", false));
  EXPECT_EQ(f.game->musicIcon->texturePath(), "UI/1_0004_Layer-2-copy.png");
  EXPECT_TRUE(f.audio->music().playing);
  f.tap(kMusicIcon);
  EXPECT_FALSE(f.audio->music().playing);
  EXPECT_FALSE(f.store->getBool("musicstaticesss", true));
}

// The buttons leave silently from any moment of the game; the back key asks, silently too.
TEST(FeedingLayout, ButtonsLeaveSilentlyAtAnyMomentAndTheBackKeyAsks) {
  // The moments differ in what is still pending when the button is tapped: the first turn, a food
  // in flight, the remaining claps, or the repeating end celebration.
  enum class Moment { BeforeTheFirstTurn, Eating, Celebrating, GameOver };
  struct Case {
    Moment moment;
    Vec2 button;
    const char* scene;
    int storedIndex;  // 0: as launch left it
  };
  const Case cases[] = {
      {Moment::BeforeTheFirstTurn, kHome, "MenuScene", 0},
      {Moment::BeforeTheFirstTurn, kNext, "LoadingScene", 3},
      {Moment::Eating, kBack, "LoadingScene", 1},
      {Moment::Eating, kHome, "MenuScene", 0},
      {Moment::Celebrating, kNext, "LoadingScene", 3},
      {Moment::GameOver, kBack, "LoadingScene", 1},
  };
  for (const Case& c : cases) {
    test::FeedingFixture f;
    ChobeanScene& g = *f.game;
    if (c.moment != Moment::BeforeTheFirstTurn) {
      ASSERT_TRUE(f.waitForRequest());
    }
    if (c.moment == Moment::Eating) {
      f.tap(f.target(g.request));
      // Half a second in, the food is still flying; the chewing sound is due at 1.05 s, so nothing
      // from the reaction falls into the silent check.
      f.stage->advance(0.5);
    } else if (c.moment == Moment::Celebrating) {
      g.runbeVotay();
      // Between the first clap at 0 s and the second at 0.3 s.
      f.stage->advance(0.2);
    } else if (c.moment == Moment::GameOver) {
      // All 27 foods count as used, so asking for new items ends the game instead of opening
      // another turn.
      g.foodsUsed = 27;
      g.randomItem();
    }
    // Taken after the moment is set up, so the clap or fanfare that belongs to it is not blamed on
    // the button.
    const std::size_t mark = f.effects.size();
    f.tap(c.button);
    EXPECT_TRUE(f.effectsSince(mark).empty());
    ASSERT_NE(f.stage->incomingScene(), nullptr);
    EXPECT_EQ(f.stage->incomingScene()->name(), c.scene);
    // A fallback of -1 tells a missing entry from the stored 0 that the home button leaves as it
    // was.
    EXPECT_EQ(f.store->getInt("NUMSCEBE", -1), c.storedIndex);
  }

  test::FeedingFixture f;
  ASSERT_TRUE(f.waitForRequest());
  f.tap(f.target(f.game->request));  // the exit question in the middle of eating
  f.stage->advance(0.5);
  // A key other than back must not open the question: the running scene still has the game as its
  // only child.
  f.stage->dispatchKeyReleased(5);
  EXPECT_EQ(f.stage->runningScene()->childCount(), 1u);
  // The full audio timeline is compared here, not just the effects, so a change to the music would
  // show too.
  const std::size_t mark = f.audio->timeline().size();
  f.back();
  EXPECT_EQ(f.audio->timeline().size(), mark);
  EXPECT_EQ(f.stage->runningScene()->childCount(), 2u);
  EXPECT_FALSE(f.game->isRunning());
  const Vec2 flying = f.flying().at(0)->position();
  f.stage->advance(5);
  EXPECT_EQ(f.flying().at(0)->position(), flying);  // frozen
  f.tap({500, 120});                                // No
  // With the 0.5 s before the question this makes 3.5 s of play, past the 3.01 s a food takes. The
  // 5 s spent in the question do not count. Milk would need 4.4 s, so the check relies on the
  // fixed seed opening with a food.
  f.stage->advance(3.0);
  EXPECT_TRUE(f.isAsking());
  EXPECT_EQ(f.effectsSince(f.effects.size() - 1), (std::vector<std::string>{kChew}));
}

TEST(FeedingTurns, TheMilkIsAskedForOnDrawsAbove70AndNeverTwiceInARow) {
  test::FeedingFixture f;
  ASSERT_TRUE(f.waitForRequest());
  ChobeanScene& g = *f.game;
  int milk = 0;
  for (std::uint32_t draw = 0; draw < 100; ++draw) {
    // The first number decides between milk and food, the second picks the slot. A fresh source in
    // each round keeps numbers left over from the last round out of this one.
    engine::setRandomSource(startingWith({draw, 0}));
    // Reset in each round, because after a milk request the scene would skip the milk draw and
    // read the number as a slot.
    g.lastWasMilk = false;
    g.randomYeucau();
    if (g.request == ChobeanScene::kMilkRequest) {
      ++milk;
      EXPECT_GT(draw, 70u);
      EXPECT_TRUE(g.lastWasMilk);
      EXPECT_EQ(g.hint->itemSprite->texturePath(), kMilkGlass);
    } else {
      EXPECT_LE(draw, 70u);
      EXPECT_EQ(g.request, 0);
      EXPECT_FALSE(g.lastWasMilk);
    }
  }
  // Draws 71 to 99 are milk, which is 29 of 100.
  EXPECT_EQ(milk, 29);

  // After the milk no draw is taken for it: the first number drawn picks the slot.
  engine::setRandomSource(startingWith({95, 99}));
  g.lastWasMilk = true;
  g.randomYeucau();
  EXPECT_EQ(g.request, 95 % 3);
  EXPECT_FALSE(g.lastWasMilk);

  // Over a long steady sequence: about 29 in 100 of the requests that may be milk are milk.
  engine::setRandomSource(test::steadyRandom(12345));
  int mayBeMilk = 0, wasMilk = 0;
  bool previousMilk = false;
  for (int i = 0; i < 20000; ++i) {
    // Read before the call, which overwrites the flag with the result of the new request.
    const bool couldBe = !g.lastWasMilk;
    g.randomYeucau();
    const bool isMilk = g.request == ChobeanScene::kMilkRequest;
    EXPECT_FALSE(previousMilk && isMilk);
    mayBeMilk += couldBe;
    wasMilk += isMilk;
    previousMilk = isMilk;
  }
  // The rate is taken over the requests where milk was possible, not over all 20000; counting
  // those right after a milk would pull it down to about 0.22. The seed is fixed, so the result is
  // the same on every run.
  EXPECT_NEAR(static_cast<double>(wasMilk) / mayBeMilk, 0.29, 0.015);
}

// The drawn slot is used if its food is still there, otherwise the lowest visible one. With slot 0
// eaten, drawing 0 gives slot 1; with only slot 2 left, drawing 1 gives slot 2.
TEST(FeedingTurns, AnEatenSlotsRequestGoesToTheLowestFoodLeftAndAnEmptyTableWinsTheTurn) {
  struct Case {
    std::array<bool, 3> onTable;
    std::uint32_t drawn;
    int request;
  };
  const Case cases[] = {
      {{true, true, true}, 2, 2},
      {{false, true, true}, 0, 1},
      {{false, true, true}, 2, 2},
      {{true, false, false}, 1, 0},
      {{false, false, true}, 1, 2},
      {{false, true, false}, 2, 1},
      {{false, false, false}, 1, ChobeanScene::kNoRequest},
  };
  for (const Case& c : cases) {
    test::FeedingFixture f;
    ASSERT_TRUE(f.waitForRequest());
    ChobeanScene& g = *f.game;
    for (std::size_t slot = 0; slot < 3; ++slot) g.foodSprites[slot]->setVisible(c.onTable[slot]);
    // Skips the milk draw, so the single prepared number is the slot.
    g.lastWasMilk = true;
    // The request opened while waiting has already scheduled this timer. Without removing it, the
    // checks below could not tell whether the new request started one.
    g.unschedule("updateStateCry");  // as the reaction to the last item did
    engine::setRandomSource(startingWith({c.drawn}));
    const std::size_t mark = f.effects.size();
    g.randomYeucau();
    EXPECT_EQ(g.request, c.request) << c.drawn;
    if (c.request == ChobeanScene::kNoRequest) {
      EXPECT_FALSE(g.canTouch);
      // No time is advanced after the call, so only the first of the three claps has been heard.
      EXPECT_EQ(f.effectsSince(mark), (std::vector<std::string>{kClap}));
      EXPECT_FALSE(g.isScheduled("updateStateCry"));
    } else {
      EXPECT_TRUE(g.canTouch);
      EXPECT_EQ(g.hint->itemSprite->texturePath(), foodItems[static_cast<std::size_t>(g.foodIds[c.request])]);
      EXPECT_TRUE(g.isScheduled("updateStateCry"));
    }
  }
}

TEST(FeedingTurns, TheFoodAndMilkReactionsFollowTheirTimelines) {
  test::FeedingFixture f(true, startingWith({0, 1, 2, 0, 0}));  // foods 0, 1, 2; a food request, slot 0
  ASSERT_TRUE(f.waitForRequest());
  ChobeanScene& g = *f.game;
  ASSERT_EQ(g.request, 0);
  EXPECT_EQ(g.foodIds, (std::array<int, 3>{0, 1, 2}));
  const Vec2 slot0 = g.foodSprites[0]->position();
  // Starts from a crying baby, so the happy face and flag after the tap must come from the tap
  // itself.
  g.babyFace->setTexture(kCrying);
  g.isHappy = false;
  // Replaced before the tap, because the next request is drawn at the end of the reaction. 99 is
  // above 70 and the last request was a food, so it becomes milk.
  engine::setRandomSource(startingWith({99}));  // then the milk

  const double tap = f.stage->time();
  f.tap(slot0);
  EXPECT_TRUE(g.isHappy);
  EXPECT_EQ(f.face(), kHappy);
  EXPECT_FALSE(g.canTouch);
  EXPECT_FALSE(g.isScheduled("updateStateCry"));
  EXPECT_FALSE(g.foodSprites[0]->isVisible());
  EXPECT_FALSE(g.hint->isVisible());
  EXPECT_FALSE(g.pointer->isVisible());
  ASSERT_EQ(f.flying().size(), 1u);
  engine::Sprite* food = f.flying()[0];
  EXPECT_EQ(food->texturePath(), foodItems[0]);
  EXPECT_EQ(food->position(), slot0);
  // The flying food is a separate sprite at full size, not the hidden one in the slot, which is
  // scaled to 0.8.
  EXPECT_FLOAT_EQ(food->scale(), 1);
  // The extra half frame keeps each check between two frames, so rounding of the summed times
  // cannot move an event to the other side of it.
  f.stage->advance(1.05 + kFrame / 2);
  EXPECT_EQ(food->position(), (Vec2{473, 294}));
  ASSERT_EQ(f.effects.size(), 1u);
  EXPECT_EQ(f.effects[0].second, kChew);
  EXPECT_NEAR(f.effects[0].first - tap, 1.05, kFrame);
  f.stage->advance(0.96);
  EXPECT_FLOAT_EQ(food->scale(), 0);
  f.stage->advance(0.98);
  // About 2.998 s after the tap, just short of the next request.
  EXPECT_FALSE(f.isAsking());
  f.stage->advance(3 * kFrame);  // 3.01 s after the tap
  EXPECT_TRUE(f.flying().empty());
  ASSERT_TRUE(f.isAsking());
  ASSERT_EQ(g.request, ChobeanScene::kMilkRequest);
  EXPECT_EQ(g.hint->itemSprite->texturePath(), kMilkGlass);

  const Vec2 cup = g.milkCup->position();
  const double sip = f.stage->time();
  f.tap(cup);
  EXPECT_FALSE(g.milkCup->isVisible());
  ASSERT_EQ(f.flying().size(), 1u);
  engine::Sprite* glass = f.flying()[0];
  EXPECT_EQ(glass->texturePath(), kMilkGlass);
  EXPECT_EQ(glass->position(), cup);
  f.stage->advance(1.05 + kFrame / 2);
  EXPECT_EQ(glass->position(), (Vec2{477, 275}));
  EXPECT_EQ(f.effects.back().second, kDrink);
  EXPECT_NEAR(f.effects.back().first - sip, 1.05, kFrame);
  // Halfway through a 1.3 s tilt to 10 degrees, so about 5. The small tolerance covers the half
  // frame added earlier.
  f.stage->advance(0.65);
  EXPECT_NEAR(glass->rotation(), 5, 0.2);  // tilting clockwise, towards the baby
  f.stage->advance(0.65);
  EXPECT_FLOAT_EQ(glass->rotation(), 10);
  f.stage->advance(1.0);
  EXPECT_FLOAT_EQ(glass->rotation(), 0);
  // The glass is upright again, but the cup stays hidden until the next request opens.
  EXPECT_FALSE(g.milkCup->isVisible());
  // About 4.375 s after the tap; the three frames that follow bring it to 4.425 s, past the 4.4 s
  // at which the request opens.
  f.stage->advance(1.05 - 2 * kFrame);
  EXPECT_FALSE(f.isAsking());
  f.stage->advance(3 * kFrame);  // 4.4 s after the tap
  EXPECT_TRUE(g.milkCup->isVisible());
  EXPECT_TRUE(f.flying().empty());
  EXPECT_TRUE(f.isAsking());
  EXPECT_NE(g.request, ChobeanScene::kMilkRequest);
}

TEST(FeedingTurns, TheBlinkOpensOnTheFaceThatFitsTheMoodAtThatMoment) {
  test::FeedingFixture f;
  ChobeanScene& g = *f.game;
  ASSERT_TRUE(f.waitForRequest());
  // Subtracting the current time makes the target absolute, so the blink at 5 s is hit however
  // long the first request took to appear.
  f.stage->advance(5.0 + kFrame / 2 - f.stage->time());
  EXPECT_EQ(f.face(), kEyesClosed);
  f.stage->advance(0.6);
  EXPECT_EQ(f.face(), kEyesClosed);
  f.stage->advance(0.2);
  EXPECT_EQ(f.face(), kHappy);

  // A wrong item while the eyes are closed: the baby cries, and the eyes open crying.
  f.stage->advance(10.2 - f.stage->time());
  EXPECT_EQ(f.face(), kEyesClosed);
  f.tap(f.target(g.request == 0 ? 1 : 0));
  EXPECT_EQ(f.face(), kCrying);
  f.stage->advance(0.6);
  EXPECT_EQ(f.face(), kCrying);
  EXPECT_FALSE(g.isHappy);
  // While crying, the tick keeps the crying face; the right item makes the baby happy again.
  f.stage->advance(4.4);
  EXPECT_EQ(f.face(), kCrying);
  f.tap(f.target(g.request));
  EXPECT_EQ(f.face(), kHappy);
}

TEST(FeedingTurns, TheTurnCelebrationClapsThreeTimesAndSwapsTheBodyInElevenSteps) {
  test::FeedingFixture f;
  ChobeanScene& g = *f.game;
  ASSERT_TRUE(f.waitForRequest());
  const int used = g.foodsUsed;
  // Drops the pictures set while the scene was built, so the log holds only this celebration.
  f.bodyShown.clear();
  const std::size_t mark = f.effects.size();
  const double start = f.stage->time();
  g.runbeVotay();
  EXPECT_FALSE(g.canTouch);
  f.stage->advance(0.59);
  EXPECT_FALSE(g.canTouch);
  EXPECT_EQ(g.foodsUsed, used);
  // The clock is now at 0.64 s: the last clap and the last picture fall at 0.6 s, and the next
  // turn opens with them.
  f.stage->advance(0.05);
  EXPECT_EQ(g.foodsUsed, used + 3);  // the next turn
  EXPECT_TRUE(f.isAsking());
  const std::vector<std::string> frames = {"5.Character/baby/frame-2.png", "5.Character/baby/frame-3.png",
                                           "5.Character/baby/frame-1.png", "5.Character/baby/frame-2.png",
                                           "5.Character/baby/frame-3.png", "5.Character/baby/frame-1.png"};
  // Stops the test on a wrong length before the loop indexes the log.
  ASSERT_EQ(f.bodyShown.size(), frames.size());
  for (std::size_t i = 0; i < frames.size(); ++i) {
    EXPECT_EQ(f.bodyShown[i].second, frames[i]);
    EXPECT_NEAR(f.bodyShown[i].first - start, 0.12 * static_cast<double>(i), 2 * kFrame);
  }
  ASSERT_EQ(f.effectsSince(mark), (std::vector<std::string>(3, kClap)));
  for (std::size_t i = 0; i < 3; ++i)
    EXPECT_NEAR(f.effects[mark + i].first - start, 0.3 * static_cast<double>(i), 2 * kFrame);
}

TEST(FeedingTurns, ABrokenRandomSourceStillDrawsFoodsNotYetOffered) {
  test::FeedingFixture f(true, [] { return 0u; });
  ChobeanScene& g = *f.game;
  // The source gives 0 each time, yet the results run from 0 to 28: once food 0 is taken, a draw
  // that hits a used food has to move on to a free one, and it must end even though the source
  // does not change.
  for (int i = 0; i < 29; ++i) EXPECT_EQ(g.getRamdomEad(), i);
  std::vector<int> sorted = g.usedFoods;
  std::sort(sorted.begin(), sorted.end());
  EXPECT_EQ(std::adjacent_find(sorted.begin(), sorted.end()), sorted.end());
}

// A whole visit played like a child: the request read from the game, the right item tapped; once
// a wrong item first and once nothing for a while.
TEST(FeedingPlay, NineTurnsOfThreeNewFoodsWithMilkBetweenThenTheEndCelebration) {
  test::FeedingFixture f;
  ChobeanScene& g = *f.game;
  std::vector<int> requests;
  std::set<std::string> foodsOnTable;
  int turns = 0, lastFoodsUsed = 0;
  bool triedWrong = false, waited = false, afterCelebration = false;
  // Ends the visit when 8 s pass without a request, which happens after the last turn.
  while (f.waitForRequest(8)) {
    requests.push_back(g.request);
    // The food count only moves when a turn opens, so a change marks the first request of a new
    // turn.
    if (g.foodsUsed != lastFoodsUsed) {
      ++turns;
      lastFoodsUsed = g.foodsUsed;
      EXPECT_EQ(g.foodsUsed, 3 * turns);
      for (engine::Sprite* place : g.foodSprites) foodsOnTable.insert(place->texturePath());
      EXPECT_EQ(hasFlowers(g), turns >= 6) << "turn " << turns;
      EXPECT_EQ(g.nextButton->numberOfRunningActions(), turns >= 6 ? 1 : 0);
    }
    const bool food = g.request != ChobeanScene::kMilkRequest;
    if (turns == 2 && food && !triedWrong) {
      triedWrong = true;
      const int open = g.request;
      const std::size_t mark = f.effects.size();
      f.tap(f.target(open == 0 ? 2 : 0));
      f.stage->advance(1.1);
      ASSERT_EQ(f.effectsSince(mark), (std::vector<std::string>{kCry, kCry}));
      EXPECT_NEAR(f.effects[mark + 1].first - f.effects[mark].first, 1.0, kFrame);
      EXPECT_EQ(g.request, open);
      EXPECT_TRUE(f.isAsking());
      EXPECT_EQ(f.face(), kCrying);
    }
    // The first request of turn 4 comes right after a celebration and is passed over; the wait
    // happens on a later one in the same turn.
    if (turns == 4 && !waited && !afterCelebration) {
      waited = true;
      const double asked = f.stage->time();
      const std::size_t mark = f.effects.size();
      // Waiting 6 s beyond the cry takes in at least one blink tick, which must keep the crying
      // face, and shows that the cry sounds once and does not repeat.
      for (double t = 0; t < 16; t += kFrame) {
        f.stage->frames(1);
        if (f.stage->time() - asked > 10 + kFrame) {
          ASSERT_EQ(f.face(), kCrying) << t;
        }
      }
      ASSERT_EQ(f.effectsSince(mark), (std::vector<std::string>{kCry}));
      EXPECT_NEAR(f.effects[mark].first - asked, 10, 2 * kFrame);
      EXPECT_TRUE(f.isAsking());
    }
    // Taken again after the wrong item and the wait, so their cries do not count towards the
    // reaction to the right item.
    const std::size_t mark = f.effects.size();
    const double tap = f.stage->time();
    f.tap(f.target(g.request));
    EXPECT_EQ(f.face(), kHappy);
    EXPECT_FALSE(g.canTouch);
    // Stops about 0.01 s before the next request is due, at 3.01 s for food and 4.4 s for milk;
    // the two frames added below step over it.
    f.stage->advance(food ? 3.0 : 4.39);
    ASSERT_FALSE(f.isAsking());
    f.stage->advance(2 * kFrame);
    const std::vector<std::string> heard = f.effectsSince(mark);
    ASSERT_FALSE(heard.empty());
    EXPECT_EQ(heard[0], food ? kChew : kDrink);
    EXPECT_NEAR(f.effects[mark].first - tap, 1.05, kFrame);
    // The first clap of a won turn falls at the moment the next request would have opened, so a
    // second effect here means that the table was empty.
    afterCelebration = heard.size() > 1;
    if (afterCelebration) {  // the turn is won: three claps, 0.3 s apart
      f.stage->advance(0.6);
      // The last turn's third clap would cut the end fanfare: the fanfare is heard instead.
      const char* third = g.isScheduled("runbeVotayWIN") ? "sounds/2/fenpu.wav" : kClap;
      ASSERT_EQ(f.effectsSince(mark), (std::vector<std::string>{heard[0], kClap, kClap, third}));
      // This entry also stands between the last request of one turn and the first of the next, so
      // milk on both sides of a win does not count as twice in a row.
      requests.push_back(ChobeanScene::kNoRequest);  // the turn is won on an empty table
      if (g.isScheduled("runbeVotayWIN")) {
        EXPECT_EQ(f.face(), kEyesClosed);
        EXPECT_EQ(g.request, ChobeanScene::kNoRequest);
        EXPECT_TRUE(g.canTouch);
      }
      EXPECT_NEAR(f.effects[mark + 1].first - tap, food ? 3.01 : 4.4, kFrame);
      EXPECT_NEAR(f.effects[mark + 3].first - f.effects[mark + 1].first, 0.6, kFrame);
    }
  }

  EXPECT_TRUE(triedWrong);
  EXPECT_TRUE(waited);
  EXPECT_EQ(turns, 9);
  EXPECT_EQ(foodsOnTable.size(), 27u);
  EXPECT_EQ(std::set<int>(g.usedFoods.begin(), g.usedFoods.end()).size(), 27u);
  // Each food is asked for once and each of the nine wins adds one entry; what remains must be
  // milk, and a request repeated after a wrong item would break the sum.
  EXPECT_EQ(std::count(requests.begin(), requests.end(), ChobeanScene::kMilkRequest) + 27 + 9,
            static_cast<long>(requests.size()));
  EXPECT_GT(std::count(requests.begin(), requests.end(), ChobeanScene::kMilkRequest), 0);
  for (std::size_t i = 1; i < requests.size(); ++i)
    EXPECT_FALSE(requests[i] == 4 && requests[i - 1] == 4) << "milk twice in a row at " << i;

  // The end: the fanfare, then a celebration every 5 s.
  auto fanfare = std::find_if(f.effects.begin(), f.effects.end(),
                              [](const auto& e) { return e.second == "sounds/2/fenpu.wav"; });
  ASSERT_NE(fanfare, f.effects.end());
  const double end = fanfare->first;
  const std::size_t mark = static_cast<std::size_t>(fanfare - f.effects.begin()) + 1;
  // The loop above has already run about 8 s past the fanfare, so only the rest up to 10.7 s is
  // advanced. Giving that loop more than 10.7 s would make this negative.
  f.stage->advance(end + 10.7 - f.stage->time());
  ASSERT_EQ(f.effectsSince(mark), (std::vector<std::string>(6, kClap)));
  // Two rounds, at 5 s and 10 s, of three claps 0.3 s apart.
  const double offsets[] = {5, 5.3, 5.6, 10, 10.3, 10.6};
  for (std::size_t i = 0; i < 6; ++i) EXPECT_NEAR(f.effects[mark + i].first - end, offsets[i], 2 * kFrame);
  std::vector<std::pair<double, std::string>> clapping;
  for (const auto& shown : f.bodyShown)
    if (shown.first > end) clapping.emplace_back(shown.first - end, shown.second);
  // A round of the end celebration shows three body pictures, half as many as a turn's, so two
  // rounds give six.
  ASSERT_EQ(clapping.size(), 6u);
  const char* frames[] = {"5.Character/baby/frame-2.png", "5.Character/baby/frame-3.png",
                          "5.Character/baby/frame-1.png"};
  const double frameTimes[] = {5, 5.12, 5.24, 10, 10.12, 10.24};
  for (std::size_t i = 0; i < 6; ++i) {
    EXPECT_EQ(clapping[i].second, frames[i % 3]);
    EXPECT_NEAR(clapping[i].first, frameTimes[i], 2 * kFrame);
  }
  EXPECT_EQ(g.foodsUsed, 27);
}

// What a tap at a place does in each state. Foods are 96 × 96 (slot scales 0.8, 1.1, 0.9) and the
// cup 52 × 70: slot 0 overlaps slot 1 at (448, 138) and the cup at (395, 131); slots 1 and 2
// overlap at (510, 138).
TEST(FeedingTouch, ATapIsTheRightItemFirstThenAWrongOneInTheirOrder) {
  enum class Outcome { Nothing, Food0, Food1, Food2, Milk, Refusal, Music };
  struct Case {
    const char* what;
    int request;
    bool canTouch;
    std::array<bool, 3> onTable;
    std::vector<Vec2> fingers;
    Outcome outcome;
  };
  const std::array<bool, 3> all{true, true, true};
  const Case cases[] = {
      {"the requested food", 0, true, all, {{420, 166}}, Outcome::Food0},
      {"overlap, slot 1 requested", 1, true, all, {{448, 138}}, Outcome::Food1},
      {"overlap, slot 0 requested", 0, true, all, {{448, 138}}, Outcome::Food0},
      {"overlap, slot 2 requested", 2, true, all, {{448, 138}}, Outcome::Refusal},
      {"overlap of 1 and 2, slot 2", 2, true, all, {{510, 138}}, Outcome::Food2},
      {"cup over slot 0, milk", 4, true, all, {{395, 131}}, Outcome::Milk},
      {"cup over slot 0, slot 0", 0, true, all, {{395, 131}}, Outcome::Food0},
      {"milk asked, a food tapped", 4, true, all, {{530, 170}}, Outcome::Refusal},
      {"milk asked, an eaten place", 4, true, {true, false, true}, {{490, 80}}, Outcome::Refusal},
      {"food asked, an eaten place", 0, true, {true, true, false}, {{530, 170}}, Outcome::Refusal},
      {"food asked, the cup", 1, true, all, {{382, 100}}, Outcome::Refusal},
      {"the empty cup", 0, true, all, {{329, 130}}, Outcome::Nothing},
      {"the background", 0, true, all, {{700, 300}}, Outcome::Nothing},
      {"the right item while busy", 0, false, all, {{420, 166}}, Outcome::Nothing},
      {"a wrong item while busy", 0, false, all, {{382, 100}}, Outcome::Nothing},
      {"the music icon while busy", 0, false, all, {kMusicIcon}, Outcome::Music},
      {"game over, a food place", -1, true, {false, false, false}, {{420, 166}}, Outcome::Refusal},
      {"game over, the cup", -1, true, {false, false, false}, {{382, 100}}, Outcome::Refusal},
      {"game over, the background", -1, true, {false, false, false}, {{700, 300}}, Outcome::Nothing},
      {"two fingers, the first wrong", 0, true, all, {{382, 100}, {420, 166}}, Outcome::Refusal},
      {"two fingers, the first right", 0, true, all, {{420, 166}, {382, 100}}, Outcome::Food0},
  };
  for (const Case& c : cases) {
    test::FeedingFixture f;
    ChobeanScene& g = *f.game;
    ASSERT_TRUE(f.waitForRequest());
    // The request, lock and visible foods are set directly, so each case depends on its own row
    // and not on what the scene drew.
    g.request = c.request;
    g.canTouch = c.canTouch;
    for (std::size_t slot = 0; slot < 3; ++slot) g.foodSprites[slot]->setVisible(c.onTable[slot]);
    const std::size_t mark = f.effects.size();
    std::vector<engine::TouchPoint> touches;
    for (std::size_t i = 0; i < c.fingers.size(); ++i) touches.push_back({static_cast<int>(i), c.fingers[i]});
    // Sent as one event, so the order of the fingers decides: the first one that hits an item is
    // used and the other must have no effect.
    f.stage->dispatchTouches(engine::TouchPhase::Began, touches);

    Outcome seen = Outcome::Nothing;
    // The result is read from what the tap changed, since the scene does not report it. The switch
    // starts on, so a stored false means the music icon was hit.
    if (!f.store->getBool("musicstaticesss", true)) {
      seen = Outcome::Music;
    } else if (!f.flying().empty()) {
      // A flying sprite means the right item was taken. A hidden food counts only if the case had
      // it on the table; slot 2 is what remains once the others are ruled out.
      seen = !g.milkCup->isVisible()                          ? Outcome::Milk
             : !g.foodSprites[0]->isVisible() && c.onTable[0] ? Outcome::Food0
             : !g.foodSprites[1]->isVisible() && c.onTable[1] ? Outcome::Food1
                                                              : Outcome::Food2;
    } else if (f.effectsSince(mark) == std::vector<std::string>{kCry}) {
      seen = Outcome::Refusal;
      EXPECT_EQ(f.face(), kCrying) << c.what;
      EXPECT_EQ(g.request, c.request) << c.what;
      EXPECT_TRUE(g.canTouch) << c.what;
    }
    EXPECT_EQ(static_cast<int>(seen), static_cast<int>(c.outcome)) << c.what;
    if (c.outcome == Outcome::Nothing || c.outcome == Outcome::Music) {
      EXPECT_TRUE(f.effectsSince(mark).empty()) << c.what;
      EXPECT_EQ(f.face(), kHappy) << c.what;
      EXPECT_EQ(g.canTouch, c.canTouch) << c.what;
    }
  }
}

TEST(FeedingTouch, TapsDuringTheReactionsAndTheCelebrationCountForNothingButTheMusic) {
  test::FeedingFixture f;
  ChobeanScene& g = *f.game;
  ASSERT_TRUE(f.waitForRequest());
  // Leaves slot 0 as the only food, so eating it empties the table.
  g.foodSprites[1]->setVisible(false);
  g.foodSprites[2]->setVisible(false);
  g.request = 0;
  g.lastWasMilk = true;  // after this food the table is empty: the turn is won
  const int used = g.foodsUsed;
  f.tap(f.target(0));
  std::size_t mark = f.effects.size();
  // Fourteen rounds of 0.25 s cover 3.5 s: the chewing at 1.05 s and the claps at 3.01 s and 3.31
  // s, but not the third clap at 3.61 s. A tap that counted would add a cry or another reaction.
  for (double t = 0; t < 3.3; t += 0.25) {
    for (Vec2 at : {f.target(0), f.target(1), f.target(2), f.target(4)}) f.tap(at);
    f.stage->advance(0.25);
  }
  EXPECT_EQ(f.effectsSince(mark), (std::vector<std::string>{kChew, kClap, kClap}));
  EXPECT_FALSE(g.canTouch);
  f.tap(kMusicIcon);  // during the celebration
  EXPECT_FALSE(g.musicOn);
  EXPECT_FALSE(f.audio->music().playing);
  // Reaches 4.0 s, past the end of the celebration, to show that switching the music off in the
  // middle does not hold up the next turn.
  f.stage->advance(0.5);
  EXPECT_EQ(g.foodsUsed, used + 3);
  EXPECT_TRUE(f.isAsking());
  EXPECT_TRUE(g.isHappy);
}

TEST(FeedingTouch, ThePointerStandsBesideItsTargetAndBouncesOnce) {
  // The pointer is 70 points wide.
  struct Case {
    int request;
    Vec2 placed;
    bool mirrored;
  };
  // The pointer stands one pointer width, 70, from the centre of its target: 420 - 70 = 350 on the
  // left for slot 0, and 490 + 70 = 560 on the right, mirrored, for slot 1.
  for (const Case& c : {Case{0, {350, 166}, false}, Case{1, {560, 95}, true}, Case{2, {600, 170}, true},
                        Case{4, {312, 100}, false}}) {
    test::FeedingFixture f;
    ChobeanScene& g = *f.game;
    ASSERT_TRUE(f.waitForRequest());
    // Hides what the open request has already shown, so the calls below have to show it again.
    g.pointer->setVisible(false);
    g.hint->setVisible(false);
    g.setPosHelp(c.request);
    // The second call must replace the bounce and not add to it; two at once would carry the
    // pointer beyond the 20 points checked below.
    g.setPosHelp(c.request);
    EXPECT_EQ(g.pointer->numberOfRunningActions(), 1) << c.request;
    EXPECT_TRUE(g.pointer->isVisible());
    EXPECT_TRUE(g.hint->isVisible());
    EXPECT_EQ(g.hint->position(), (Vec2{320, 364}));
    EXPECT_EQ(g.pointer->position(), c.placed) << c.request;
    EXPECT_EQ(g.pointer->isFlippedX(), c.mirrored) << c.request;
    EXPECT_FLOAT_EQ(g.pointer->scale(), 1);
    // The bounce goes 20 points to the left of the placed position first and to the right of it
    // 0.7 s later, at the same height.
    f.stage->advance(0.7);
    EXPECT_NEAR(g.pointer->position().x, c.placed.x - 20, 0.01) << c.request;
    f.stage->advance(0.7);
    EXPECT_NEAR(g.pointer->position().x, c.placed.x + 20, 0.01) << c.request;
    EXPECT_FLOAT_EQ(g.pointer->position().y, c.placed.y);
    const HelpTarget target = g.getPosHelp(c.request);
    EXPECT_EQ((Vec2{target.x, target.y}), f.target(c.request));
    EXPECT_EQ(target.z, 0);
  }
  test::FeedingFixture f;
  ASSERT_TRUE(f.waitForRequest());
  const Vec2 at = f.game->pointer->position();
  // Without a request there is no target, so the pointer keeps its place and the bounce it already
  // has.
  f.game->setPosHelp(ChobeanScene::kNoRequest);
  EXPECT_EQ(f.game->pointer->position(), at);
  EXPECT_EQ(f.game->pointer->numberOfRunningActions(), 1);
}

}  // namespace
