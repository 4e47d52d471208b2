#include <gtest/gtest.h>

#include "app/game_app.h"
#include "app_fixture.h"

namespace {

constexpr const char* kTree = "sounds/nhac nen/tree_house_map_music.mp3";
constexpr const char* kParty = "sounds/nhac nen/pj_party_main.mp3";

TEST(SoundFacade, EffectsCutTheOneBeforeAndStopEvenWhenSoundIsOff) {
  test::AppFixture f;
  GameApp::runAudioEffect("a.mp3");
  GameApp::runAudioEffect("b.mp3");
  GameApp::setMusic(false);
  GameApp::runAudioEffect("c.mp3");
  EXPECT_EQ(f.sounds(), (std::vector<std::string>{"stopAllEffects", "playEffect a.mp3", "stopAllEffects",
                                                  "playEffect b.mp3", "stopAllEffects"}));
  const auto& played = f.audio->timeline()[1];
  EXPECT_FALSE(played.loop);
  EXPECT_FLOAT_EQ(played.pitch, 1.0f);
  EXPECT_FLOAT_EQ(played.pan, 0.0f);
  EXPECT_FLOAT_EQ(played.gain, 1.0f);
}

TEST(SoundFacade, WithSoundOffNoMusicStartsAndThePlayingTrackIsLeftAlone) {
  test::AppFixture f;
  GameApp::runBackgroundMusic("voice.mp3", false);
  GameApp::setMusic(false);
  GameApp::runBackgroundMusic("other.mp3", true);
  GameApp::runBackgroundMusic();
  GameApp::resumBackgroundMusic();
  EXPECT_EQ(f.sounds(), (std::vector<std::string>{"playMusic voice.mp3"}));
  EXPECT_TRUE(f.audio->music().playing);
}

TEST(SoundFacade, SetMusicAloneStartsNothing) {
  test::AppFixture f;
  GameApp::setMusic(false);
  GameApp::setMusic(true);
  EXPECT_TRUE(f.audio->timeline().empty());
}

TEST(SoundFacade, PauseThenResumeStartsANewRandomTrackFromTheBeginning) {
  test::AppFixture f;
  std::vector<std::uint32_t> values = {7, 99};
  std::size_t next = 0;
  engine::setRandomSource([&] { return values[next++ % values.size()]; });
  GameApp::runBackgroundMusic();
  GameApp::pauseBackgroundMusic();
  GameApp::resumBackgroundMusic();
  EXPECT_EQ(f.sounds(), (std::vector<std::string>{std::string("playMusic ") + kTree, "stopMusic",
                                                  std::string("playMusic ") + kParty}));
  EXPECT_TRUE(f.audio->timeline().back().loop);
}

TEST(SoundFacade, TheFirstTrackTakes51OfEvery100RandomValues) {
  test::AppFixture f;
  std::uint32_t value = 0;
  engine::setRandomSource([&] { return value++; });
  int tree = 0, party = 0;
  for (int i = 0; i < 1000; ++i) {
    GameApp::runBackgroundMusic();
    (f.audio->music().path == kTree ? tree : party)++;
  }
  EXPECT_EQ(tree, 510);
  EXPECT_EQ(party, 490);
  // The boundary: 50 is the first track, 51 the second, and the full 32-bit range reduces modulo 100.
  for (auto [v, path] : {std::pair{50u, kTree}, {51u, kParty}, {4294967295u, kParty}, {4294967250u, kTree}}) {
    value = v;
    GameApp::runBackgroundMusic();
    EXPECT_EQ(f.audio->music().path, path) << v;
  }
}

TEST(SoundFacade, StopsGoStraightToTheAudioEngine) {
  test::AppFixture f;
  GameApp::setMusic(false);
  GameApp::stopBackgroundMusic();
  GameApp::stopAllEffect();
  EXPECT_EQ(f.sounds(), (std::vector<std::string>{"stopMusic", "stopAllEffects"}));
}

}  // namespace
