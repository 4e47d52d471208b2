#pragma once

#include <SDL.h>

#include "screen_host.h"

namespace runner {

class DesktopHost;

// Where the host's banner sits on a window surface of `width` × `height` pixels whose design area is
// drawn centred at `scale` pixels a point. A device places its banner view outside the game's picture;
// here it covers no design point: the bottom letterbox strip when there is one (at most 50 points
// high), otherwise a small translucent label at the top centre.
struct BannerPlace {
  SDL_Rect rect;
  bool inStrip;  // false: the translucent label over the game
};
BannerPlace bannerPlace(int width, int height, float scale);

// Draws what the host shows over the game (banner, interstitial, more-games notice) as labelled
// placeholders.
// Resets the clip rectangle that the game's drawing leaves behind.
void drawHostOverlay(SDL_Renderer* renderer, const DesktopHost& host, int width, int height, float scale);

// True while the host shows something that takes every click (the interstitial, the more-games notice),
// so the game must not get it. The banner takes none: clicks on it reach the game.
bool hostTakesClick(const DesktopHost& host);

// The desktop host on the window's screen: its placeholders drawn over the game, the clicks they take
// (a click on a notice closes it), and the game covered while the interstitial shows.
class DesktopScreen final : public ScreenHost {
 public:
  explicit DesktopScreen(DesktopHost& host) : host_(host) {}
  void update() override;
  bool takesTouch() override;
  bool coversGame() const override;
  void drawOver(SDL_Renderer* renderer, int width, int height, float scale) override;

 private:
  DesktopHost& host_;
};

}  // namespace runner
