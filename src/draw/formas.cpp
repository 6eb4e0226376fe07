// Shapes: every one is drawn as horizontal spans, row by row, over the
// visible rows only, so huge or far-away shapes cost nothing extra.

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "base/numeros.hpp"
#include "draw/dibujo.hpp"
#include "draw/interno.hpp"

namespace brumelio::dib {

using namespace detalle;

namespace {

using i128 = __int128;

// Columns a..b of one row; empty when a > b.
struct Tramo {
  int64_t a = 0, b = -1;
  bool vacio() const { return a > b; }
};

// A rectangle in whole pixels, 64-bit so that sums never overflow.
struct Caja {
  int64_t x, y, w, h;
  bool vacia() const { return w <= 0 || h <= 0; }
  // The box shrunk by n on every side.
  Caja dentro(int64_t n) const { return {x + n, y + n, w - 2 * n, h - 2 * n}; }
  bool fuera_de(const SDL_Surface* s) const { return x >= s->w || y >= s->h || x + w <= 0 || y + h <= 0; }
};

Caja caja_de(Box b) { return {a_entero(b.x), a_entero(b.y), a_entero(b.w), a_entero(b.h)}; }

int64_t div_suelo128(i128 a, i128 b) {  // b > 0
  i128 q = a / b;
  if (a % b != 0 && a < 0) --q;
  return static_cast<int64_t>(q);
}

// The span of row y of the ellipse inscribed in c. In doubled units about the
// centre, pixel (px, y) sits at X = 2px + 1 - 2x - w, Y = 2y + 1 - 2y0 - h and
// is inside when X²h² + Y²w² <= w²h². The middle rows and columns always span
// the whole box, so the ellipse touches its four sides.
Tramo tramo_elipse(const Caja& c, int64_t y) {
  if (c.vacia() || y < c.y || y >= c.y + c.h) return {};
  const int64_t Y = 2 * (y - c.y) + 1 - c.h;
  if (Y >= -1 && Y <= 1) return {c.x, c.x + c.w - 1};
  int64_t X;
  if (c.w < (1 << 15) && c.h < (1 << 15)) {
    // Every product below stays under 2^62: plain 64-bit arithmetic.
    const int64_t h2 = c.h * c.h, k = c.w * c.w * (h2 - Y * Y);
    X = static_cast<int64_t>(std::sqrt(double(k) / double(h2)));
    while ((X + 1) * (X + 1) * h2 <= k) ++X;
    while (X > 0 && X * X * h2 > k) --X;
  } else {
    const i128 h2 = i128(c.h) * c.h;
    const i128 k = i128(c.w) * c.w * (h2 - i128(Y) * Y);
    X = static_cast<int64_t>(std::sqrt(static_cast<long double>(k) / static_cast<long double>(h2)));
    while (i128(X + 1) * (X + 1) * h2 <= k) ++X;
    while (X > 0 && i128(X) * X * h2 > k) --X;
  }
  if (((X + c.w + 1) & 1) != 0) --X;            // X has the parity of w + 1
  X = std::max<int64_t>(X, (c.w & 1) ? 0 : 1);  // the middle column(s)
  return {(-X - 1 + 2 * c.x + c.w) / 2, (X - 1 + 2 * c.x + c.w) / 2};
}

// The span of row y of a rectangle whose corners are quarters of a circle of
// radius r, each filling a 2r x 2r corner box.
Tramo tramo_redondeado(const Caja& c, int64_t r, int64_t y) {
  if (c.vacia() || y < c.y || y >= c.y + c.h) return {};
  const int64_t j = y - c.y;
  const int64_t jr = j < r ? j : (j >= c.h - r ? c.h - 1 - j : -1);  // row within a corner
  if (jr < 0) return {c.x, c.x + c.w - 1};
  const Tramo t = tramo_elipse({c.x, c.y, 2 * r, 2 * r}, c.y + jr);
  return {t.a, c.x + c.w - 1 - (t.a - c.x)};
}

// Draws the rows y0..y1 of a shape given by its outer span, less its inner
// span (an outline); the inner span lies within the outer one.
template <typename Exterior, typename Interior>
void anillo(SDL_Surface* s, uint32_t v, int64_t y0, int64_t y1, Exterior exterior, Interior interior) {
  const int64_t desde = std::max<int64_t>(y0, 0), hasta = std::min<int64_t>(y1, s->h - 1);
  for (int64_t y = desde; y <= hasta; ++y) {
    const Tramo o = exterior(y);
    if (o.vacio()) continue;
    const Tramo i = interior(y);
    if (i.vacio()) {
      tramo(s, y, o.a, o.b, v);
    } else {
      tramo(s, y, o.a, i.a - 1, v);
      tramo(s, y, i.b + 1, o.b, v);
    }
  }
}

void elipse_px(SDL_Surface* s, uint32_t v, const Caja& c, int64_t ancho) {
  if (c.vacia() || ancho < 0 || c.fuera_de(s)) return;
  const Caja in = ancho > 0 ? c.dentro(ancho) : Caja{0, 0, 0, 0};
  anillo(
      s, v, c.y, c.y + c.h - 1, [&](int64_t y) { return tramo_elipse(c, y); },
      [&](int64_t y) { return tramo_elipse(in, y); });
}

// The one-pixel line from (x0, y0) to (x1, y1), thickened over -lo..hi.
void linea_px(SDL_Surface* s, uint32_t v, int64_t x0, int64_t y0, int64_t x1, int64_t y1, int64_t ancho) {
  if (ancho < 1) return;
  const int64_t lo = -((ancho - 1) / 2), hi = ancho / 2;
  if (std::llabs(x1 - x0) > std::llabs(y1 - y0)) {
    // Longer across: one pixel per column, thickened down the column.
    if (x0 > x1) {
      std::swap(x0, x1);
      std::swap(y0, y1);
    }
    if (x0 >= s->w || x1 < 0 || std::max(y0, y1) + hi < 0 || std::min(y0, y1) + lo >= s->h) return;
    const int64_t dx = x1 - x0, dy = y1 - y0;
    for (int64_t x = std::max<int64_t>(x0, 0); x <= std::min<int64_t>(x1, s->w - 1); ++x) {
      const int64_t y = y0 + div_suelo128(i128(x - x0) * 2 * dy + dx, i128(2) * dx);
      const int64_t a = std::max<int64_t>(y + lo, 0), b = std::min<int64_t>(y + hi, s->h - 1);
      for (int64_t f = a; f <= b; ++f) row(s, int(f))[x] = v;
    }
  } else {
    // Longer down (or as long): one pixel per row, thickened along the row.
    if (y0 > y1) {
      std::swap(x0, x1);
      std::swap(y0, y1);
    }
    if (y0 >= s->h || y1 < 0 || std::max(x0, x1) + hi < 0 || std::min(x0, x1) + lo >= s->w) return;
    const int64_t dx = x1 - x0, dy = y1 - y0;
    const int64_t desde = std::max<int64_t>(y0, 0), hasta = std::min<int64_t>(y1, s->h - 1);
    if (dy == 0) {
      if (desde <= hasta) tramo(s, desde, x0 + lo, x0 + hi, v);
      return;
    }
    // x = x0 + floor(((y - y0) 2 dx + dy) / (2 dy)), carried from row to
    // row: the quotient moves by at most one a row, as |dx| <= dy.
    const int64_t d = 2 * dy, paso = 2 * dx;
    int64_t q = div_suelo128(i128(desde - y0) * paso + dy, d);
    int64_t r = int64_t(i128(desde - y0) * paso + dy - i128(q) * d);  // 0 <= r < d
    for (int64_t y = desde; y <= hasta; ++y) {
      tramo(s, y, x0 + q + lo, x0 + q + hi, v);
      r += paso;
      if (r >= d) {
        r -= d;
        ++q;
      } else if (r < 0) {
        r += d;
        --q;
      }
    }
  }
}

}  // namespace

void rect(SDL_Surface* s, Color c, Box b, int width, int radius) {
  const uint32_t v = pixel_word(c, con_alfa(s));
  const Caja k = caja_de(b);
  if (k.vacia() || width < 0 || k.fuera_de(s)) return;
  const int64_t r = std::clamp<int64_t>(radius, 0, std::min(k.w, k.h) / 2);
  const Caja in = width > 0 ? k.dentro(width) : Caja{0, 0, 0, 0};
  const int64_t r_in = std::max<int64_t>(r - width, 0);
  anillo(
      s, v, k.y, k.y + k.h - 1, [&](int64_t y) { return tramo_redondeado(k, r, y); },
      [&](int64_t y) { return tramo_redondeado(in, r_in, y); });
}

void circle(SDL_Surface* s, Color c, Pt centre, double r, int width) {
  const uint32_t v = pixel_word(c, con_alfa(s));
  // Larger radii are the same on any surface; the cap keeps the box's
  // squared sizes inside 128 bits.
  const int64_t ri = std::min<int64_t>(a_entero(r), INT32_MAX / 2);
  if (ri <= 0) return;
  const int64_t x = a_entero(centre.x), y = a_entero(centre.y);
  elipse_px(s, v, {x - ri, y - ri, 2 * ri, 2 * ri}, width);
}

void ellipse(SDL_Surface* s, Color c, Box b, int width) {
  elipse_px(s, pixel_word(c, con_alfa(s)), caja_de(b), width);
}

void arc(SDL_Surface* s, Color c, Box b, double start, double stop, int width) {
  const uint32_t v = pixel_word(c, con_alfa(s));
  const Caja k = caja_de(b);
  if (k.vacia() || width < 1 || k.fuera_de(s) || !std::isfinite(start) || !std::isfinite(stop)) return;
  constexpr double VUELTA = 2 * M_PI;
  if (stop < start) stop += VUELTA;
  const double barrido = stop - start;
  const bool entera = barrido >= VUELTA;
  const Caja in = k.dentro(width);
  // Angle of a pixel centre on the ellipse scaled to a circle, y up.
  auto dentro_del_arco = [&](int64_t px, int64_t py) {
    if (entera) return true;
    const double X = double(2 * px + 1 - 2 * k.x - k.w) / double(k.w);
    const double Y = double(2 * py + 1 - 2 * k.y - k.h) / double(k.h);
    double d = std::fmod(std::atan2(-Y, X) - start, VUELTA);
    if (d < 0) d += VUELTA;
    return d <= barrido;
  };
  auto pintar = [&](int64_t y, int64_t a, int64_t z) {
    a = std::max<int64_t>(a, 0);
    z = std::min<int64_t>(z, s->w - 1);
    for (int64_t x = a; x <= z; ++x)
      if (dentro_del_arco(x, y)) row(s, int(y))[x] = v;
  };
  const int64_t desde = std::max<int64_t>(k.y, 0), hasta = std::min<int64_t>(k.y + k.h - 1, s->h - 1);
  for (int64_t y = desde; y <= hasta; ++y) {
    const Tramo o = tramo_elipse(k, y);
    const Tramo i = tramo_elipse(in, y);
    if (i.vacio()) {
      pintar(y, o.a, o.b);
    } else {
      pintar(y, o.a, i.a - 1);
      pintar(y, i.b + 1, o.b);
    }
  }
}

void line(SDL_Surface* s, Color c, Pt a, Pt b, int width) {
  linea_px(s, pixel_word(c, con_alfa(s)), a_entero(a.x), a_entero(a.y), a_entero(b.x), a_entero(b.y), width);
}

void lines(SDL_Surface* s, Color c, bool closed, std::span<const Pt> pts, int width) {
  if (pts.empty()) return;
  for (size_t i = 0; i + 1 < pts.size(); ++i) line(s, c, pts[i], pts[i + 1], width);
  if (closed || pts.size() == 1) line(s, c, pts.back(), pts.front(), width);
}

void polygon(SDL_Surface* s, Color c, std::span<const Pt> pts, int width) {
  const uint32_t v = pixel_word(c, con_alfa(s));
  if (width < 0) return;
  if (width > 0 || pts.size() < 3) {
    lines(s, c, true, pts, std::max(width, 1));
    return;
  }
  struct V {
    int64_t x, y;
  };
  // Figures fill polygons every frame: the working lists are kept per
  // thread and reused, so a polygon allocates only when it is the largest yet.
  thread_local std::vector<V> p;
  p.clear();
  for (const Pt& q : pts) p.push_back({a_entero(q.x), a_entero(q.y)});
  int64_t x_min = p[0].x, x_max = p[0].x, y_min = p[0].y, y_max = p[0].y;
  for (const V& q : p) {
    x_min = std::min(x_min, q.x);
    x_max = std::max(x_max, q.x);
    y_min = std::min(y_min, q.y);
    y_max = std::max(y_max, q.y);
  }
  if (x_min >= s->w || x_max < 0 || y_min >= s->h || y_max < 0) return;

  // Inside: even-odd crossings of each row through the pixel centres, every
  // edge counted on its rows y_lo <= y < y_hi; a crossing is num / den.
  struct Cruce {
    i128 num;
    int64_t den;
  };
  thread_local std::vector<Cruce> cruces;
  const int64_t desde = std::max<int64_t>(y_min, 0), hasta = std::min<int64_t>(y_max, s->h - 1);
  for (int64_t y = desde; y <= hasta; ++y) {
    cruces.clear();
    for (size_t i = 0; i < p.size(); ++i) {
      V a = p[i], b = p[(i + 1) % p.size()];
      if (a.y == b.y) continue;
      if (a.y > b.y) std::swap(a, b);
      if (y < a.y || y >= b.y) continue;
      const int64_t den = b.y - a.y;
      cruces.push_back({i128(a.x) * den + i128(y - a.y) * (b.x - a.x), den});
    }
    std::sort(cruces.begin(), cruces.end(),
              [](const Cruce& u, const Cruce& w) { return u.num * w.den < w.num * u.den; });
    for (size_t i = 0; i + 1 < cruces.size(); i += 2) {
      const int64_t izq = -div_suelo128(-cruces[i].num, cruces[i].den);  // ceiling
      const int64_t der = div_suelo128(cruces[i + 1].num, cruces[i + 1].den);
      tramo(s, y, izq, der, v);
    }
  }
  // The edges themselves, so that every vertex and edge pixel is filled.
  for (size_t i = 0; i < p.size(); ++i) {
    const V a = p[i], b = p[(i + 1) % p.size()];
    linea_px(s, v, a.x, a.y, b.x, b.y, 1);
  }
}

}  // namespace brumelio::dib
