#include "host_overlay.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "desktop_host.h"
#include "pixel_font.h"

namespace runner {
namespace {

constexpr float kDesignWidth = 800;
constexpr float kDesignHeight = 480;
constexpr float kBannerPoints = 50;
constexpr int kSmallestBanner = 20;
constexpr float kLabelWidthPoints = 150;
constexpr float kLabelHeightPoints = 26;
constexpr int kSmallestLabelWidth = 80;
constexpr int kSmallestLabelHeight = 14;
// The label's text grows one glyph size for every this many pixels of its height.
constexpr int kLabelPixelsPerGlyphStep = 12;
// Pixels kept clear on either side of a notice's words.
constexpr int kNoticeMargin = 8;

struct Rgba {
  Uint8 r, g, b, a = 255;
};

// Placeholder colours: each stand-in says in words what a device's host would show there.
constexpr Rgba kBannerFill{34, 44, 78};
constexpr Rgba kBannerLabelFill{34, 44, 78, 110};
constexpr Rgba kBannerText{240, 196, 64};
constexpr Rgba kBannerLabelText{240, 196, 64, 200};
constexpr Rgba kInterstitialFill{24, 16, 40};
constexpr Rgba kInterstitialPanel{96, 72, 150};
constexpr Rgba kInterstitialBar{240, 196, 64};
constexpr Rgba kInterstitialText{255, 255, 255};
constexpr Rgba kNoticeFill{244, 244, 244};
constexpr Rgba kNoticeBorder{60, 60, 60};
constexpr Rgba kNoticeText{40, 40, 40};

void setColour(SDL_Renderer* renderer, Rgba colour) {
  SDL_SetRenderDrawBlendMode(renderer, colour.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
  SDL_SetRenderDrawColor(renderer, colour.r, colour.g, colour.b, colour.a);
}

void fill(SDL_Renderer* renderer, const SDL_Rect& rect, Rgba colour) {
  setColour(renderer, colour);
  SDL_RenderFillRect(renderer, &rect);
}

void label(SDL_Renderer* renderer, const std::string& text, const SDL_Rect& box, Rgba colour) {
  setColour(renderer, colour);
  // Text a third of the box high at most, so that it reads as a caption.
  drawTextCentred(renderer, text, box, std::max(1, box.h / (3 * kGlyphHeight)));
}

// A rectangle of `fraction` of the window, centred.
SDL_Rect centred(int width, int height, float fractionX, float fractionY) {
  const int w = static_cast<int>(std::lround(static_cast<float>(width) * fractionX));
  const int h = static_cast<int>(std::lround(static_cast<float>(height) * fractionY));
  return {(width - w) / 2, (height - h) / 2, w, h};
}

int points(float value, float scale, int smallest) {
  return std::max(smallest, static_cast<int>(std::lround(value * scale)));
}

void drawBanner(SDL_Renderer* renderer, int width, int height, float scale) {
  const BannerPlace place = bannerPlace(width, height, scale);
  fill(renderer, place.rect, place.inStrip ? kBannerFill : kBannerLabelFill);
  SDL_Rect text = place.rect;
  if (place.inStrip) text.h = std::min(text.h, points(kLabelHeightPoints, scale, kSmallestLabelHeight) * 2);
  text.y = place.rect.y + (place.rect.h - text.h) / 2;
  setColour(renderer, place.inStrip ? kBannerText : kBannerLabelText);
  const int glyphsHigh = place.inStrip ? 2 * kGlyphHeight : kLabelPixelsPerGlyphStep;
  drawTextCentred(renderer, "Banner ad", text, std::max(1, text.h / glyphsHigh));
}

void drawInterstitial(SDL_Renderer* renderer, const DesktopHost& host, int width, int height) {
  fill(renderer, {0, 0, width, height}, kInterstitialFill);
  const SDL_Rect panel = centred(width, height, 0.6f, 0.6f);
  fill(renderer, panel, kInterstitialPanel);
  const int seconds = std::max(0, static_cast<int>(std::ceil(host.interstitialSecondsLeft() - 1e-6)));
  label(renderer, "Interstitial ad, closes in " + std::to_string(seconds) + " s", panel, kInterstitialText);
  // A bar that empties while the ad is up.
  const int barWidth = static_cast<int>(std::lround(panel.w * host.interstitialRemaining()));
  fill(renderer,
       {panel.x, panel.y + panel.h - std::max(4, panel.h / 16), barWidth, std::max(4, panel.h / 16)},
       kInterstitialBar);
}

// The host's words: the more-games placeholder, or what became of a photo and where it went.
void drawNotice(SDL_Renderer* renderer, const DesktopHost& host, int width, int height) {
  const SDL_Rect panel = centred(width, height, 0.5f, 0.4f);
  fill(renderer, {panel.x - 2, panel.y - 2, panel.w + 4, panel.h + 4}, kNoticeBorder);
  fill(renderer, panel, kNoticeFill);
  setColour(renderer, kNoticeText);
  const SDL_Rect text{panel.x + kNoticeMargin, panel.y, panel.w - 2 * kNoticeMargin, panel.h};
  drawTextWrapped(renderer, host.noticeText(), text, std::max(1, panel.h / (3 * kGlyphHeight)));
}

}  // namespace

BannerPlace bannerPlace(int width, int height, float scale) {
  const int designHeight = static_cast<int>(std::lround(kDesignHeight * scale));
  const int designWidth = static_cast<int>(std::lround(kDesignWidth * scale));
  const int bottomStrip = (height - designHeight) / 2;
  if (bottomStrip >= kSmallestBanner) {
    const int strip = std::min(bottomStrip, points(kBannerPoints, scale, kSmallestBanner));
    return {{0, height - strip, width, strip}, true};
  }
  const int w = std::min(points(kLabelWidthPoints, scale, kSmallestLabelWidth), std::max(1, designWidth));
  const int h = points(kLabelHeightPoints, scale, kSmallestLabelHeight);
  return {{(width - w) / 2, std::max(0, bottomStrip), w, h}, false};
}

void drawHostOverlay(SDL_Renderer* renderer, const DesktopHost& host, int width, int height, float scale) {
  SDL_RenderSetClipRect(renderer, nullptr);
  if (host.bannerShown()) drawBanner(renderer, width, height, scale);
  if (host.noticeShown()) drawNotice(renderer, host, width, height);
  if (host.interstitialShown()) drawInterstitial(renderer, host, width, height);
  SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
}

bool hostTakesClick(const DesktopHost& host) { return host.interstitialShown() || host.noticeShown(); }

void DesktopScreen::update() { host_.update(); }

bool DesktopScreen::takesTouch() {
  if (!hostTakesClick(host_)) return false;
  host_.clickNotice();
  return true;
}

bool DesktopScreen::coversGame() const { return host_.interstitialShown(); }

void DesktopScreen::drawOver(SDL_Renderer* renderer, int width, int height, float scale) {
  drawHostOverlay(renderer, host_, width, height, scale);
}

}  // namespace runner
