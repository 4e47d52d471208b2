#pragma once

#include <SDL.h>

namespace runner {

class DesktopHost;

// Where the host's banner sits on a window surface of `width` × `height` pixels whose design area is
// drawn at `scale` pixels a point: a strip along the bottom, 50 points high.
SDL_Rect bannerRect(int width, int height, float scale);

// Draws what the host shows over the game (banner, interstitial, more-games notice) as plain placeholders.
// Resets the clip rectangle that the game's drawing leaves behind.
void drawHostOverlay(SDL_Renderer* renderer, const DesktopHost& host, int width, int height, float scale);

// True when a click at pixel (x, y) lands on something the host shows, so the game must not get it.
bool hostTakesClick(const DesktopHost& host, int x, int y, int width, int height, float scale);

}  // namespace runner
