#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>

#include "app/host_shell.h"
#include "engine/core_support.h"
#include "engine/picture_size.h"
#include "engine/texture.h"
#include "games/feeding/chobean_scene.h"
#include "thaydo_fixture.h"

namespace {

namespace fs = std::filesystem;
using engine::Vec2;

constexpr Vec2 kPhotoButton{760, 35};
constexpr Vec2 kBoardItem{187, 182};
constexpr Vec2 kNextArrow{315, 172};

// Every control the photo hides and shows again.
bool controlsShown(const ThaydoScene& g) {
  return g.wardrobePanel->isVisible() && g.categoryMenu->isVisible() && g.controlMenu->isVisible() &&
         g.musicIcon->isVisible();
}
bool controlsHidden(const ThaydoScene& g) {
  return !g.wardrobePanel->isVisible() && !g.categoryMenu->isVisible() && !g.controlMenu->isVisible() &&
         !g.musicIcon->isVisible();
}

struct PhotoFixture : test::ThaydoFixture {
  explicit PhotoFixture(engine::Size surface = {800, 480}) { useSurface(surface); }
  engine::Node* cameraFrame() const {
    for (engine::Node* child : game->captureLayer->children())
      if (child->localZOrder() == 7) return child;
    return nullptr;
  }
  Vec2 viewButton(int tag) const {
    engine::Node* frame = cameraFrame();
    engine::Node* menu = frame->children().front();
    return frame->convertToWorldSpace(menu->getChildByTag(tag)->position());
  }
  void takePhoto() {
    tap(kPhotoButton);
    stage->frames(1);
  }
};

TEST(ThaydoPhoto, ViewIsBuiltHiddenWithFrameOverPhotoOverBackdrop) {
  PhotoFixture f;
  ThaydoScene& g = *f.game;
  EXPECT_FALSE(g.captureLayer->isVisible());
  EXPECT_EQ(g.captureLayer->anchorPoint(), (Vec2{0, 0}));
  const auto rows = g.captureLayer->children();
  ASSERT_EQ(rows.size(), 3u);  // backdrop 4, photo 6, frame 7
  EXPECT_EQ(static_cast<engine::Sprite*>(rows[0])->texturePath(), "captureScreen/emptyItem.png");
  EXPECT_EQ(rows[0]->localZOrder(), 4);
  EXPECT_FLOAT_EQ(rows[0]->scaleX(), 800);
  EXPECT_FLOAT_EQ(rows[0]->scaleY(), 480);
  EXPECT_EQ(rows[1], g.photoView);
  EXPECT_EQ(g.photoView->localZOrder(), 6);
  EXPECT_FLOAT_EQ(g.photoView->scale(), 0.92f);
  EXPECT_EQ(g.photoView->texturePath(), "captureScreen/camera_0002_Rectangle-1.png");
  EXPECT_EQ(rows[2]->localZOrder(), 7);
  for (engine::Node* row : rows) EXPECT_EQ(row->position(), (Vec2{400, 240}));
  // The 100 × 50 frame centred on (400, 240): close on its top right corner, save on its bottom middle.
  EXPECT_EQ(f.viewButton(1), (Vec2{450, 265}));
  EXPECT_EQ(f.viewButton(2), (Vec2{400, 215}));
}

TEST(ThaydoPhoto, PhotosAreNumberedAcrossVisitsAndRestarts) {
  PhotoFixture f;
  f.takePhoto();
  EXPECT_EQ(f.game->captureFileName, "name0.png");
  EXPECT_TRUE(fs::exists(f.dir / "name0.png"));
  f.tap(f.viewButton(1));
  f.takePhoto();
  EXPECT_EQ(f.game->captureFileName, "name1.png");
  f.reopenStore();
  f.stage->replaceScene(ThaydoScene::createScene());
  f.game = dynamic_cast<ThaydoScene*>(f.layer());
  EXPECT_TRUE(f.game->captureFileName.empty());
  f.takePhoto();
  EXPECT_EQ(f.game->captureFileName, "name2.png");
  EXPECT_EQ(f.store->getInt("NAMECAPTURE", -1), 3);
}

// A counter the store lost (a damaged file started afresh, a locked or full store) names photos the
// child already has: each keeps its bytes, the new photo takes the next free name and the counter moves
// past it.
TEST(ThaydoPhoto, APhotoNeverReplacesAnEarlierOneAndTheCounterMovesPastIt) {
  const struct {
    int counter;
    std::vector<std::string> earlier;
    std::string taken;
  } cases[] = {
      {0, {"name0.png"}, "name1.png"},
      {5, {"name5.png", "name6.png", "name7.png", "name8.png", "name9.png"}, "name10.png"},
      {4, {}, "name5.png"},
      {2, {"name0.png", "name1.png", "name3.png"}, "name2.png"},
      {0, {"name00.png", "name+0.png", "name0.png.txt"}, "name0.png"},  // not photo names of n = 0
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.taken);
    PhotoFixture f;
    f.store->setInt("NAMECAPTURE", c.counter);
    for (const std::string& name : c.earlier) std::ofstream(f.dir / name) << "earlier photo " << name;
    fs::create_directory(f.dir / "name4.png");  // whatever holds a name, the photo leaves it be
    f.takePhoto();
    for (const std::string& name : c.earlier) {
      std::ifstream in(f.dir / name);
      std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
      EXPECT_EQ(bytes, "earlier photo " + name);
    }
    EXPECT_EQ(f.game->captureFileName, c.taken);
    EXPECT_EQ(f.game->photoView->texturePath(), (f.dir / c.taken).string());
    EXPECT_TRUE(engine::measurePicture((f.dir / c.taken).string()).has_value());
    EXPECT_EQ(f.store->getInt("NAMECAPTURE", -1), *GameApp::photoNumber(c.taken) + 1);
    f.tap(f.viewButton(2));
    ASSERT_FALSE(f.host.calls.empty());
    EXPECT_EQ(f.host.calls.back().argument, c.taken);
  }
}

TEST(ThaydoPhoto, TakingHidesControlsAndBannerThenShowsTheCroppedPhoto) {
  const struct {
    engine::Size surface;
    engine::Rect crop;  // empty: the whole picture
    float scale;
  } cases[] = {
      {{800, 480}, {{0, 0}, {800, 480}}, 480.00003f / 800},
      {{1920, 1080}, {{60, 0}, {1800, 1080}}, 480.00003f / 1800},
      {{1280, 1024}, {{0, 128}, {1280, 768}}, 480.00003f / 1280},
      {{400, 300}, {{0, 0}, {400, 300}}, 480.00003f / 400},  // smaller than the design: nothing cut
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.surface.width << "x" << c.surface.height);
    PhotoFixture f(c.surface);
    ThaydoScene& g = *f.game;
    const std::string file = (f.dir / "name0.png").string();
    f.pictures.set(file, static_cast<int>(c.surface.width), static_cast<int>(c.surface.height));
    f.effects.clear();
    f.tap(kPhotoButton);
    EXPECT_EQ(f.takeHostCalls(), (std::vector<std::string>{"hideAdMod"}));
    EXPECT_TRUE(controlsHidden(g));
    EXPECT_FALSE(g.captureLayer->isVisible());
    EXPECT_EQ(f.effects, (std::vector<std::string>{"sounds/3/takephotos.mp3"}));
    f.stage->frames(1);
    EXPECT_EQ(engine::measurePicture(file), c.surface);  // the whole surface, strips included
    EXPECT_TRUE(g.captureLayer->isVisible());
    EXPECT_TRUE(controlsHidden(g));
    EXPECT_EQ(g.photoView->texturePath(), file);
    EXPECT_EQ(g.photoView->textureRect(), c.crop);
    EXPECT_FLOAT_EQ(g.photoView->scale(), c.scale);
    EXPECT_TRUE(f.takeHostCalls().empty());
  }
}

TEST(ThaydoPhoto, DesignAreaOfA1920By1080PhotoIsDrawn480By288Points) {
  PhotoFixture f({1920, 1080});
  f.takePhoto();
  const engine::Rect box = f.game->photoView->boundingBox();
  EXPECT_NEAR(box.size.width, 480, 1e-3);
  EXPECT_NEAR(box.size.height, 288, 1e-3);
  EXPECT_NEAR(box.origin.x, 160, 1e-3);
  EXPECT_NEAR(box.origin.y, 96, 1e-3);
}

TEST(ThaydoPhoto, CloseGivesBackTheControlsButNotTheBanner) {
  PhotoFixture f;
  ThaydoScene& g = *f.game;
  f.takePhoto();
  f.takeHostCalls();
  f.effects.clear();
  f.tap(f.viewButton(1));
  EXPECT_FALSE(g.captureLayer->isVisible());
  EXPECT_TRUE(controlsShown(g));
  EXPECT_TRUE(f.takeHostCalls().empty());
  EXPECT_TRUE(f.effects.empty());
}

TEST(ThaydoPhoto, SaveHandsTheBareNameToTheHostAndItsReportBringsAllBack) {
  PhotoFixture f;
  ThaydoScene& g = *f.game;
  f.takePhoto();
  f.takeHostCalls();
  f.tap(f.viewButton(2));
  ASSERT_EQ(f.host.calls.size(), 1u);
  EXPECT_EQ(f.host.calls[0].method, "SaveScreen");
  EXPECT_EQ(f.host.calls[0].signature, "(Ljava/lang/String;)V");
  EXPECT_EQ(f.host.calls[0].argument, "name0.png");
  f.takeHostCalls();
  EXPECT_FALSE(g.captureLayer->isVisible());
  EXPECT_TRUE(controlsHidden(g));
  EXPECT_TRUE(f.effects.size() == 1u);  // only the shutter
  alertViewPressAtButton(kAlertPhotoSaved, 0);
  EXPECT_EQ(f.takeHostCalls(), (std::vector<std::string>{"showAdMod"}));
  EXPECT_TRUE(controlsShown(g));
  EXPECT_FALSE(g.captureLayer->isVisible());
}

// The gallery keeps the saved photo; the game's own copy goes once it is no longer needed, and only
// then: a host that has not reported the save may still be copying it.
TEST(ThaydoPhoto, TheGamesCopyGoesOnceTheHostReportsTheSaveOrThePhotoIsClosed) {
  const struct {
    const char* name;
    std::vector<int> buttons;  // of the photo view, in turn
    bool reported;             // alert 101 afterwards
    bool kept;
  } cases[] = {
      {"closed", {1}, false, false},
      {"saved and reported", {2}, true, false},
      {"saved, not yet reported", {2}, false, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    PhotoFixture f;
    f.takePhoto();
    const fs::path photo = f.dir / "name0.png";
    ASSERT_TRUE(fs::exists(photo));
    for (int button : c.buttons) f.tap(f.viewButton(button));
    if (c.reported) alertViewPressAtButton(kAlertPhotoSaved, 0);
    EXPECT_EQ(fs::exists(photo), c.kept);
    EXPECT_TRUE(controlsShown(*f.game) || (!c.reported && c.buttons.back() == 2));
    if (!c.kept) {
      f.takePhoto();  // the next photo still gets a name of its own
      EXPECT_EQ(f.game->captureFileName, "name1.png");
      EXPECT_TRUE(fs::exists(f.dir / "name1.png"));
    }
  }
}

TEST(ThaydoPhoto, TouchesOnTheSceneDoNothingWhileTheViewIsOpen) {
  PhotoFixture f;
  ThaydoScene& g = *f.game;
  f.takePhoto();
  f.effects.clear();
  for (Vec2 at : {kBoardItem, kNextArrow, Vec2{100, 444}, kPhotoButton}) f.tap(at);
  EXPECT_EQ(g.itemIndex, 0);
  EXPECT_EQ(g.clothesSlot->texturePath(), "3.manchobethaydo/emptyItem.png");
  EXPECT_TRUE(g.musicOn);
  EXPECT_TRUE(f.effects.empty());
  EXPECT_EQ(g.captureFileName, "name0.png");  // the hidden photo button took no second photo
  f.tap(f.viewButton(1));
  f.tap(kNextArrow);
  EXPECT_EQ(g.itemIndex, 1);
}

TEST(ThaydoPhoto, FailedCaptureOrUnreachableHostGivesBackTheControls) {
  const struct {
    const char* name;
    std::function<void(PhotoFixture&)> spoil;
  } failures[] = {
      {"a place no file can be made in",
       [](PhotoFixture& f) {
         fs::rename(f.dir, f.dir.string() + ".moved");
         std::ofstream(f.dir) << "a file where the folder was";
       }},
      {"no drawing surface", [](PhotoFixture& f) { f.stage->setRenderer(nullptr); }},
  };
  for (const auto& failure : failures) {
    SCOPED_TRACE(failure.name);
    test::LogCapture logs;
    PhotoFixture f;
    ThaydoScene& g = *f.game;
    failure.spoil(f);
    f.takePhoto();
    EXPECT_EQ(logs.count("Capture screen failed."), 1);
    EXPECT_TRUE(controlsShown(g));
    EXPECT_FALSE(g.captureLayer->isVisible());
    EXPECT_EQ(f.takeHostCalls(), (std::vector<std::string>{"hideAdMod"}));  // the banner stays hidden
    f.tap(kNextArrow);
    EXPECT_EQ(g.itemIndex, 1);
    std::error_code ignored;
    fs::remove_all(f.dir.string() + ".moved", ignored);
  }
  {
    PhotoFixture f;
    ThaydoScene& g = *f.game;
    f.host.missing.insert("SaveScreen");
    f.takePhoto();
    f.tap(f.viewButton(2));
    EXPECT_TRUE(controlsShown(g));
    EXPECT_FALSE(g.captureLayer->isVisible());
    EXPECT_EQ(f.takeHostCalls(), (std::vector<std::string>{"hideAdMod", "SaveScreen"}));
    f.takePhoto();  // and the child can try again
    EXPECT_TRUE(g.captureLayer->isVisible());
  }
}

TEST(ThaydoPhoto, ANewPhotoReleasesThePreviousOne) {
  PhotoFixture f;
  ThaydoScene& g = *f.game;
  engine::TextureCache& cache = f.stage->textureCache();
  f.takePhoto();
  std::weak_ptr<const engine::Texture> first = g.photoView->sharedTexture();
  const std::string firstPath = g.photoView->texturePath();
  f.tap(f.viewButton(1));
  f.takePhoto();
  EXPECT_EQ(g.photoView->texturePath(), (f.dir / "name1.png").string());
  EXPECT_FALSE(cache.contains(firstPath));
  EXPECT_TRUE(first.expired());
  EXPECT_TRUE(cache.contains("captureScreen/camera_0002_Rectangle-1.png"));
}

// One photo a visit, then the feeding game and back: the cache holds as much after every visit.
TEST(ThaydoPhoto, EachVisitReleasesItsPhotoWhenTheSceneGoes) {
  PhotoFixture f;
  engine::TextureCache& cache = f.stage->textureCache();
  std::size_t afterFirstVisit = 0;
  for (int visit = 0; visit < 8; ++visit) {
    f.takePhoto();
    const std::string photo = f.game->photoView->texturePath();
    std::weak_ptr<const engine::Texture> shown = f.game->photoView->sharedTexture();
    ASSERT_TRUE(cache.contains(photo)) << visit;
    f.stage->replaceScene(ChobeanScene::createScene());
    f.stage->frames(1);
    EXPECT_FALSE(cache.contains(photo)) << visit;
    EXPECT_TRUE(shown.expired()) << visit;
    if (visit == 0) afterFirstVisit = cache.size();
    EXPECT_EQ(cache.size(), afterFirstVisit) << visit;
    f.stage->replaceScene(ThaydoScene::createScene());
    f.stage->frames(1);
    f.game = dynamic_cast<ThaydoScene*>(f.layer());
    ASSERT_NE(f.game, nullptr);
  }
}

TEST(ThaydoPhoto, PhotoButtonTwiceBackKeyAndSpamStayConsistent) {
  PhotoFixture f;
  ThaydoScene& g = *f.game;
  f.tap(kPhotoButton);
  f.tap(kPhotoButton);  // the second press finds the button hidden
  f.stage->frames(1);
  EXPECT_EQ(f.store->getInt("NAMECAPTURE", -1), 1);
  EXPECT_TRUE(g.captureLayer->isVisible());
  f.back();  // the exit dialog over the open view
  EXPECT_EQ(f.stage->runningScene()->childCount(), 2u);
  f.back();  // closes it again
  f.stage->frames(1);
  for (int i = 0; i < 3; ++i) {
    f.tap(f.viewButton(1));
    f.tap(f.viewButton(2));
  }
  // Close came first; the hidden save button did nothing afterwards.
  EXPECT_TRUE(controlsShown(g));
  const auto calls = f.takeHostCalls();
  EXPECT_EQ(std::count(calls.begin(), calls.end(), "SaveScreen"), 0);
  EXPECT_EQ(std::count(calls.begin(), calls.end(), "showAdMod"), 0);
  alertViewPressAtButton(kAlertPhotoSaved, 0);  // a stray report changes nothing visible
  EXPECT_TRUE(controlsShown(g));
}

}  // namespace
