// The world view and the score column of a frame.

#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <numbers>

#include "base/numeros.hpp"
#include "comun/asignaciones.hpp"
#include "comun/memoria_sdl.hpp"
#include "draw/dibujo.hpp"
#include "game/marcador.hpp"
#include "game/vista.hpp"
#include "level/mapa.hpp"
#include "partida_prueba.hpp"

namespace brumelio {
namespace {

using prueba::ConJuego;

// Columns and rows of `s` inside `zona` whose pixel is not `fondo`.
struct Caja {
  int x0 = INT_MAX, y0 = INT_MAX, x1 = INT_MIN, y1 = INT_MIN;
  bool vacia() const { return x0 > x1; }
};
Caja distintos(const SDL_Surface* a, const SDL_Surface* b, SDL_Rect zona) {
  Caja k;
  for (int y = zona.y; y < zona.y + zona.h; ++y)
    for (int x = zona.x; x < zona.x + zona.w; ++x)
      if (!(dib::get_pixel(a, x, y) == dib::get_pixel(b, x, y))) {
        k.x0 = std::min(k.x0, x), k.x1 = std::max(k.x1, x);
        k.y0 = std::min(k.y0, y), k.y1 = std::max(k.y1, y);
      }
  return k;
}
Caja opacos(const SDL_Surface* s) {
  Caja k;
  for (int y = 0; y < s->h; ++y)
    for (int x = 0; x < s->w; ++x)
      if (dib::get_pixel(s, x, y).a > 0) {
        k.x0 = std::min(k.x0, x), k.x1 = std::max(k.x1, x);
        k.y0 = std::min(k.y0, y), k.y1 = std::max(k.y1, y);
      }
  return k;
}

class Vista : public ConJuego {
 protected:
  // Level `nivel` in play with the collector hidden by its blink.
  void escena(int nivel) {
    jugando(nivel);
    juego->cagadas.clear();
    juego->recogedor->invulnerable = 2;
  }
  SuperficiePtr dibujo() {
    dibujar_vista(*juego);
    return dib::copy(juego->surface_game.get());
  }
};

// ---- camera ----

TEST_F(Vista, CamaraSigueAlRecogedorSinSalirDelMapa) {
  const struct {
    int nivel;
    double x, y, off_x, off_y;
  } casos[] = {
      {1, 42, 42, 0, 0},
      {1, 448, 600, 0, 0},
      {1, 500.5, 42, 52.5, 0},
      {1, 672, 42, 224, 0},
      {1, 1100, 650, 224, 0},
      {12, 42, 900, 0, 564},
      {12, 1200.25, 1300, 752.25, 672},
      {12, 2200, 336.5, 1344, 0.5},
  };
  int nivel = 0;
  for (const auto& k : casos) {
    if (k.nivel != nivel) ir_a_nivel(nivel = k.nivel);
    poner_recogedor(k.x, k.y);
    mover_camara(*juego);
    EXPECT_EQ(juego->off_x, k.off_x) << k.nivel << ": " << k.x;
    EXPECT_EQ(juego->off_y, k.off_y) << k.nivel << ": " << k.y;
  }
}

TEST_F(Vista, LaVentanaDelMapaEnElCentro) {
  escena(12);
  poner_recogedor(1000, 700);
  const auto v = dibujo();
  // (552, 364) of the level is (0, 0) of the view; the map window is copied
  // whole (the droppings, rats and collector are gone or hidden).
  for (const SDL_Point p : {SDL_Point{0, 0}, {895, 671}, {448, 336}, {3, 600}})
    EXPECT_EQ(dib::get_pixel(v.get(), p.x, p.y),
              dib::get_pixel(juego->surface_mapa.get(), p.x + 552, p.y + 364))
        << p.x << "," << p.y;
}

// ---- droppings, carrot, actors by state ----

TEST_F(Vista, CagadaEnDiscoDeRadio4A16PixelesDeLaEsquina) {
  escena(1);
  const auto sin = dibujo();
  juego->cagadas = {{1, 1}};
  const auto con = dibujo();
  const Caja k = distintos(sin.get(), con.get(), {0, 0, 200, 200});
  EXPECT_EQ(k.x0, 40);
  EXPECT_EQ(k.x1, 47);
  EXPECT_EQ(k.y0, 40);
  EXPECT_EQ(k.y1, 47);
  EXPECT_EQ(dib::get_pixel(con.get(), 44, 44), MARRON);

  // Under a camera with a fraction the disc still lands on whole pixels:
  // cell (1, 30) at x = 30 * 28 + 16 - 100.75 = 755.25, drawn about 755.
  juego->cagadas = {{1, 30}};
  poner_recogedor(548.75, 42);
  const auto movida_sin = [&] {
    juego->cagadas.clear();
    return dibujo();
  }();
  juego->cagadas = {{1, 30}};
  const auto movida = dibujo();
  EXPECT_EQ(juego->off_x, 100.75);
  const Caja m = distintos(movida_sin.get(), movida.get(), {650, 0, 200, 200});
  EXPECT_EQ(m.x0, 751);
  EXPECT_EQ(m.x1, 758);
  EXPECT_EQ(m.y0, 40);
}

TEST(Zanahoria, LaFiguraPuntoAPunto) {
  auto s = dib::new_opaque(64, 64);
  dibujar_zanahoria(s.get(), 30, 20);
  const Color naranja{255, 140, 0}, borde{120, 80, 0}, hoja{20, 120, 20}, brillo{255, 200, 50},
      negro{0, 0, 0};
  const struct {
    int x, y;
    Color c;
  } casos[] = {
      {30, 32, naranja},                                     // the body, below the ridges
      {25, 20, borde},   {35, 20, borde},  {30, 44, borde},  // the outline at the three corners
      {30, 19, hoja},    {20, 8, hoja},    {40, 8, hoja},   {30, 7, hoja},  // the leaves' ends
      {30, 6, negro},                                                       // nothing above the middle leaf
      {27, 28, borde},   {33, 28, borde},                                   // upper ridge, row 28.4
      {28, 33, borde},   {32, 33, borde},                                   // lower ridge, row 33.2
      {28, 26, brillo},  {29, 30, brillo},                                  // the highlight, 3 wide
      {30, 45, negro},   {36, 30, negro},  {24, 30, negro},
  };
  for (const auto& k : casos) EXPECT_EQ(dib::get_pixel(s.get(), k.x, k.y), k.c) << k.x << "," << k.y;
}

TEST_F(Vista, LaZanahoriaSoloMientrasEstaActiva) {
  escena(5);
  const Punto z = *juego->zanahoria_pos;
  poner_recogedor(z.x, z.y);  // the camera puts the carrot mid-view
  const auto con = dibujo();
  juego->zanahoria_activa = false;
  const auto sin = dibujo();
  const Caja k = distintos(sin.get(), con.get(), {0, 0, GAME_W, GAME_H});
  const int zx = a_entero(z.x - juego->off_x), zy = a_entero(z.y - juego->off_y);
  EXPECT_EQ(k.x0, zx - 10);
  EXPECT_EQ(k.x1, zx + 10);
  EXPECT_EQ(k.y0, zy - 13);
  EXPECT_EQ(k.y1, zy + 24);
}

TEST_F(Vista, ElConejoSoloSiembraOCaza) {
  escena(3);
  juego->conejo->x = 300;
  juego->conejo->y = 300;
  const auto limpiando = dibujo();
  juego->conejo->x = -5000;
  EXPECT_TRUE(distintos(limpiando.get(), dibujo().get(), {0, 0, GAME_W, GAME_H}).vacia());
  juego->estado = Estado::BERSERKER;
  juego->conejo->x = 300;
  const Caja k = distintos(limpiando.get(), dibujo().get(), {0, 0, GAME_W, GAME_H});
  EXPECT_FALSE(k.vacia());
  EXPECT_GE(k.x0, 300 - 30);
  EXPECT_LE(k.x1, 300 + 30);
}

// The frame that clears a level draws the next level before its sowing has
// begun: the new maze and no rabbit (the new one has no cell yet), not a
// rabbit at the level's corner. The next frame lays the droppings and shows
// the rabbit on its start cell, the route cell before the stretch it sows.
TEST_F(Vista, ElPrimerFotogramaDeUnNivelNuevo) {
  jugando(2);
  juego->cagadas.clear();
  juego->MENSAJES.clear();
  fotograma(*juego, entrada);  // the level end, the summary, then level 3's first picture
  ASSERT_EQ(juego->nivel, 3);
  ASSERT_EQ(juego->estado, Estado::SEMBRANDO);
  ASSERT_EQ(juego->off_x, 0.0);
  ASSERT_EQ(juego->off_y, 0.0);
  const auto primero = dib::copy(juego->surface_game.get());
  // The top-left corner shows the level picture and nothing over it.
  EXPECT_TRUE(distintos(primero.get(), juego->surface_mapa.get(), {0, 0, 24, 24}).vacia());
  // No rabbit anywhere: with it moved out of sight the picture is the same.
  juego->conejo->x = juego->conejo->y = -5000;
  EXPECT_TRUE(distintos(primero.get(), dibujo().get(), {0, 0, GAME_W, GAME_H}).vacia());

  fotograma(*juego, entrada);
  ASSERT_FALSE(juego->cagadas.empty());
  const auto segundo = dib::copy(juego->surface_game.get());
  const Conejo& conejo = *juego->conejo;
  const auto& camino = *juego->camino_total;
  const auto primera = std::find(camino.begin(), camino.end(), conejo.camino.front());
  ASSERT_TRUE(primera != camino.begin() && primera != camino.end());
  const Pixel inicio = centro_de_celda(*(primera - 1));
  const double x = juego->conejo->x, y = juego->conejo->y;
  juego->conejo->x = juego->conejo->y = -5000;
  const Caja k = distintos(segundo.get(), dibujo().get(), {0, 0, GAME_W, GAME_H});
  juego->conejo->x = x;
  juego->conejo->y = y;
  ASSERT_FALSE(k.vacia()) << "no rabbit in the second picture";
  // Its figure (45 pixels across) about that cell's centre, one step at most away.
  EXPECT_LE(k.x0, inicio.x - juego->off_x);
  EXPECT_GE(k.x1, inicio.x - juego->off_x);
  EXPECT_LE(k.y0, inicio.y - juego->off_y);
  EXPECT_GE(k.y1, inicio.y - juego->off_y);
  EXPECT_LE(k.x1 - k.x0, 60);
  EXPECT_LE(k.y1 - k.y0, 60);
}

TEST(RotulosSiembra, Opacidad) {
  EXPECT_EQ(alpha_rotulos(0), 127);
  EXPECT_EQ(alpha_rotulos(std::numbers::pi / 6), 255);  // sin(3t) = 1
  EXPECT_EQ(alpha_rotulos(std::numbers::pi / 2), 0);    // sin(3t) = -1
  EXPECT_EQ(alpha_rotulos(2 * std::numbers::pi / 3), 127);
}

TEST_F(Vista, RotulosDeSiembraCentradosYParpadeando) {
  nueva_partida();
  fotograma(*juego, entrada);  // the level start
  juego->conejo->x = -5000;    // out of the way
  juego->t_parpadeo = std::numbers::pi / 2;
  const auto invisibles = dibujo();
  juego->t_parpadeo = std::numbers::pi / 6;
  const auto plenos = dibujo();
  int w1 = 0, h1 = 0;
  TTF_SizeUTF8(juego->font_grande.get(), "BRUMELIO CAGANDO", &w1, &h1);
  // The first caption's box (w1 + 6) x (h1 + 6) ends on row 336; the
  // second starts 10 rows lower. The outline lies from (1, 1) to (w + 2, h + 2).
  const Caja arriba = distintos(invisibles.get(), plenos.get(), {0, 0, GAME_W, 336});
  const int x1 = 448 - (w1 + 6) / 2, y1 = 336 - (h1 + 6);
  EXPECT_GE(arriba.x0, x1 + 1);
  EXPECT_LE(arriba.x1, x1 + w1 + 2);
  EXPECT_GE(arriba.y0, y1 + 1);
  EXPECT_LE(arriba.y1, y1 + h1 + 2);
  EXPECT_LE(std::abs((arriba.x0 + arriba.x1) / 2 - 448), 3);
  const Caja abajo = distintos(invisibles.get(), plenos.get(), {0, 336, GAME_W, GAME_H - 336});
  EXPECT_GE(abajo.y0, 346 + 1);
  EXPECT_LE(std::abs((abajo.x0 + abajo.x1) / 2 - 448), 3);
  EXPECT_EQ(dib::get_pixel(plenos.get(), (arriba.x0 + arriba.x1) / 2, 337),
            dib::get_pixel(invisibles.get(), (arriba.x0 + arriba.x1) / 2, 337));
}

TEST_F(Vista, UnTextoSeDibujaElFotogramaEnQueExpiraYDespuesNo) {
  escena(1);
  const auto sin = dibujo();
  MensajeFlotante& m = juego->MENSAJES.emplace_back(*juego, "¡PUM!", 300, 300);
  m.tiempo = MensajeFlotante::VIDA;
  const auto con = dibujo();
  EXPECT_TRUE(juego->MENSAJES.empty());
  EXPECT_FALSE(distintos(sin.get(), con.get(), {200, 280, 200, 60}).vacia());
  EXPECT_TRUE(distintos(sin.get(), dibujo().get(), {0, 0, GAME_W, GAME_H}).vacia());
}

TEST_F(Vista, UnFotogramaDeJuegoNoReservaNada) {
  jugando(3);
  rata_en(600, 42).vel = 1.0;
  entrada.teclas_.derecha = true;
  for (int i = 0; i < 10; ++i) fotograma(*juego, entrada);
  entrada.teclas_ = {};
  for (int i = 0; i < 3; ++i) fotograma(*juego, entrada);
  prueba::MemoriaSdl contador;
  const long sdl = contador.reservas(), cpp = prueba::asignaciones_cpp;
  for (int i = 0; i < 20; ++i) fotograma(*juego, entrada);
  EXPECT_EQ(contador.reservas() - sdl, 0);
  EXPECT_EQ(prueba::asignaciones_cpp - cpp, 0);
}

// ---- the score column ----

using Marcador = ConJuego;

TEST_F(Marcador, PanelYMarco) {
  nueva_partida();
  dibujar_marcador(*juego);
  const SDL_Surface* s = juego->surface_hud.get();
  const Color amarillo{255, 255, 0}, fondo{20, 20, 20}, negro{0, 0, 0};
  const struct {
    int x, y;
    Color c;
  } casos[] = {
      {0, 300, amarillo}, {2, 300, amarillo},  {3, 300, fondo},      {4, 300, negro},
      {60, 300, negro},   {108, 300, negro},   {109, 300, amarillo}, {111, 300, amarillo},
      {60, 0, amarillo},  {60, 2, amarillo},   {60, 3, fondo},       {60, 4, negro},
      {60, 668, negro},   {60, 669, amarillo}, {60, 671, amarillo},
  };
  for (const auto& k : casos) EXPECT_EQ(dib::get_pixel(s, k.x, k.y), k.c) << k.x << "," << k.y;
}

TEST_F(Marcador, MejorPuntuacion) {
  nueva_partida();
  Recogedor& r = *juego->recogedor;
  r.score = 300;
  EXPECT_EQ(mejor_puntuacion(*juego), 300);  // empty table: the points
  juego->HIGHSCORES = {{"AAA", 500, 3, "NORMAL"}, {"BBB", 100, 1, "NORMAL"}};
  EXPECT_EQ(mejor_puntuacion(*juego), 500);
  r.score = 500;
  EXPECT_EQ(mejor_puntuacion(*juego), 500);
  r.score = 510;
  EXPECT_EQ(mejor_puntuacion(*juego), 510);
}

// The value `texto` as the column should show it on row `y`: right-aligned
// on x = 100 over the black panel.
void esperar_valor(const SDL_Surface* hud, TTF_Font* fuente, const std::string& texto, int y) {
  auto img = dib::text(fuente, texto, {255, 255, 0});
  auto ref = dib::new_opaque(HUD_W, GAME_H);
  dib::blit(img.get(), ref.get(), {double(100 - img->w), double(y)});
  const Caja k = opacos(img.get());
  ASSERT_FALSE(k.vacia());
  for (int yy = y + k.y0; yy <= y + k.y1; ++yy)
    for (int x = 100 - img->w + k.x0; x <= 100 - img->w + k.x1; ++x)
      ASSERT_EQ(dib::get_pixel(hud, x, yy), dib::get_pixel(ref.get(), x, yy))
          << texto << " at " << x << "," << yy;
  // Nothing of it right of x = 100.
  for (int yy = y; yy < y + img->h; ++yy)
    for (int x = 100; x < 108; ++x) ASSERT_EQ(dib::get_pixel(hud, x, yy), (Color{0, 0, 0})) << texto;
}

TEST_F(Marcador, ValoresAlineadosADerechaYEtiquetas) {
  nueva_partida();
  juego->nivel = 12;
  juego->recogedor->score = 1234560;
  juego->recogedor->vidas = 7;
  juego->HIGHSCORES = {{"AAA", 99999, 3, "NORMAL"}};
  dibujar_marcador(*juego);
  const SDL_Surface* s = juego->surface_hud.get();
  FuentePtr num(TTF_OpenFont(resource_path("ShareTechMono-regular.ttf").c_str(), 20));
  ASSERT_TRUE(num);
  esperar_valor(s, num.get(), "1234560", 34);  // MEJOR follows the points past the table's best
  esperar_valor(s, num.get(), "1234560", 84);
  esperar_valor(s, num.get(), "12", 134);
  esperar_valor(s, num.get(), "7", 184);

  FuentePtr peque(TTF_OpenFont(resource_path("FiraMono-regular.ttf").c_str(), 14));
  ASSERT_TRUE(peque);
  const char* etiquetas[] = {"MEJOR", "PUNTOS", "NIVEL", "VIDAS"};
  for (int i = 0; i < 4; ++i) {
    auto img = dib::text(peque.get(), etiquetas[i], {180, 180, 180});
    auto ref = dib::new_opaque(HUD_W, GAME_H);
    dib::blit(img.get(), ref.get(), {12, double(16 + 50 * i)});
    for (int y = 16 + 50 * i; y < 16 + 50 * i + img->h; ++y)
      for (int x = 12; x < 12 + img->w; ++x)
        ASSERT_EQ(dib::get_pixel(s, x, y), dib::get_pixel(ref.get(), x, y))
            << etiquetas[i] << " " << x << "," << y;
  }
}

TEST_F(Marcador, UnValorSoloSeVuelveAEscribirCuandoCambia) {
  nueva_partida();
  dibujar_marcador(*juego);
  const SDL_Surface* puntos = juego->memoria.valores[1].imagen.get();
  const SDL_Surface* nivel = juego->memoria.valores[2].imagen.get();
  juego->recogedor->score = 10;
  dibujar_marcador(*juego);
  EXPECT_NE(juego->memoria.valores[1].imagen.get(), puntos);
  EXPECT_EQ(juego->memoria.valores[2].imagen.get(), nivel);
  EXPECT_EQ(juego->memoria.valores[1].mostrado, 10);
}

}  // namespace
}  // namespace brumelio
