#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/layer.h"
#include "engine/sdl_renderer.h"
#include "engine/sprite.h"
#include "engine/stage.h"
#include "render_support.h"

namespace {

using engine::Color3B;
using engine::Color4B;

// Pictures are prepared when they load (pixel layout, opacity, copies at the view's scale); what a
// frame shows must be what drawing them as they are would show.

constexpr engine::Size kWide{1920, 1080};

// Every pixel its own colour, so that a pixel taken from the wrong place shows.
Color4B uniqueColour(int x, int y, std::uint8_t alpha) {
  return {static_cast<std::uint8_t>(20 + x * 20), static_cast<std::uint8_t>(30 + y * 35), 90, alpha};
}

struct WideStage {
  test::TempDir dir;
  engine::Stage stage{{dir.path(), dir.path(), kWide}};
  std::unique_ptr<engine::SdlRenderer> renderer;
  engine::Node* layer = nullptr;

  WideStage() {
    stage.setView(std::make_unique<engine::View>("wide", kWide));
    renderer = engine::createHeadlessRenderer(kWide, stage.view());
    stage.setRenderer(renderer.get());
    stage.setTextureLoader(renderer.get());
    auto scene = engine::Scene::create();
    layer = scene->addChild(engine::Layer::create());
    stage.runWithScene(std::move(scene));
  }

  engine::Sprite* add(const std::string& picture, float x, float y, float scale) {
    engine::Sprite* sprite = layer->addChild(engine::Sprite::create(picture));
    sprite->setPosition(x, y);
    sprite->setScale(scale);
    return sprite;
  }
};

// Two copies of one picture, 200 points apart: one at the view's scale (drawn from its resampled
// copy) and one a hair larger, which SDL scales as it draws onto the same whole pixels. Positions keep
// every edge away from a pixel boundary, so both land on the same pixel rectangle.
void expectSameAsScaledWhileDrawing(WideStage& s, const std::string& picture, float scale, float strip,
                                    int tolerance) {
  s.stage.frame(1.0 / 60);
  const int offset = static_cast<int>(200 * scale);
  // The picture is 10 × 6 points, centred at design (100.2, 100.2).
  const float left = strip + 100.2f * scale - 5 * scale;
  const float top = (480 - 100.2f) * scale - 3 * scale;
  const int x0 = static_cast<int>(left);
  const int y0 = static_cast<int>(top);
  const int width = static_cast<int>(10 * scale);
  const int height = static_cast<int>(6 * scale);
  for (int y = y0 - 1; y <= y0 + height; ++y) {
    for (int x = x0 - 1; x <= x0 + width; ++x) {
      const Color4B prepared = s.renderer->readPixel(x, y);
      const Color4B drawn = s.renderer->readPixel(x + offset, y);
      ASSERT_TRUE(test::near(prepared, drawn, tolerance))
          << picture << " at scale " << scale << ", pixel (" << x << ", " << y << "): " << test::describe(prepared)
          << " vs " << test::describe(drawn);
    }
  }
  // The picture did reach those pixels.
  EXPECT_NE(s.renderer->readPixel(x0 + width / 2, y0 + height / 2), (Color4B{0, 0, 0, 255}));
}

TEST(PreparedPictures, AtTheViewsScaleShowTheSamePixelsAsScalingWhileDrawing) {
  const struct {
    const char* picture;
    std::uint8_t alpha;
    int tolerance;  // blending a copy rounds like an unscaled picture
  } cases[] = {
      {"opaque.png", 255, 0},
      {"translucent.png", 200, 2},
  };
  for (const auto& c : cases) {
    WideStage s;
    const std::uint8_t alpha = c.alpha;
    test::writePng(s.dir / c.picture, 10, 6, [alpha](int x, int y) { return uniqueColour(x, y, alpha); });
    s.add(c.picture, 100.2f, 100.2f, 1.0f);
    s.add(c.picture, 300.2f, 100.2f, 1.001f);
    expectSameAsScaledWhileDrawing(s, c.picture, 2.25f, 60, c.tolerance);

    // Another view: the copies follow its scale.
    engine::View smaller("smaller", {1600, 960});
    s.renderer->setView(&smaller);
    expectSameAsScaledWhileDrawing(s, c.picture, 2.0f, 0, c.tolerance);
  }
}

TEST(PreparedPictures, AnOpaquePictureBlendsWhenItsOpacityOrBlendingAsksForIt) {
  constexpr Color4B kBlue{0, 0, 200, 255};
  const struct {
    const char* what;
    Color4B picture;
    std::uint8_t opacity;
    Color3B tint;
    engine::BlendMode blend;
    Color4B expected;
  } cases[] = {
      {"opaque covers", {200, 0, 0, 255}, 255, {255, 255, 255}, engine::BlendMode::Normal, {200, 0, 0, 255}},
      {"opaque, tinted", {200, 200, 200, 255}, 255, {0, 255, 0}, engine::BlendMode::Normal, {0, 200, 0, 255}},
      {"opaque at half opacity", {200, 0, 0, 255}, 128, {255, 255, 255}, engine::BlendMode::Normal,
       {100, 0, 100, 255}},
      {"opaque, additive", {200, 0, 0, 255}, 255, {255, 255, 255}, engine::BlendMode::Additive,
       {200, 0, 200, 255}},
      {"translucent", {200, 0, 0, 128}, 255, {255, 255, 255}, engine::BlendMode::Normal, {100, 0, 100, 255}},
  };
  for (const auto& c : cases) {
    test::TempDir dir;
    engine::Stage stage({dir.path(), dir.path(), {800, 480}});
    auto renderer = engine::createHeadlessRenderer({800, 480});
    stage.setRenderer(renderer.get());
    stage.setTextureLoader(renderer.get());
    test::writeSolidPng(dir / "under.png", 100, 100, kBlue);
    test::writeSolidPng(dir / "over.png", 40, 40, c.picture);
    auto scene = engine::Scene::create();
    scene->addChild(engine::Sprite::create("under.png"))->setPosition(200, 200);
    engine::Sprite* over = scene->addChild(engine::Sprite::create("over.png"));
    over->setPosition(200, 200);
    over->setOpacity(c.opacity);
    over->setColor(c.tint);
    over->setBlendMode(c.blend);
    stage.runWithScene(std::move(scene));
    stage.frame(1.0 / 60);
    const Color4B seen = renderer->readPixel(200, 280);
    EXPECT_TRUE(test::near(seen, c.expected, 2))
        << c.what << ": " << test::describe(seen) << ", expected " << test::describe(c.expected);
    EXPECT_EQ(renderer->readPixel(160, 280), kBlue) << c.what << ": the picture below, beside it";
  }
}

}  // namespace
