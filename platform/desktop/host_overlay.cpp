#include "host_overlay.h"

#include <algorithm>
#include <cmath>

#include "desktop_host.h"

namespace runner {
namespace {

constexpr float kBannerPoints = 50;
constexpr int kSmallestBanner = 20;

struct Rgb {
  Uint8 r, g, b;
};

// Placeholder colours; the host draws no text, so shapes stand for the ad and the notice.
constexpr Rgb kBannerFill{34, 44, 78};
constexpr Rgb kBannerMark{240, 196, 64};
constexpr Rgb kInterstitialFill{24, 16, 40};
constexpr Rgb kInterstitialPanel{96, 72, 150};
constexpr Rgb kInterstitialBar{240, 196, 64};
constexpr Rgb kNoticeFill{244, 244, 244};
constexpr Rgb kNoticeBorder{60, 60, 60};
constexpr Rgb kNoticeLines{170, 170, 170};

void fill(SDL_Renderer* renderer, const SDL_Rect& rect, Rgb colour) {
  SDL_SetRenderDrawColor(renderer, colour.r, colour.g, colour.b, 255);
  SDL_RenderFillRect(renderer, &rect);
}

// A rectangle of `fraction` of the window, centred.
SDL_Rect centred(int width, int height, float fractionX, float fractionY) {
  const int w = static_cast<int>(std::lround(static_cast<float>(width) * fractionX));
  const int h = static_cast<int>(std::lround(static_cast<float>(height) * fractionY));
  return {(width - w) / 2, (height - h) / 2, w, h};
}

bool inside(const SDL_Rect& rect, int x, int y) {
  const SDL_Point point{x, y};
  return SDL_PointInRect(&point, &rect) == SDL_TRUE;
}

void drawBanner(SDL_Renderer* renderer, int width, int height, float scale) {
  const SDL_Rect strip = bannerRect(width, height, scale);
  fill(renderer, strip, kBannerFill);
  const int inset = std::max(2, strip.h / 5);
  fill(renderer, {strip.x + inset, strip.y + inset, strip.h * 2, strip.h - 2 * inset}, kBannerMark);
}

void drawInterstitial(SDL_Renderer* renderer, const DesktopHost& host, int width, int height) {
  fill(renderer, {0, 0, width, height}, kInterstitialFill);
  const SDL_Rect panel = centred(width, height, 0.6f, 0.6f);
  fill(renderer, panel, kInterstitialPanel);
  // A bar that empties while the ad is up.
  const int barWidth = static_cast<int>(std::lround(panel.w * host.interstitialRemaining()));
  fill(renderer,
       {panel.x, panel.y + panel.h - std::max(4, panel.h / 16), barWidth, std::max(4, panel.h / 16)},
       kInterstitialBar);
}

void drawNotice(SDL_Renderer* renderer, int width, int height) {
  const SDL_Rect panel = centred(width, height, 0.5f, 0.4f);
  fill(renderer, {panel.x - 2, panel.y - 2, panel.w + 4, panel.h + 4}, kNoticeBorder);
  fill(renderer, panel, kNoticeFill);
  const int line = std::max(3, panel.h / 12);
  for (int i = 1; i <= 3; ++i) {
    fill(renderer, {panel.x + panel.w / 8, panel.y + i * panel.h / 4 - line / 2, panel.w * 3 / 4, line},
         kNoticeLines);
  }
}

}  // namespace

SDL_Rect bannerRect(int width, int height, float scale) {
  const int strip = std::clamp(static_cast<int>(std::lround(kBannerPoints * scale)), kSmallestBanner,
                               std::max(kSmallestBanner, height / 4));
  return {0, height - strip, width, strip};
}

void drawHostOverlay(SDL_Renderer* renderer, const DesktopHost& host, int width, int height, float scale) {
  SDL_RenderSetClipRect(renderer, nullptr);
  SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
  if (host.bannerShown()) drawBanner(renderer, width, height, scale);
  if (host.noticeShown()) drawNotice(renderer, width, height);
  if (host.interstitialShown()) drawInterstitial(renderer, host, width, height);
}

bool hostTakesClick(const DesktopHost& host, int x, int y, int width, int height, float scale) {
  if (host.interstitialShown() || host.noticeShown()) return true;
  return host.bannerShown() && inside(bannerRect(width, height, scale), x, y);
}

}  // namespace runner
