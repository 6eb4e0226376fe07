// Draws the studio logo, a round emblem of a sun rising over green hills in
// a gold ring, and writes it as a 300 x 300 PNG with alpha.
//
// The emblem is drawn four times larger and then averaged down, four by four
// pixels, so that its curves come out smooth.
//
//   brumelio-logotipo [SALIDA.png]   (default: logotipo.png beside the program)

#include <SDL.h>
#include <SDL_image.h>

#include <cmath>
#include <iostream>
#include <string>
#include <string_view>
#include <vector>

#include "base/herramienta.hpp"
#include "base/png.hpp"
#include "base/recursos.hpp"
#include "draw/dibujo.hpp"

namespace {

using namespace brumelio;

constexpr std::string_view USO = "usage: brumelio-logotipo [SALIDA.png]\n";
constexpr std::string_view AYUDA =
    "Draws the studio logo and writes it to SALIDA.png, a 300 x 300 PNG with alpha\n"
    "(without SALIDA.png, to logotipo.png beside the program).\n"
    "  -h, --help  this help\n";

constexpr int LADO = 300;       // the logo's size
constexpr int FINO = 4;         // drawn this many times larger
constexpr double C = LADO / 2;  // centre, in logo pixels

// Logo pixels to the large canvas.
double k(double v) { return v * FINO; }
dib::Pt p(double x, double y) { return {k(x), k(y)}; }
dib::Box caja(double x, double y, double w, double h) { return {k(x), k(y), k(w), k(h)}; }

Color mezcla(Color a, Color b, double t) {
  auto canal = [&](uint8_t u, uint8_t v) { return uint8_t(std::lround(u + (v - u) * t)); };
  return {canal(a.r, b.r), canal(a.g, b.g), canal(a.b, b.b), 255};
}

// A four-pointed sparkle: eight points alternating long and short arms.
void destello(SDL_Surface* s, Color c, double x, double y, double largo, double corto) {
  dib::Pt pts[8];
  for (int i = 0; i < 8; ++i) {
    const double a = i * M_PI / 4, r = i % 2 == 0 ? largo : corto;
    pts[i] = p(x + r * std::cos(a), y - r * std::sin(a));
  }
  dib::polygon(s, c, pts);
}

// Everything inside the ring: sky, sun, rays, sparkles and hills, cut round.
SuperficiePtr escena(double radio) {
  auto s = dib::new_alpha(k(LADO), k(LADO));
  const double sol_x = C, sol_y = 188;
  // Dawn sky: rings of colour about the sun, violet far away, peach near.
  const Color lejos{70, 52, 130}, medio{196, 92, 128}, cerca{255, 178, 104};
  for (double r = 190; r > 0; r -= 0.5) {
    const double t = r / 190;
    dib::circle(s.get(), t > 0.5 ? mezcla(medio, lejos, (t - 0.5) * 2) : mezcla(cerca, medio, t * 2),
                p(sol_x, sol_y), k(r));
  }
  // Rays over the upper half, then the sun.
  for (int i = 0; i <= 8; ++i) {
    const double a = M_PI * i / 8;
    dib::line(s.get(), {255, 214, 120}, p(sol_x + 56 * std::cos(a), sol_y - 56 * std::sin(a)),
              p(sol_x + 78 * std::cos(a), sol_y - 78 * std::sin(a)), int(k(5)));
  }
  dib::circle(s.get(), {255, 206, 92}, p(sol_x, sol_y), k(46));
  dib::circle(s.get(), {255, 236, 170}, p(sol_x, sol_y), k(33));
  destello(s.get(), {255, 246, 220}, 84, 88, 11, 3);
  destello(s.get(), {255, 246, 220}, 214, 72, 8, 2.4);
  destello(s.get(), {255, 246, 220}, 232, 122, 5, 1.6);
  // Hills, the far one first.
  dib::ellipse(s.get(), {84, 156, 92}, caja(-10, 196, 210, 150));
  dib::ellipse(s.get(), {52, 124, 80}, caja(118, 210, 230, 140));
  dib::ellipse(s.get(), {36, 96, 66}, caja(30, 246, 240, 120));
  // A path winding up the near hill, narrowing into the distance.
  constexpr int PASOS = 24;
  dib::Pt camino[2 * (PASOS + 1)];
  for (int i = 0; i <= PASOS; ++i) {
    const double t = double(i) / PASOS, y = 290 - 40 * t;
    const double x = C + 12 * std::sin(t * 1.6 * M_PI), media = 12 * (1 - t) + 1;
    camino[i] = p(x - media, y);
    camino[2 * PASOS + 1 - i] = p(x + media, y);
  }
  dib::polygon(s.get(), {232, 206, 150}, camino);
  // Cut it round: a colour of alpha 0 erases.
  dib::circle(s.get(), {0, 0, 0, 0}, p(C, C), k(LADO), int(k(LADO) - k(radio)));
  return s;
}

// Averages each FINO x FINO block, weighting colours by their alpha.
SuperficiePtr reducir(const SDL_Surface* grande) {
  auto r = dib::new_alpha(LADO, LADO);
  for (int y = 0; y < LADO; ++y)
    for (int x = 0; x < LADO; ++x) {
      double sr = 0, sg = 0, sb = 0, sa = 0;
      for (int j = 0; j < FINO; ++j)
        for (int i = 0; i < FINO; ++i) {
          const Color c = dib::get_pixel(grande, x * FINO + i, y * FINO + j);
          sr += c.r * c.a;
          sg += c.g * c.a;
          sb += c.b * c.a;
          sa += c.a;
        }
      if (sa == 0) continue;
      dib::set_pixel(r.get(), x, y,
                     {uint8_t(std::lround(sr / sa)), uint8_t(std::lround(sg / sa)),
                      uint8_t(std::lround(sb / sa)), uint8_t(std::lround(sa / (FINO * FINO)))});
    }
  return r;
}

SuperficiePtr emblema() {
  auto s = dib::new_alpha(k(LADO), k(LADO));
  dib::circle(s.get(), {24, 20, 38}, p(C, C), k(149));                // dark rim
  dib::circle(s.get(), {236, 184, 72}, p(C, C), k(146));              // gold ring
  dib::circle(s.get(), {255, 224, 140}, p(C, C), k(143), int(k(2)));  // its light edge
  // Little studs around the ring.
  for (int i = 0; i < 24; ++i) {
    const double a = 2 * M_PI * i / 24;
    dib::circle(s.get(), {176, 122, 40}, p(C + 140 * std::cos(a), C + 140 * std::sin(a)), k(2.2));
  }
  dib::circle(s.get(), {24, 20, 38}, p(C, C), k(135));  // inner rim
  auto dentro = escena(132);
  dib::blit(dentro.get(), s.get(), {0, 0});
  return reducir(s.get());
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  const Herramienta t{"brumelio-logotipo", USO, AYUDA, std::cout, std::cerr};
  const int codigo = t.correr(args, [&] {
    if (args.size() > 1) throw ArgumentoMalo("unexpected argument " + citar(args[1]));
    if (!args.empty()) exigir_nombre_salida(args[0]);
    const std::string salida = args.empty() ? resource_path("logotipo.png") : args[0];
    if ((IMG_Init(IMG_INIT_PNG) & IMG_INIT_PNG) == 0)
      return t.fallo(std::string("cannot start the PNG encoder: ") + IMG_GetError());
    try {
      guardar_png(emblema().get(), salida);
    } catch (const std::exception& e) {
      return t.fallo(e.what());
    }
    return ESTADO_HECHO;
  });
  IMG_Quit();
  SDL_Quit();
  return codigo;
}
