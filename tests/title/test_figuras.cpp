// The three figures of the title scene: the big rabbit, the title collector
// and the peeking rat. Pixel checks of what the design fixes (sizes,
// anchors, rows and columns of parts, the outline), not of how the drawing
// layer fills a shape.

#include <gtest/gtest.h>

#include <cmath>
#include <optional>

#include "title/comun.hpp"
#include "title/conejo_gigante.hpp"
#include "title/escena.hpp"
#include "title/prota_portada.hpp"
#include "title/rata_asomando.hpp"

namespace brumelio {
namespace {

using prueba::caja_distinta;
using prueba::iguales;

constexpr Color FONDO{0, 90, 0};  // in no figure's palette
constexpr Color RIM{0, 0, 0};

SuperficiePtr fondo(int w, int h) {
  auto s = dib::new_opaque(w, h);
  dib::fill(s.get(), FONDO);
  return s;
}

// ---- the big rabbit ----

constexpr Color BLANCO{255, 255, 255};
constexpr Color ANTIFAZ{190, 190, 190};
constexpr Color NEGRO_CONEJO{30, 30, 30};
constexpr Color LUNA{150, 150, 150};

TEST(ConejoGigante, LienzoYAnclaSegunLaEscala) {
  const struct {
    double esc;
    MedidasConejo m;
  } casos[] = {{1.0, {400, 520, 200, 322}},
               {0.5, {200, 260, 100, 161}},
               {0.3, {120, 156, 60, 96}},
               {0.2, {80, 104, 40, 64}}};
  for (const auto& k : casos) {
    const MedidasConejo m = medidas_conejo(k.esc);
    EXPECT_EQ(m.w, k.m.w) << k.esc;
    EXPECT_EQ(m.h, k.m.h) << k.esc;
    EXPECT_EQ(m.cx, k.m.cx) << k.esc;
    EXPECT_EQ(m.cy, k.m.cy) << k.esc;
  }
}

// The figure at full size with its canvas's corner on (0, 0) of a 400 x 520
// surface: canvas pixels and surface pixels are the same.
SuperficiePtr conejo_en_su_lienzo(double esc, double t, std::optional<Direccion> oreja,
                                  std::optional<Direccion> guino) {
  const MedidasConejo m = medidas_conejo(esc);
  auto s = fondo(m.w, m.h);
  dibujar_conejo_gigante(s.get(), m.cx, m.cy, esc, t, oreja, guino);
  return s;
}

TEST(ConejoGigante, LaCajaDelLienzoCabeEnteraYElBordeVaTruncado) {
  const MedidasConejo m = medidas_conejo(1.0);
  auto dentro = fondo(600, 700);
  dibujar_conejo_gigante(dentro.get(), 300, 350, 1.0, 0, std::nullopt, std::nullopt);
  const prueba::Caja c = caja_distinta(dentro.get(), FONDO);
  EXPECT_GE(c.x0, 300 - m.cx);
  EXPECT_GE(c.y0, 350 - m.cy);
  EXPECT_LT(c.x1, 300 - m.cx + m.w);
  EXPECT_LT(c.y1, 350 - m.cy + m.h);

  // Near the left edge the corner goes to -10.7, drawn at -10, not -11.
  auto a = fondo(500, 600), b = fondo(500, 600), d = fondo(500, 600);
  dibujar_conejo_gigante(a.get(), m.cx - 10.7, 300.9, 1.0, 0, std::nullopt, std::nullopt);
  dibujar_conejo_gigante(b.get(), m.cx - 10, 301, 1.0, 0, std::nullopt, std::nullopt);  // top -21.1: -21
  dibujar_conejo_gigante(d.get(), m.cx - 11, 301, 1.0, 0, std::nullopt, std::nullopt);
  EXPECT_TRUE(iguales(a.get(), b.get()));
  EXPECT_FALSE(iguales(a.get(), d.get()));

  // Wholly off the target: not a pixel changes.
  auto fuera = fondo(300, 300);
  dibujar_conejo_gigante(fuera.get(), -m.w + m.cx, 100, 1.0, 0, std::nullopt, std::nullopt);
  dibujar_conejo_gigante(fuera.get(), 300 + m.cx, 100, 1.0, 0, std::nullopt, std::nullopt);
  dibujar_conejo_gigante(fuera.get(), 1e300, -1e300, 1.0, 0, std::nullopt, std::nullopt);
  EXPECT_EQ(prueba::distintos_de(fuera.get(), FONDO), 0);
}

TEST(ConejoGigante, OjosAbiertosYGuinos) {
  // At full size and t = 0 the head's top is at 132, the eyes on row 187 at
  // columns 166 and 234, pupils of radius 10 with a highlight of 3 up-left.
  for (const std::optional<Direccion> guino :
       {std::optional<Direccion>{}, std::optional{Direccion::izq}, std::optional{Direccion::der}}) {
    auto s = conejo_en_su_lienzo(1.0, 0, std::nullopt, guino);
    for (const auto& [lado, x] : {std::pair{Direccion::izq, 166}, std::pair{Direccion::der, 234}}) {
      if (guino == lado) {
        // Shut: a line 4 thick (rows 186..189) and 2 x 10 long over the grey patch.
        EXPECT_EQ(dib::get_pixel(s.get(), x, 187), NEGRO_CONEJO);
        EXPECT_EQ(dib::get_pixel(s.get(), x - 10, 186), NEGRO_CONEJO);
        EXPECT_EQ(dib::get_pixel(s.get(), x + 10, 189), NEGRO_CONEJO);
        EXPECT_EQ(dib::get_pixel(s.get(), x, 185), ANTIFAZ);
        EXPECT_EQ(dib::get_pixel(s.get(), x, 190), ANTIFAZ);
        EXPECT_EQ(dib::get_pixel(s.get(), x - 4, 183), ANTIFAZ);  // no highlight
      } else {
        EXPECT_EQ(dib::get_pixel(s.get(), x + 3, 190), NEGRO_CONEJO);
        EXPECT_EQ(dib::get_pixel(s.get(), x - 4, 183), BLANCO);
        EXPECT_EQ(dib::get_pixel(s.get(), x, 200), ANTIFAZ);
      }
    }
  }
}

TEST(ConejoGigante, EnPequenoSinBrilloNiGuinoNiBigotes) {
  // At 0.3 the highlight's radius is 0 and the whiskers' width 0; at 0.2 a
  // shut eye's line is 0 wide as well, leaving the grey patch alone.
  auto abierto = conejo_en_su_lienzo(0.3, 0, std::nullopt, std::nullopt);
  const MedidasConejo m3 = medidas_conejo(0.3);
  const double cabeza_y3 = m3.cy - 150 * 0.3 * 0.8 - 140 * 0.3 / 2;
  const int ojo_x = int(m3.cx - 34 * 0.3), ojo_y = int(cabeza_y3 + 55 * 0.3);
  EXPECT_EQ(dib::get_pixel(abierto.get(), ojo_x - 1, ojo_y - 1), NEGRO_CONEJO);  // all pupil
  for (int x = 0; x < m3.cx - 24; ++x)  // where the left whiskers would be: no black
    EXPECT_NE(dib::get_pixel(abierto.get(), x, int(cabeza_y3 + 85 * 0.3)), NEGRO_CONEJO) << x;

  auto guinando = conejo_en_su_lienzo(0.2, 0, std::nullopt, Direccion::izq);
  const MedidasConejo m2 = medidas_conejo(0.2);
  const double cabeza_y2 = m2.cy - 150 * 0.2 * 0.8 - 140 * 0.2 / 2;
  const int x2 = int(m2.cx - 34 * 0.2), y2 = int(cabeza_y2 + 55 * 0.2);
  for (int dy = -3; dy <= 3; ++dy)
    for (int dx = -3; dx <= 3; ++dx) EXPECT_EQ(dib::get_pixel(guinando.get(), x2 + dx, y2 + dy), ANTIFAZ);
}

TEST(ConejoGigante, LosBigotesSeMuevenPorSusPuntasExteriores) {
  // t = 0: horizontal, 3 thick, on rows 217 and 227 (head top 132, + 85, + 95).
  auto quieto = conejo_en_su_lienzo(1.0, 0, std::nullopt, std::nullopt);
  for (const int x : {106, 140, 174, 226, 260, 294}) {
    for (const int fila : {216, 217, 218, 226, 227, 228})
      EXPECT_EQ(dib::get_pixel(quieto.get(), x, fila), NEGRO_CONEJO);
  }
  // sin(12 t) = 1: the outer ends of whiskers 1 and 4 lie 6 lower, of 2 and 3
  // 6 higher. The whole head has breathed down by trunc-free 8 sin(2 t).
  const double t = M_PI / 24;
  const double cabeza_y = 132 + 8 * std::sin(2 * t);
  auto movido = conejo_en_su_lienzo(1.0, t, std::nullopt, std::nullopt);
  const struct {
    int x;
    double y;
  } puntas[] = {
      {105, cabeza_y + 85 + 6}, {105, cabeza_y + 95 - 6}, {295, cabeza_y + 85 - 6}, {295, cabeza_y + 95 + 6}};
  for (const auto& p : puntas)
    EXPECT_EQ(dib::get_pixel(movido.get(), p.x, int(p.y)), NEGRO_CONEJO) << p.x << "," << p.y;
  // The inner ends stay where they were.
  EXPECT_EQ(dib::get_pixel(movido.get(), 175, int(cabeza_y + 85)), NEGRO_CONEJO);
}

TEST(ConejoGigante, OrejasColgadasOLevantadas) {
  // Full size, t = 0: anclaje_y = 171.2. A lifted left ear is the ellipse
  // (10, 148, 120, 45) truncated from (10.6, 148.7); a lifted right one
  // (269, 148, 120, 45). Each touches its box's end columns on row 170, with
  // the black rim just beyond.
  auto izq = conejo_en_su_lienzo(1.0, 0, Direccion::izq, std::nullopt);
  EXPECT_EQ(dib::get_pixel(izq.get(), 10, 170), LUNA);
  EXPECT_EQ(dib::get_pixel(izq.get(), 9, 170), RIM);
  EXPECT_EQ(dib::get_pixel(izq.get(), 8, 170), FONDO);
  EXPECT_EQ(dib::get_pixel(izq.get(), 70, 148), LUNA);
  EXPECT_EQ(dib::get_pixel(izq.get(), 70, 147), RIM);
  EXPECT_EQ(dib::get_pixel(izq.get(), 389, 170), FONDO);  // the right ear hangs

  auto der = conejo_en_su_lienzo(1.0, 0, Direccion::der, std::nullopt);
  EXPECT_EQ(dib::get_pixel(der.get(), 388, 170), LUNA);
  EXPECT_EQ(dib::get_pixel(der.get(), 389, 170), RIM);
  EXPECT_EQ(dib::get_pixel(der.get(), 390, 170), FONDO);
  EXPECT_EQ(dib::get_pixel(der.get(), 10, 170), FONDO);

  // Hanging: grey from the hanging row 171 down, tilted with the lower ends
  // out; nothing of the ears above that row, and each within its turned
  // 81 x 169 picture, hung by the middle of its top edge at x 107 or 293.
  auto colgadas = conejo_en_su_lienzo(1.0, 0, std::nullopt, std::nullopt);
  prueba::Caja orejas[2] = {{400, 520, -1, -1}, {400, 520, -1, -1}};
  for (int y = 0; y < 520; ++y)
    for (int x = 0; x < 400; ++x)
      if (dib::get_pixel(colgadas.get(), x, y) == LUNA) {
        prueba::Caja& c = orejas[x >= 200];
        c.x0 = std::min(c.x0, x);
        c.y0 = std::min(c.y0, y);
        c.x1 = std::max(c.x1, x);
        c.y1 = std::max(c.y1, y);
      }
  EXPECT_GE(orejas[0].x0, 107 - 40);
  EXPECT_LE(orejas[0].x1, 107 - 40 + 80);
  EXPECT_GE(orejas[1].x0, 293 - 40);
  EXPECT_LE(orejas[1].x1, 293 - 40 + 80);
  for (const prueba::Caja& c : orejas) {
    EXPECT_GE(c.y0, 171);
    EXPECT_LE(c.y0, 175);
    EXPECT_LE(c.y1, 171 + 168);
    EXPECT_GT(c.y1, 171 + 150);
  }
  // Lower ends outward: the left ear's lowest pixels lie left of its top ones.
  auto columnas_de_fila = [&](int y, int x0, int x1) {
    int suma = 0, n = 0;
    for (int x = x0; x <= x1; ++x)
      if (dib::get_pixel(colgadas.get(), x, y) == LUNA) suma += x, ++n;
    return n ? double(suma) / n : -1.0;
  };
  EXPECT_LT(columnas_de_fila(orejas[0].y1 - 5, 0, 199), columnas_de_fila(orejas[0].y0 + 20, 0, 199) - 20);
  EXPECT_GT(columnas_de_fila(orejas[1].y1 - 5, 200, 399), columnas_de_fila(orejas[1].y0 + 20, 200, 399) + 20);
}

// Every pixel of the surface that is neither background nor rim belongs to
// the figure; the rim is exactly the pixels outside it that touch it, at a
// side or only at a corner.
void esperar_borde_con_diagonales(const SDL_Surface* s) {
  auto figura = [&](int x, int y) {
    if (x < 0 || y < 0 || x >= s->w || y >= s->h) return false;
    const Color c = dib::get_pixel(s, x, y);
    return !(c == FONDO) && !(c == RIM);
  };
  int fallos = 0, bordes = 0;
  for (int y = 0; y < s->h; ++y)
    for (int x = 0; x < s->w; ++x) {
      if (figura(x, y)) continue;
      bool toca = false;
      for (const SDL_Point& o : dib::OFFSETS_8) toca = toca || figura(x + o.x, y + o.y);
      const bool es_borde = dib::get_pixel(s, x, y) == RIM;
      bordes += es_borde;
      if (es_borde != toca && ++fallos < 5)
        ADD_FAILURE() << "pixel " << x << "," << y << (toca ? " touches the figure" : " is black alone");
    }
  EXPECT_EQ(fallos, 0);
  EXPECT_GT(bordes, 100);
}

TEST(ConejoGigante, BordeNegroDeUnPixelConDiagonales) {
  for (const double esc : {1.0, 0.5, 0.3, 0.2}) {
    SCOPED_TRACE(esc);
    const MedidasConejo m = medidas_conejo(esc);
    auto s = fondo(m.w + 4, m.h + 4);  // room for the rim all round
    dibujar_conejo_gigante(s.get(), m.cx + 2, m.cy + 2, esc, 0.7, Direccion::der, Direccion::izq);
    esperar_borde_con_diagonales(s.get());
  }
}

TEST(ConejoGigante, ReutilizarYRecortarNoCambianUnPixel) {
  // One figure kept over changing scales, times, ears, winks and places,
  // working on its window of the canvas, draws what a figure built afresh
  // on its whole canvas draws.
  ConejoGigante kept;
  const struct {
    double esc, t;
    std::optional<Direccion> oreja, guino;
    double x, y;
  } pasos[] = {
      {1.0, 0, std::nullopt, std::nullopt, 220.5, 330.25},
      {1.0, 0.4, Direccion::izq, Direccion::der, 220, 330},
      {1.0, 0.785, Direccion::der, std::nullopt, 200, 322},
      {1.0, 2.356, Direccion::izq, Direccion::izq, 200, 322},
      {0.6, 1.3, Direccion::der, std::nullopt, 10.3, 100.7},
      {0.6, 1.4, std::nullopt, Direccion::izq, 440, 550},
      {0.3, 3.0, Direccion::izq, std::nullopt, -30.5, 40},
      {0.25, 0.13, std::nullopt, Direccion::der, 225, 500},
      {0.2, 5.5, Direccion::der, Direccion::izq, 449, 20},
      {0.87, 0.0654, std::nullopt, std::nullopt, 225, 280},
  };
  for (const auto& p : pasos) {
    auto a = fondo(450, 560), b = fondo(450, 560);
    kept.dibujar(a.get(), p.x, p.y, p.esc, p.t, p.oreja, p.guino);
    ConejoGigante entero(false);
    entero.dibujar(b.get(), p.x, p.y, p.esc, p.t, p.oreja, p.guino);
    EXPECT_TRUE(iguales(a.get(), b.get())) << p.esc << " " << p.t;
  }
}

// ---- the title collector ----

constexpr Color CUERPO{180, 180, 200};
constexpr Color TAPA{210, 210, 230};
constexpr Color PALO{120, 90, 60};

// The collector with its canvas on (0, 0): canvas and surface pixels agree.
SuperficiePtr prota_en_su_lienzo(Direccion dir, bool abierta) {
  auto s = fondo(PROTA_LIENZO_W, PROTA_LIENZO_H);
  dibujar_prota(s.get(), 130, 120, dir, abierta);
  return s;
}

TEST(ProtaPortada, TapaCerradaSinHueco) {
  auto s = prota_en_su_lienzo(Direccion::der, false);
  for (int x = 55; x <= 204; ++x)
    EXPECT_EQ(dib::get_pixel(s.get(), x, 110), TAPA) << x;  // the body's last row
  EXPECT_EQ(dib::get_pixel(s.get(), 130, 109), CUERPO);
  EXPECT_EQ(dib::get_pixel(s.get(), 130, 135), TAPA);
  EXPECT_EQ(dib::get_pixel(s.get(), 130, 136), RIM);
  EXPECT_EQ(dib::get_pixel(s.get(), 130, 137), FONDO);
  EXPECT_EQ(dib::get_pixel(s.get(), 54, 120), RIM);
  EXPECT_EQ(dib::get_pixel(s.get(), 205, 120), RIM);
}

TEST(ProtaPortada, TapaAbiertaConHuecoBordeado) {
  auto s = prota_en_su_lienzo(Direccion::izq, true);
  const int x = 130;
  EXPECT_EQ(dib::get_pixel(s.get(), x, 110), CUERPO);
  EXPECT_EQ(dib::get_pixel(s.get(), x, 111), RIM);
  for (int y = 112; y <= 122; ++y)
    EXPECT_EQ(dib::get_pixel(s.get(), x, y), FONDO) << y;  // the gap shows through
  EXPECT_EQ(dib::get_pixel(s.get(), x, 123), RIM);
  EXPECT_EQ(dib::get_pixel(s.get(), x, 124), TAPA);
  EXPECT_EQ(dib::get_pixel(s.get(), x, 149), TAPA);
  EXPECT_EQ(dib::get_pixel(s.get(), x, 150), RIM);
}

TEST(ProtaPortada, ExtensionesYMiradaSegunElSentido) {
  const struct {
    Direccion dir;
    bool abierta;
    prueba::Caja caja;
    int ojo_x, palo_x;
  } casos[] = {
      {Direccion::der, true, {48, 3, 206, 150}, 100, 59},  // the body's corner (205, 110) shows
      {Direccion::der, false, {48, 3, 206, 136}, 100, 59},
      {Direccion::izq, true, {54, 3, 211, 150}, 135, 189},
      {Direccion::izq, false, {54, 3, 211, 136}, 135, 189},
  };
  for (const auto& k : casos) {
    auto s = prota_en_su_lienzo(k.dir, k.abierta);
    EXPECT_EQ(caja_distinta(s.get(), FONDO), k.caja);
    // At most 82 to the left of the anchor and 81 to the right.
    EXPECT_GE(k.caja.x0, 130 - 82);
    EXPECT_LE(k.caja.x1, 130 + 81);
    EXPECT_EQ(dib::get_pixel(s.get(), k.ojo_x, 37), RIM);  // an eye: black like the rim
    EXPECT_EQ(dib::get_pixel(s.get(), k.ojo_x + 25, 37), RIM);
    EXPECT_EQ(dib::get_pixel(s.get(), k.palo_x + 6, 50), PALO);
    EXPECT_EQ(dib::get_pixel(s.get(), k.palo_x + 6, 5), PALO);  // the tip
  }
}

TEST(ProtaPortada, LugarTruncadoYNadaFueraDelLienzo) {
  auto a = fondo(300, 300), b = fondo(300, 300), c = fondo(300, 300);
  dibujar_prota(a.get(), 100.5, 150, Direccion::der, true);  // corner at -29.5: -29
  dibujar_prota(b.get(), 101, 150, Direccion::der, true);
  dibujar_prota(c.get(), 100, 150, Direccion::der, true);
  EXPECT_TRUE(iguales(a.get(), b.get()));
  EXPECT_FALSE(iguales(a.get(), c.get()));

  // Where the title keeps it through the rabbit act, nothing of it shows.
  auto lienzo = fondo(1920, 300);
  dibujar_prota(lienzo.get(), -200, 150, Direccion::der, true);
  dibujar_prota(lienzo.get(), 2120, 150, Direccion::izq, false);
  EXPECT_EQ(prueba::distintos_de(lienzo.get(), FONDO), 0);

  // A kept figure draws every pose as a fresh one.
  FiguraProta kept;
  for (const bool abierta : {true, false, true})
    for (const Direccion d : {Direccion::der, Direccion::izq}) {
      auto x = fondo(300, 300), y = fondo(300, 300);
      kept.dibujar(x.get(), 140.75, 130, d, abierta);
      dibujar_prota(y.get(), 140.75, 130, d, abierta);
      EXPECT_TRUE(iguales(x.get(), y.get()));
    }
}

// ---- the peeking rat ----

constexpr Color GRIS80{80, 80, 80};
constexpr Color GRIS180{180, 180, 180};
constexpr Color NARIZ{255, 80, 80};

TEST(RataAsomando, DesplazamientoSegunEstadoYTiempo) {
  const struct {
    int estado;
    double timer;
    int offset;
  } casos[] = {
      {RATA_ESCONDIDA, 0, 60},
      {RATA_ASOMANDO, 0, 60},
      {RATA_ASOMANDO, 0.3, 37},
      {RATA_ASOMANDO, 0.4, 30},
      {RATA_ASOMANDO, 0.8, 0},
      {RATA_ASOMANDO, 1.5, 0},
      {RATA_FUERA, 0, 0},
      {RATA_FUERA, 5, 0},
      {RATA_VOLVIENDO, 0, 0},
      {RATA_VOLVIENDO, 0.6, 44},
      {RATA_VOLVIENDO, 0.8, 60},
      {RATA_VOLVIENDO, 3, 60},
      {7, 0.4, 60},  // an unknown state draws it hidden
  };
  for (const auto& k : casos)
    EXPECT_EQ(desplazamiento_rata(1.0, k.estado, k.timer), k.offset) << k.estado << " " << k.timer;
}

TEST(RataAsomando, EscondidaNoTocaElLienzo) {
  auto s = fondo(1008, 672);
  for (const Direccion lado : {Direccion::izq, Direccion::der})
    for (const double t : {0.0, 0.4, 2.0}) dibujar_rata_asomando(s.get(), lado, t, 1.0, RATA_ESCONDIDA, 0);
  dibujar_rata_asomando(s.get(), Direccion::der, 0, 1.0, RATA_ASOMANDO, 0);
  dibujar_rata_asomando(s.get(), Direccion::izq, 0, 1.0, RATA_VOLVIENDO, 0.9);
  EXPECT_EQ(prueba::distintos_de(s.get(), FONDO), 0);
}

TEST(RataAsomando, FueraALaIzquierdaFilasDeCabezaYManos) {
  // Fully out at the left edge, t = 0: x 0, no bob, no glance.
  const struct { int alto, y_base; } lienzos[] = {{672, 470}, {720, 503}, {1080, 756}};
  for (const auto& l : lienzos) {
    SCOPED_TRACE(l.alto);
    auto s = fondo(400, l.alto);
    dibujar_rata_asomando(s.get(), Direccion::izq, 0, 1.0, RATA_FUERA, 0);
    const int y = l.y_base;
    // Column 0 runs down the middle of the head, from y_base - 85 to y_base - 1.
    EXPECT_EQ(dib::get_pixel(s.get(), 0, y - 87), FONDO);
    EXPECT_EQ(dib::get_pixel(s.get(), 0, y - 86), RIM);
    EXPECT_EQ(dib::get_pixel(s.get(), 0, y - 85), GRIS80);
    EXPECT_EQ(dib::get_pixel(s.get(), 0, y - 1), GRIS80);
    EXPECT_EQ(dib::get_pixel(s.get(), 0, y), RIM);
    EXPECT_EQ(dib::get_pixel(s.get(), 54, y - 43), GRIS80);  // the head's last column
    EXPECT_EQ(dib::get_pixel(s.get(), 55, y - 43), RIM);
    EXPECT_EQ(dib::get_pixel(s.get(), 56, y - 43), FONDO);
    // The hands, rows y+10..y+19 and y+22..y+31, each in a black rim.
    const struct {
      int dy;
      Color c;
    } columna5[] = {{5, FONDO}, {9, RIM},     {10, GRIS80}, {19, GRIS80}, {20, RIM},
                    {21, RIM},  {22, GRIS80}, {31, GRIS80}, {32, RIM},    {33, FONDO}};
    for (const auto& k : columna5) EXPECT_EQ(dib::get_pixel(s.get(), 5, y + k.dy), k.c) << k.dy;
    EXPECT_EQ(dib::get_pixel(s.get(), 11, y + 15), GRIS80);
    EXPECT_EQ(dib::get_pixel(s.get(), 12, y + 15), RIM);
    // The right ear from row y_base - 110, columns 7..34; its rim lies over the head.
    EXPECT_EQ(dib::get_pixel(s.get(), 21, y - 100), GRIS180);
    EXPECT_EQ(dib::get_pixel(s.get(), 21, y - 111), RIM);
    // The right eye about (20, y_base - 42), the nose about column 0, half shown.
    EXPECT_EQ(dib::get_pixel(s.get(), 19, y - 43), RIM);
    EXPECT_EQ(dib::get_pixel(s.get(), 0, y - 22), NARIZ);
    EXPECT_EQ(dib::get_pixel(s.get(), 7, y - 22), NARIZ);
    EXPECT_EQ(dib::get_pixel(s.get(), 8, y - 22), GRIS80);
    // Nothing of the left ear or eye, nothing past the head's rim.
    EXPECT_EQ(caja_distinta(s.get(), FONDO).x1, 55);
  }
}

TEST(RataAsomando, ALaDerechaLaImagenEspejo) {
  auto s = fondo(1008, 672);
  dibujar_rata_asomando(s.get(), Direccion::der, 0, 1.0, RATA_FUERA, 0);
  EXPECT_EQ(dib::get_pixel(s.get(), 1007, 385), GRIS80);
  EXPECT_EQ(dib::get_pixel(s.get(), 1007, 384), RIM);
  EXPECT_EQ(dib::get_pixel(s.get(), 1008 - 21, 370), GRIS180);  // the left ear shows here
  EXPECT_EQ(dib::get_pixel(s.get(), 1008 - 20 - 1, 427), RIM);  // and the left eye
  const prueba::Caja c = caja_distinta(s.get(), FONDO);
  EXPECT_EQ(c.x0, 1008 - 56);
  EXPECT_EQ(c.x1, 1007);
}

TEST(RataAsomando, ElAsomoBajaLaCabezaEntera) {
  // asomo = -0.5: the head's top row 384.5 is cut down to 384, the eyes' centre row to 427.
  const double t = std::asin(-0.05) / 2;
  auto s = fondo(200, 672);
  dibujar_rata_asomando(s.get(), Direccion::izq, t, 1.0, RATA_FUERA, 0);
  EXPECT_EQ(dib::get_pixel(s.get(), 0, 384), GRIS80);
  EXPECT_EQ(dib::get_pixel(s.get(), 0, 383), RIM);
  prueba::Caja ojo{200, 672, -1, -1};
  for (int y = 400; y < 450; ++y)
    for (int x = 10; x <= 30; ++x)
      if (dib::get_pixel(s.get(), x, y) == RIM) {
        ojo.x0 = std::min(ojo.x0, x);
        ojo.y0 = std::min(ojo.y0, y);
        ojo.x1 = std::max(ojo.x1, x);
        ojo.y1 = std::max(ojo.y1, y);
      }
  EXPECT_EQ(ojo, (prueba::Caja{14, 421, 25, 432}));  // radius 6 about (20, 427)
}

TEST(RataAsomando, LaMiradaMueveAmbosOjosIgualEnCadaLado) {
  // sin(3.5 t) = 0.75: the glance is trunc(4.5) = 4 on both edges.
  const double t = std::asin(0.75) / 3.5;
  const int mirada = 4;
  for (const Direccion lado : {Direccion::izq, Direccion::der}) {
    auto s = fondo(400, 672);
    dibujar_rata_asomando(s.get(), lado, t, 1.0, RATA_FUERA, 0);
    const int x = lado == Direccion::izq ? 0 : 400;
    const int fila = int(470 - 42 + std::sin(2 * t) * 10);  // the bob moves the eyes too
    // The one eye on the canvas spans the 12 columns about its centre x + 20 + mirada
    // (left) or x - 20 + mirada (right).
    const int centro = (lado == Direccion::izq ? x + 20 : x - 20) + mirada;
    EXPECT_EQ(dib::get_pixel(s.get(), centro - 6, fila), RIM);
    EXPECT_EQ(dib::get_pixel(s.get(), centro + 5, fila), RIM);
    EXPECT_NE(dib::get_pixel(s.get(), centro - 7, fila), RIM);
    EXPECT_NE(dib::get_pixel(s.get(), centro + 6, fila), RIM);
  }
}

}  // namespace
}  // namespace brumelio
