#pragma once
// Finding a text on a picture: rendered here on its own, it must lie exactly
// where the rule puts it.

#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>

#include "base/recursos.hpp"
#include "base/sdl_ptr.hpp"
#include "draw/dibujo.hpp"

namespace brumelio::prueba {

inline FuentePtr fuente_prueba(const char* archivo, int px) {
  FuentePtr f(TTF_OpenFont(resource_path(archivo).c_str(), px));
  EXPECT_TRUE(f) << archivo << ": " << TTF_GetError();
  return f;
}

// `texto` in `f` and colour `c` with its top-left corner at (x, y) of `s`:
// every solid pixel of the text shows exactly `c` there, and across the text's
// rows (three pixels wider either side) `c` shows only where the text is
// nearly solid. Pixels of `s` outside `recorte` are not looked at.
inline ::testing::AssertionResult texto_en(const SDL_Surface* s, TTF_Font* f, std::string_view texto, Color c,
                                           int x, int y, SDL_Rect recorte = {0, 0, 1 << 30, 1 << 30}) {
  auto t = dib::text(f, texto, c);
  const auto dentro = [&](int px, int py) {
    return px >= recorte.x && py >= recorte.y && px < recorte.x + recorte.w && py < recorte.y + recorte.h &&
           px >= 0 && py >= 0 && px < s->w && py < s->h;
  };
  int solidos = 0;
  for (int j = 0; j < t->h; ++j)
    for (int i = 0; i < t->w; ++i) {
      if (dib::get_pixel(t.get(), i, j).a != 255 || !dentro(x + i, y + j)) continue;
      ++solidos;
      const Color p = dib::get_pixel(s, x + i, y + j);
      if (!(Color{p.r, p.g, p.b} == Color{c.r, c.g, c.b}))
        return ::testing::AssertionFailure() << "\"" << texto << "\": solid pixel (" << i << ", " << j
                                             << ") not in its colour at (" << x + i << ", " << y + j << ")";
    }
  if (solidos == 0)
    return ::testing::AssertionFailure() << "\"" << texto << "\" has no solid pixel to look for";
  for (int py = y; py < y + t->h; ++py)
    for (int px = x - 3; px < x + t->w + 3; ++px) {
      if (!dentro(px, py)) continue;
      const Color p = dib::get_pixel(s, px, py);
      if (!(Color{p.r, p.g, p.b} == Color{c.r, c.g, c.b})) continue;
      const Color q = dib::get_pixel(t.get(), px - x, py - y);  // outside: alpha 0
      if (q.a < 200)
        return ::testing::AssertionFailure()
               << "\"" << texto << "\": its colour at (" << px << ", " << py << ") where the text is not";
    }
  return ::testing::AssertionSuccess();
}

// The text's left edge when centred on `centro`: centro - width // 2.
inline int centrado(TTF_Font* f, std::string_view texto, int centro) {
  return centro - dib::text(f, texto, {255, 255, 255})->w / 2;
}

}  // namespace brumelio::prueba
