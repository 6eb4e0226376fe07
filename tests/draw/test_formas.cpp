// Pixel rules of the shapes.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "comun.hpp"
#include "comun/reemplazo_new.hpp"
#include "draw/dibujo.hpp"

namespace brumelio {
namespace {

using prueba::dibujo;
using prueba::Limites;
using prueba::limites;
using prueba::pintados;
using prueba::Pixeles;

constexpr Color BLANCO{255, 255, 255};

TEST(Superficies, NuevasEnSusDosFormatos) {
  auto a = dib::new_alpha(3, 2);
  auto o = dib::new_opaque(3, 2);
  EXPECT_EQ(a->format->format, SDL_PIXELFORMAT_ARGB8888);
  EXPECT_EQ(o->format->format, SDL_PIXELFORMAT_RGB888);
  EXPECT_TRUE(dib::has_alpha(a.get()));
  EXPECT_FALSE(dib::has_alpha(o.get()));
  EXPECT_EQ(dib::get_pixel(a.get(), 2, 1), (Color{0, 0, 0, 0}));
  EXPECT_EQ(dib::get_pixel(o.get(), 2, 1), (Color{0, 0, 0, 255}));
}

TEST(Superficies, FormatoAjenoONuloSeRechaza) {
  SuperficiePtr ajena(SDL_CreateRGBSurfaceWithFormat(0, 4, 4, 16, SDL_PIXELFORMAT_RGB565));
  ASSERT_TRUE(ajena);
  EXPECT_THROW(dib::fill(ajena.get(), BLANCO), dib::Error);
  EXPECT_THROW(dib::fill(nullptr, BLANCO), dib::Error);
  EXPECT_THROW(dib::new_alpha(-1, 4), dib::Error);
}

// The colour's alpha is stored on an alpha surface and dropped on an opaque one.
TEST(Color, AlfaGuardadoOIgnorado) {
  const Color c{10, 20, 30, 15};
  auto a = dib::new_alpha(4, 4);
  auto o = dib::new_opaque(4, 4);
  for (SDL_Surface* s : {a.get(), o.get()}) {
    dib::rect(s, c, {0, 0, 2, 2});
    dib::circle(s, c, {3, 3}, 1);
  }
  EXPECT_EQ(dib::get_pixel(a.get(), 0, 0), c);
  EXPECT_EQ(dib::get_pixel(a.get(), 3, 3), c);
  EXPECT_EQ(dib::get_pixel(o.get(), 0, 0), (Color{10, 20, 30, 255}));
  EXPECT_EQ(SDL_MapRGB(o->format, 10, 20, 30), static_cast<uint32_t*>(o->pixels)[0]);
}

TEST(Color, LineaDeAlfaCeroBorra) {
  auto a = dib::new_alpha(8, 8);
  dib::fill(a.get(), {200, 100, 50, 255});
  dib::line(a.get(), {0, 0, 0, 0}, {0, 3}, {7, 3}, 1);
  EXPECT_EQ(dib::get_pixel(a.get(), 4, 3), (Color{0, 0, 0, 0}));
  EXPECT_EQ(dib::get_pixel(a.get(), 4, 2), (Color{200, 100, 50, 255}));
}

TEST(Rect, CubreXHastaXMasWMenosUno) {
  auto s = dib::new_opaque(12, 12);
  dib::rect(s.get(), BLANCO, {2, 3, 4, 5});
  EXPECT_EQ(limites(pintados(s.get())), (Limites{2, 3, 5, 7}));
  EXPECT_EQ(pintados(s.get()).size(), 20u);
}

TEST(Rect, TruncaHaciaCero) {
  struct Caso {
    dib::Box b;
    Limites esperado;
  };
  const Caso casos[] = {
      {{2.9, 3.7, 4.9, 2.2}, {2, 3, 5, 4}},
      // -7.5 is -7 (not -8): columns -7..1 with a width of 9.9 -> 9.
      {{-7.5, 0, 9.9, 1}, {0, 0, 1, 0}},
      // -10.7 is -10: columns -10..1.
      {{-10.7, 0, 12, 1}, {0, 0, 1, 0}},
  };
  for (const Caso& c : casos) {
    auto s = dib::new_opaque(12, 12);
    dib::rect(s.get(), BLANCO, c.b);
    EXPECT_EQ(limites(pintados(s.get())), c.esperado) << c.b.x << "," << c.b.y;
  }
}

TEST(Rect, ContornoDentroDelRectangulo) {
  for (int ancho : {1, 2, 3}) {
    auto s = dib::new_opaque(14, 14);
    dib::rect(s.get(), BLANCO, {2, 2, 10, 8}, ancho);
    const Pixeles p = pintados(s.get());
    EXPECT_EQ(limites(p), (Limites{2, 2, 11, 9})) << dibujo(s.get());
    for (int y = 2; y <= 9; ++y)
      for (int x = 2; x <= 11; ++x) {
        const int anillo = std::min({x - 2, 11 - x, y - 2, 9 - y});
        EXPECT_EQ(p.count({x, y}) == 1, anillo < ancho) << x << "," << y << " ancho " << ancho;
      }
  }
}

TEST(Rect, AnchoNegativoOTamanoNuloNoDibujan) {
  auto s = dib::new_opaque(8, 8);
  dib::rect(s.get(), BLANCO, {1, 1, 4, 4}, -1);
  dib::rect(s.get(), BLANCO, {1, 1, 0, 4});
  dib::rect(s.get(), BLANCO, {1, 1, 4, -3});
  EXPECT_TRUE(pintados(s.get()).empty());
}

TEST(RectRedondeado, EsquinasCurvasSimetricas) {
  auto s = dib::new_alpha(40, 30);
  dib::rect(s.get(), BLANCO, {0, 0, 40, 30}, 0, 8);
  const Pixeles p = pintados(s.get());
  EXPECT_EQ(limites(p), (Limites{0, 0, 39, 29}));
  // Corners are cut, edges between them are whole.
  for (auto [x, y] : {std::pair{0, 0}, {39, 0}, {0, 29}, {39, 29}, {1, 1}}) EXPECT_FALSE(p.count({x, y}));
  EXPECT_TRUE(p.count({8, 0}) && p.count({0, 8}) && p.count({31, 29}) && p.count({39, 21}));
  // The four corners are mirror images.
  for (auto [x, y] : p) {
    EXPECT_TRUE(p.count({39 - x, y}) && p.count({x, 29 - y})) << x << "," << y;
  }
  // The corner is the circle of radius 8 filling the 16 x 16 corner box.
  auto c = dib::new_alpha(40, 30);
  dib::circle(c.get(), BLANCO, {8, 8}, 8);
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x) EXPECT_EQ(p.count({x, y}), pintados(c.get()).count({x, y}));
}

TEST(RectRedondeado, ContornoLasEsquinasTransparentes) {
  auto s = dib::new_alpha(60, 40);
  dib::rect(s.get(), {20, 20, 25, 230}, {0, 0, 60, 40}, 0, 20);
  dib::rect(s.get(), {255, 200, 50}, {0, 0, 60, 40}, 3, 20);
  EXPECT_EQ(dib::get_pixel(s.get(), 0, 0).a, 0);
  EXPECT_EQ(dib::get_pixel(s.get(), 30, 0), (Color{255, 200, 50, 255}));
  EXPECT_EQ(dib::get_pixel(s.get(), 30, 2), (Color{255, 200, 50, 255}));
  EXPECT_EQ(dib::get_pixel(s.get(), 30, 3), (Color{20, 20, 25, 230}));
  EXPECT_EQ(dib::get_pixel(s.get(), 57, 20), (Color{255, 200, 50, 255}));
  EXPECT_EQ(dib::get_pixel(s.get(), 56, 20), (Color{20, 20, 25, 230}));
  // The outline is closed: every row of the panel starts with frame colour.
  for (int y = 0; y < 40; ++y) {
    int x = 0;
    while (dib::get_pixel(s.get(), x, y).a == 0) ++x;
    EXPECT_EQ(dib::get_pixel(s.get(), x, y), (Color{255, 200, 50, 255})) << "row " << y;
  }
}

TEST(Circulo, RadioUnoEsElBloqueDeDosPorDos) {
  auto s = dib::new_opaque(10, 10);
  dib::circle(s.get(), BLANCO, {5, 5}, 1);
  EXPECT_EQ(pintados(s.get()), (Pixeles{{4, 4}, {5, 4}, {4, 5}, {5, 5}}));
}

TEST(Circulo, RadioCeroONegativoNoDibuja) {
  auto s = dib::new_opaque(10, 10);
  dib::circle(s.get(), BLANCO, {5, 5}, 0);
  dib::circle(s.get(), BLANCO, {5, 5}, -3);
  dib::circle(s.get(), BLANCO, {5, 5}, 0.9);  // truncated to 0
  EXPECT_TRUE(pintados(s.get()).empty());
}

// A circle of radius r lies in, and touches every side of, its 2r x 2r box.
TEST(Circulo, LlenaSuCajaYEsSimetrico) {
  for (int r = 1; r <= 30; ++r) {
    auto s = dib::new_opaque(2 * r + 10, 2 * r + 10);
    dib::circle(s.get(), BLANCO, {r + 5.0, r + 5.0}, r);
    const Pixeles p = pintados(s.get());
    EXPECT_EQ(limites(p), (Limites{5, 5, 2 * r + 4, 2 * r + 4})) << "r " << r << dibujo(s.get());
    for (auto [x, y] : p) EXPECT_TRUE(p.count({y, x}) && p.count({2 * r + 9 - x, y})) << "r " << r;
  }
}

TEST(Circulo, ContornoDeAnchoN) {
  auto s = dib::new_opaque(30, 30);
  dib::circle(s.get(), BLANCO, {15, 15}, 10, 2);
  const Pixeles p = pintados(s.get());
  EXPECT_EQ(limites(p), (Limites{5, 5, 24, 24}));
  EXPECT_FALSE(p.count({15, 15}));
  EXPECT_TRUE(p.count({5, 15}) && p.count({6, 15}) && !p.count({7, 15}));
}

TEST(Elipse, InscritaEnSuRectangulo) {
  struct Caso {
    int w, h;
  };
  const Caso casos[] = {{110, 60}, {110, 4}, {2, 20},  {7, 5},  {1, 1},
                        {3, 9},    {40, 85}, {16, 10}, {1, 12}, {13, 2}};
  for (const Caso& c : casos) {
    for (int ancho : {0, 1, 2}) {
      auto s = dib::new_opaque(c.w + 8, c.h + 8);
      dib::ellipse(s.get(), BLANCO, {4, 4, double(c.w), double(c.h)}, ancho);
      const Pixeles p = pintados(s.get());
      EXPECT_EQ(limites(p), (Limites{4, 4, c.w + 3, c.h + 3}))
          << c.w << "x" << c.h << " ancho " << ancho << dibujo(s.get());
      // Symmetric both ways about the rectangle's middle.
      for (auto [x, y] : p) EXPECT_TRUE(p.count({c.w + 7 - x, y}) && p.count({x, c.h + 7 - y}));
    }
  }
}

TEST(Elipse, ContornoSinHuecosYHuecoPorDentro) {
  auto s = dib::new_opaque(60, 40);
  dib::ellipse(s.get(), BLANCO, {0, 0, 60, 40}, 1);
  const Pixeles p = pintados(s.get());
  EXPECT_FALSE(p.count({30, 20}));
  // Closed: every pixel of the outline touches another one on each side of it.
  for (auto [x, y] : p) {
    int vecinos = 0;
    for (int dy = -1; dy <= 1; ++dy)
      for (int dx = -1; dx <= 1; ++dx) vecinos += (dx || dy) && p.count({x + dx, y + dy});
    EXPECT_GE(vecinos, 2) << x << "," << y << dibujo(s.get());
  }
  // Inside the filled one.
  auto f = dib::new_opaque(60, 40);
  dib::ellipse(f.get(), BLANCO, {0, 0, 60, 40});
  const Pixeles lleno = pintados(f.get());
  for (auto q : p) EXPECT_TRUE(lleno.count(q));
}

TEST(Arco, SoloElCuartoPedido) {
  // From pi to 3 pi / 2, counter-clockwise with y up: the lower-left quarter.
  auto s = dib::new_opaque(20, 20);
  dib::arc(s.get(), BLANCO, {0, 0, 20, 20}, M_PI, 3 * M_PI / 2, 2);
  const Pixeles p = pintados(s.get());
  ASSERT_FALSE(p.empty());
  for (auto [x, y] : p) EXPECT_TRUE(x < 10 && y >= 10) << x << "," << y << dibujo(s.get());
  EXPECT_TRUE(p.count({0, 10}) && p.count({1, 10}) && p.count({9, 19}) && p.count({9, 18}));
  // Width below 1 draws nothing; a whole turn is the ring.
  auto t = dib::new_opaque(20, 20);
  dib::arc(t.get(), BLANCO, {0, 0, 20, 20}, 0, 1, 0);
  EXPECT_TRUE(pintados(t.get()).empty());
  dib::arc(t.get(), BLANCO, {0, 0, 20, 20}, 0, 2 * M_PI, 2);
  auto anillo = dib::new_opaque(20, 20);
  dib::ellipse(anillo.get(), BLANCO, {0, 0, 20, 20}, 2);
  EXPECT_EQ(pintados(t.get()), pintados(anillo.get()));
}

TEST(Arco, ParadaAntesQueInicioDaLaVuelta) {
  // From 3 pi / 2 to pi / 2 goes through 0: the right half.
  auto s = dib::new_opaque(20, 20);
  dib::arc(s.get(), BLANCO, {0, 0, 20, 20}, 3 * M_PI / 2, M_PI / 2, 1);
  for (auto [x, y] : pintados(s.get())) EXPECT_GE(x, 10) << x << "," << y;
  EXPECT_TRUE(pintados(s.get()).count({19, 10}));
}

// ---- lines ----

struct CasoLinea {
  const char* nombre;
  dib::Pt a, b;
  bool engrosa_vertical;  // horizontal extent larger than vertical
};
const CasoLinea LINEAS[] = {
    {"horizontal", {3, 10}, {16, 10}, true}, {"vertical", {10, 3}, {10, 16}, false},
    {"tendida", {2, 5}, {17, 11}, true},     {"empinada", {5, 2}, {11, 17}, false},
    {"diagonal", {3, 3}, {15, 15}, false},   {"diagonal_inversa", {15, 3}, {3, 15}, false},
};

Pixeles linea(dib::Pt a, dib::Pt b, int ancho) {
  auto s = dib::new_opaque(22, 22);
  dib::line(s.get(), BLANCO, a, b, ancho);
  return pintados(s.get());
}

TEST(Linea, GrosorDosYTresSobreLaLineaFina) {
  for (const CasoLinea& c : LINEAS) {
    const Pixeles fina = linea(c.a, c.b, 1);
    // Both end points are on the thin line, which has one pixel per step.
    EXPECT_TRUE(fina.count({int(c.a.x), int(c.a.y)}) && fina.count({int(c.b.x), int(c.b.y)})) << c.nombre;
    const int pasos = int(std::max(std::fabs(c.b.x - c.a.x), std::fabs(c.b.y - c.a.y))) + 1;
    EXPECT_EQ(int(fina.size()), pasos) << c.nombre;
    for (int ancho : {2, 3, 4}) {
      Pixeles esperado;
      for (auto [x, y] : fina)
        for (int k = -((ancho - 1) / 2); k <= ancho / 2; ++k)
          esperado.insert(c.engrosa_vertical ? std::pair{x, y + k} : std::pair{x + k, y});
      EXPECT_EQ(linea(c.a, c.b, ancho), esperado) << c.nombre << " ancho " << ancho;
    }
  }
}

TEST(Linea, AnchoDosAnadeLaFilaDeAbajoOLaColumnaDerecha) {
  EXPECT_EQ(linea({2, 5}, {4, 5}, 2), (Pixeles{{2, 5}, {3, 5}, {4, 5}, {2, 6}, {3, 6}, {4, 6}}));
  EXPECT_EQ(linea({5, 2}, {5, 4}, 2), (Pixeles{{5, 2}, {5, 3}, {5, 4}, {6, 2}, {6, 3}, {6, 4}}));
  // Width 3 is centred; the ends are square: nothing past the end columns.
  EXPECT_EQ(limites(linea({2, 5}, {9, 5}, 3)), (Limites{2, 4, 9, 6}));
}

TEST(Linea, LasEstrechasDentroDeLasAnchas) {
  for (const CasoLinea& c : LINEAS)
    for (int ancho = 1; ancho < 7; ++ancho) {
      const Pixeles estrecha = linea(c.a, c.b, ancho), ancha = linea(c.a, c.b, ancho + 1);
      for (auto q : estrecha) EXPECT_TRUE(ancha.count(q)) << c.nombre << " " << ancho;
    }
}

TEST(Linea, IgualEnLosDosSentidos) {
  for (const CasoLinea& c : LINEAS) EXPECT_EQ(linea(c.a, c.b, 3), linea(c.b, c.a, 3)) << c.nombre;
}

TEST(Linea, AnchoMenorQueUnoNoDibuja) {
  EXPECT_TRUE(linea({2, 2}, {9, 9}, 0).empty());
  EXPECT_TRUE(linea({2, 2}, {9, 9}, -2).empty());
}

TEST(Linea, PuntosRealesTruncados) {
  EXPECT_EQ(linea({-3.5, 8.4}, {3.9, 8.9}, 1), (Pixeles{{0, 8}, {1, 8}, {2, 8}, {3, 8}}));
}

TEST(Polilinea, AbiertaYCerrada) {
  const dib::Pt pts[] = {{2, 2}, {8, 2}, {8, 8}};
  auto a = dib::new_opaque(12, 12);
  dib::lines(a.get(), BLANCO, false, pts);
  auto c = dib::new_opaque(12, 12);
  dib::lines(c.get(), BLANCO, true, pts);
  EXPECT_FALSE(pintados(a.get()).count({5, 5}));
  EXPECT_TRUE(pintados(c.get()).count({5, 5}));
  EXPECT_TRUE(pintados(a.get()).count({8, 8}) && pintados(a.get()).count({2, 2}));
}

TEST(Poligono, VerticesYBordesIncluidos) {
  const dib::Pt tri[] = {{10, 1}, {18, 17}, {2, 12}};
  auto s = dib::new_opaque(20, 20);
  dib::polygon(s.get(), BLANCO, tri);
  const Pixeles p = pintados(s.get());
  for (const auto& v : tri)
    EXPECT_TRUE(p.count({int(v.x), int(v.y)})) << v.x << "," << v.y << dibujo(s.get());
  EXPECT_EQ(limites(p), (Limites{2, 1, 18, 17}));
  // The outline lies within the filled shape, and the middle is filled.
  auto o = dib::new_opaque(20, 20);
  dib::polygon(o.get(), BLANCO, tri, 1);
  for (auto q : pintados(o.get())) EXPECT_TRUE(p.count(q));
  EXPECT_TRUE(p.count({10, 10}));
  // Rows are solid between the edges.
  for (int y = 1; y <= 17; ++y) {
    int a = 99, b = -1, n = 0;
    for (auto [x, yy] : p)
      if (yy == y) a = std::min(a, x), b = std::max(b, x), ++n;
    EXPECT_EQ(n, b - a + 1) << "row " << y;
  }
}

TEST(Poligono, RectanguloCubreSusEsquinas) {
  const dib::Pt q[] = {{2, 3}, {7, 3}, {7, 6}, {2, 6}};
  auto s = dib::new_opaque(10, 10);
  dib::polygon(s.get(), BLANCO, q);
  EXPECT_EQ(pintados(s.get()).size(), 24u);
  EXPECT_EQ(limites(pintados(s.get())), (Limites{2, 3, 7, 6}));
}

// A figure fills its polygons every frame: once warm, no allocation.
TEST(Poligono, SinAsignarCadaFotograma) {
  const dib::Pt tri[] = {{10, 1}, {18, 17}, {2, 12}};
  const dib::Pt cuad[] = {{2, 3}, {17, 3}, {15, 16}, {3, 12}};
  auto s = dib::new_opaque(20, 20);
  dib::polygon(s.get(), BLANCO, cuad);
  const long antes = prueba::asignaciones_cpp;
  for (int i = 0; i < 10; ++i) {
    dib::polygon(s.get(), BLANCO, tri);
    dib::polygon(s.get(), BLANCO, cuad);
  }
  EXPECT_EQ(prueba::asignaciones_cpp - antes, 0);
}

// Shapes far outside, or far larger than the surface, clip to exactly the
// pixels their rule gives: nothing for a shape wholly outside, every pixel
// for one that covers the surface, the outermost column for the ring of a
// huge circle whose left edge runs down column 0. Each call starts from a
// surface of noise, so a stray pixel anywhere shows.
TEST(Recorte, CoordenadasEnormes) {
  const double G = 1e9;
  enum class Pinta { Nada, Todo, Columna0 };
  auto comprobar = [](const std::string& que, Pinta pinta, const std::function<void(SDL_Surface*)>& dibujar) {
    SCOPED_TRACE(que);
    auto s = dib::new_alpha(16, 16);
    prueba::ruido(s.get(), 3);
    const auto antes = dib::copy(s.get());
    dibujar(s.get());
    for (int y = 0; y < 16; ++y) {
      for (int x = 0; x < 16; ++x) {
        const bool pintado = pinta == Pinta::Todo || (pinta == Pinta::Columna0 && x == 0);
        ASSERT_EQ(dib::get_pixel(s.get(), x, y), pintado ? BLANCO : dib::get_pixel(antes.get(), x, y))
            << x << ", " << y << dibujo(s.get());
      }
    }
  };
  for (const double d : {G, -G}) {
    const std::string lado = d > 0 ? " far right" : " far left";
    comprobar("rect" + lado, Pinta::Nada, [&](SDL_Surface* s) { dib::rect(s, BLANCO, {d, d, 5, 5}); });
    comprobar("rounded outline" + lado, Pinta::Nada, [&](SDL_Surface* s) {
      dib::rect(s, BLANCO, {d, 3, 5, G}, 2, 4);
    });
    comprobar("circle" + lado, Pinta::Nada, [&](SDL_Surface* s) { dib::circle(s, BLANCO, {d, d}, 5); });
    comprobar("ellipse outline" + lado, Pinta::Nada, [&](SDL_Surface* s) {
      dib::ellipse(s, BLANCO, {d, d, G, G}, 3);
    });
    // The ring of radius G about (0, 0) passes nowhere near the surface.
    comprobar("arc" + lado, Pinta::Nada, [&](SDL_Surface* s) {
      dib::arc(s, BLANCO, {d, -G, 2 * G, 2 * G}, 0, 2, 3);
    });
    comprobar("line" + lado, Pinta::Nada, [&](SDL_Surface* s) { dib::line(s, BLANCO, {d, d}, {-d, d}, 3); });
    comprobar("blit" + lado, Pinta::Nada, [&](SDL_Surface* s) { dib::blit(s, s, {d, d}); });
    // Through (0, 0) corner to corner, thickened sideways by 1000.
    comprobar("wide diagonal" + lado, Pinta::Todo, [&](SDL_Surface* s) {
      dib::line(s, BLANCO, {d, -d}, {-d, d}, 1000);
    });
    // A triangle around the whole surface: filled it covers every pixel, its
    // edges pass far off.
    const dib::Pt tri[] = {{d, d}, {-d, 5}, {3, -d}};
    comprobar("filled triangle" + lado, Pinta::Todo, [&](SDL_Surface* s) { dib::polygon(s, BLANCO, tri); });
    comprobar("triangle outline" + lado, Pinta::Nada,
              [&](SDL_Surface* s) { dib::polygon(s, BLANCO, tri, 7); });
    // Centred G to the right, the ring's left edge runs down column 0;
    // centred G to the left it ends at column -1.
    comprobar("huge ring" + lado, d > 0 ? Pinta::Columna0 : Pinta::Nada, [&](SDL_Surface* s) {
      dib::circle(s, BLANCO, {d, 8}, G, 1);
    });
  }
  comprobar("circle of 1e300", Pinta::Nada, [](SDL_Surface* s) {
    dib::circle(s, BLANCO, {1e300, -1e300}, 1e300);
  });
  // NaN is 0 and the infinite width saturates: the surface lies in the corner
  // of the ellipse's box, outside the ellipse.
  comprobar("ellipse of NaN and infinity", Pinta::Nada, [](SDL_Surface* s) {
    dib::ellipse(s, BLANCO, {NAN, NAN, INFINITY, 1e300});
  });
}

TEST(Recorte, FiguraQueCubreTodoLlenaTodo) {
  auto s = dib::new_opaque(16, 16);
  dib::rect(s.get(), BLANCO, {-1e9, -1e9, 3e9, 3e9});
  EXPECT_EQ(pintados(s.get()).size(), 256u);
  auto c = dib::new_opaque(16, 16);
  dib::circle(c.get(), BLANCO, {8, 8}, 1e9);
  EXPECT_EQ(pintados(c.get()).size(), 256u);
  auto l = dib::new_opaque(16, 16);
  dib::line(l.get(), BLANCO, {-1e9, 8}, {1e9, 8}, 1);
  EXPECT_EQ(pintados(l.get()).size(), 16u);
}

}  // namespace
}  // namespace brumelio
