#pragma once
// The 2-D drawing layer: our own rasteriser over SDL_Surface.
//
// Two surface kinds, in two fixed formats:
//   alpha surfaces  ARGB8888, per-pixel alpha (new ones fully transparent);
//   opaque surfaces XRGB8888 (SDL_PIXELFORMAT_RGB888), no alpha (new ones black).
// Any other format is refused with dib::Error.
//
// Rules every operation follows:
// - Shapes write their colour into every pixel they cover, without blending.
//   On an alpha surface the colour's alpha is stored as is (alpha 0 erases);
//   on an opaque surface the alpha is dropped.
// - Blits blend (see `blit`).
// - Everything clips to the whole surface (its SDL clip rectangle is ignored);
//   negative and huge coordinates are safe, and a shape wholly outside costs
//   O(1).
// - Real numbers become pixels by truncation toward zero, each by itself,
//   through a_entero (saturating; NaN is 0).
// - Widths: 0 fills the shape, n > 0 draws an outline n pixels thick lying
//   inside the shape's edge, n < 0 draws nothing (lines and arcs: below 1
//   draws nothing).
// - A failure of SDL (allocation, text rendering) or a surface of a foreign
//   format throws dib::Error carrying SDL_GetError(); the game's start-up
//   catches it and ends through the shutdown path with status 1.

#include <SDL.h>
#include <SDL_ttf.h>

#include <span>
#include <stdexcept>
#include <string>
#include <string_view>

#include "base/sdl_ptr.hpp"
#include "draw/color.hpp"

namespace brumelio::dib {

// What the layer throws when SDL fails or a surface has a foreign format.
class Error : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A point and a rectangle in real pixels (truncated when drawn).
struct Pt {
  double x = 0.0;
  double y = 0.0;
};
struct Box {
  double x = 0.0;
  double y = 0.0;
  double w = 0.0;
  double h = 0.0;
};

// ---- surfaces ----

// New ARGB8888 surface of w x h, fully transparent. Throws on failure.
SuperficiePtr new_alpha(int w, int h);
// New XRGB8888 surface of w x h, black. Throws on failure.
SuperficiePtr new_opaque(int w, int h);
// True for ARGB8888, false for XRGB8888; throws for null or any other format.
bool has_alpha(const SDL_Surface* s);
// A new surface of the same size and kind holding the same pixels.
SuperficiePtr copy(const SDL_Surface* s);

// Pixel (x, y) as a colour; an opaque surface reads alpha 255. Outside: {0,0,0,0}.
Color get_pixel(const SDL_Surface* s, int x, int y);
// Writes one pixel without blending; outside the surface nothing happens.
void set_pixel(SDL_Surface* s, int x, int y, Color c);

// Surface alpha (0..255), kept in SDL's alpha modulation: multiplies the
// per-pixel alpha when blitted; on an opaque surface it is the blend factor.
void set_alpha(SDL_Surface* s, int alpha);

// ---- fills ----

// Every pixel becomes c.
void fill(SDL_Surface* s, Color c);
// Every channel of every pixel, alpha included, becomes min(itself, c's).
void fill_min(SDL_Surface* s, Color c);

// ---- shapes (pixel rules in the header comment) ----

// Rectangle (x, y, w, h) covers columns x..x+w-1 and rows y..y+h-1; w or h
// of 0 or less draws nothing. width n: the n outermost rings. radius r (whole
// pixels, not scaled, at most half the shorter side): each corner is the
// quarter of a circle of radius r (as `circle`) filling a 2r x 2r corner box;
// an outline keeps the corners concentric, inner radius r - n.
void rect(SDL_Surface* s, Color c, Box b, int width = 0, int radius = 0);

// Circle of radius r about the pixel corner (x, y): lies in the 2r x 2r box
// (x-r, y-r)..(x+r-1, y+r-1) and is `ellipse` of that box; r of 1 is exactly
// the 2 x 2 block (x-1..x, y-1..y); r <= 0 draws nothing.
void circle(SDL_Surface* s, Color c, Pt centre, double r, int width = 0);

// Ellipse inscribed in the rectangle b: a pixel is in it when its centre is,
// and the rows and columns through the middle span the whole rectangle, so it
// touches all four sides (a 110-wide box covers exactly its 110 columns).
// width n: the ellipse less the ellipse of the box inset by n on every side.
void ellipse(SDL_Surface* s, Color c, Box b, int width = 0);

// Arc of the ellipse inscribed in b, `width` pixels thick inside its edge,
// from angle `start` to `stop` (radians, counter-clockwise with y up, measured
// on the ellipse scaled to a circle); stop below start goes round once; a
// span of 2 pi or more is the whole ring. width < 1 draws nothing.
void arc(SDL_Surface* s, Color c, Box b, double start, double stop, int width = 1);

// Line from a to b, both end points included, square ends: the one-pixel
// line (each step of the longer axis takes the nearest pixel, halves rounded
// up) thickened over offsets -((w-1)/2)..w/2: vertically when its horizontal
// extent is larger than its vertical one, horizontally otherwise. w < 1: nothing.
void line(SDL_Surface* s, Color c, Pt a, Pt b, int width = 1);
// Consecutive `line`s through the points; `closed` also joins last to first.
void lines(SDL_Surface* s, Color c, bool closed, std::span<const Pt> pts, int width = 1);

// Polygon through the points: width 0 fills it, its edges included (every
// vertex and edge pixel of the one-pixel outline is filled); width n draws the
// closed polyline of width n. Fewer than 3 points: the polyline of them.
void polygon(SDL_Surface* s, Color c, std::span<const Pt> pts, int width = 0);

// ---- blits ----

// Copies src (or the window `area` of it) with its top-left corner at (x, y):
// - alpha source: blends by its per-pixel alpha times its surface alpha / 255;
//   onto an opaque target c = s*a + d*(1-a); onto an alpha target Porter-Duff
//   over (alpha a + da*(1-a), colour weighted by both alphas); alpha 0 leaves
//   the target unchanged, alpha 255 replaces it;
// - opaque source: replaces (stored with alpha 255 on an alpha target), or
//   blends by its surface alpha when that is below 255.
void blit(const SDL_Surface* src, SDL_Surface* dst, Pt at, const SDL_Rect* area = nullptr);

// ---- transforms ----

// Horizontal mirror in place: column c goes to column w-1-c.
void mirror(SDL_Surface* s);

// Rotated copy, counter-clockwise for positive degrees, nearest source pixel
// (pixel centres turned about the picture's centre). The result is an alpha
// surface of trunc(w|cos a| + h|sin a|) x trunc(w|sin a| + h|cos a|), the area
// the turn adds transparent. Quarter turns are exact.
SuperficiePtr rotate(const SDL_Surface* s, double degrees);

// The named points of a rectangle.
enum class Anchor {
  TopLeft,
  MidTop,
  TopRight,
  MidLeft,
  Center,
  MidRight,
  BottomLeft,
  MidBottom,
  BottomRight
};
// The rectangle of a w x h picture whose named point lies on (x, y): the point
// is rounded half away from zero, then the left edge is x, x - w/2 or x - w
// and the top y, y - h/2 or y - h, halves dropped.
SDL_Rect place(int w, int h, Anchor anchor, Pt at);

// ---- figures ----

// The four side offsets and the eight neighbour offsets (dx outer, dy inner).
inline constexpr SDL_Point OFFSETS_4[] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}};
inline constexpr SDL_Point OFFSETS_8[] = {{-1, -1}, {-1, 0}, {-1, 1}, {0, -1},
                                          {0, 1},   {1, -1}, {1, 0},  {1, 1}};

// Black silhouette of a figure for its one-pixel outline: a new transparent
// alpha surface of the figure's size receives `blit` of the figure at each
// offset in order, then fill_min with opaque black. Blit it under the figure.
SuperficiePtr silhouette(const SDL_Surface* figure, std::span<const SDL_Point> offsets);
// The same into `out`, an alpha surface of the figure's size other than the
// figure: every pixel of it is replaced, whatever it held. Throws otherwise.
void silhouette(const SDL_Surface* figure, std::span<const SDL_Point> offsets, SDL_Surface* out);

// ---- scaling ----

// Bilinear scaling to w x h into a new surface of the same kind: every target
// pixel centre maps to a source position, edges clamped; 1:1 is an exact
// copy. Large jobs use a dib::Scaler (draw/escala.hpp) to share the work.
SuperficiePtr scale(const SDL_Surface* src, int w, int h);

// ---- text ----

// Text in one colour, antialiased, on a transparent ground: an alpha surface
// as wide as the text and as tall as the font. `utf8` is UTF-8; an empty
// text gives a surface 0 pixels wide.
SuperficiePtr text(TTF_Font* font, std::string_view utf8, Color c);

}  // namespace brumelio::dib
