#pragma once

#include <SDL.h>

#include <string>
#include <vector>

namespace runner {

// A 5 × 7 dot font for the desktop host's placeholder labels: the game draws no text, the host's
// stand-ins for its ads and notices say what they are. Characters without a glyph leave a gap.
inline constexpr int kGlyphWidth = 5;
inline constexpr int kGlyphHeight = 7;

// The width and height in pixels of `text` drawn with dots of `dot` pixels (one dot between letters).
SDL_Point textSize(const std::string& text, int dot);

// Draws `text` with its top left corner at (x, y) in the renderer's current colour.
void drawText(SDL_Renderer* renderer, const std::string& text, int x, int y, int dot);

// Draws `text` centred in `box`, with the largest dot that fits it (at least one pixel).
void drawTextCentred(SDL_Renderer* renderer, const std::string& text, const SDL_Rect& box, int largestDot);

// Whether `c` is drawn (a blank is, as a gap).
bool hasGlyph(char c);

// `text` in lines of at most `columns` characters, broken at blanks; a word longer than a line (a folder)
// is broken after a '/' where it has one, otherwise where the line ends.
std::vector<std::string> wrapText(const std::string& text, int columns);

// Draws `text` centred in `box` in as many lines as it needs, with the largest dot that fits. Several lines
// only come at half of `largestDot` or less, so that a short text stays on one line at its full size.
void drawTextWrapped(SDL_Renderer* renderer, const std::string& text, const SDL_Rect& box, int largestDot);

}  // namespace runner
