/*
 * Checks the values a freshly built EstadoJuego starts with, grouped as run settings, level and
 * display, and actors, then the fixed sizes and colours, the text names of Estado values, and the
 * ordering of Celda. Each test builds its own state, so none depends on another.
 */
#include <gtest/gtest.h>

#include "actors/conejo.hpp"
#include "actors/mensaje_flotante.hpp"
#include "actors/nota_musical.hpp"
#include "actors/rata.hpp"
#include "actors/recogedor.hpp"
#include "level/nivel.hpp"
#include "record/estado.hpp"

namespace brumelio {
namespace {

TEST(EstadoJuego, ValoresAlArrancar) {
  EstadoJuego juego;
  EXPECT_EQ(juego.nivel, 1);
  EXPECT_FALSE(juego.ES_BONUS);
  EXPECT_EQ(juego.ratas_iniciales, 1);
  EXPECT_EQ(juego.modo_extremo, 0);
  EXPECT_EQ(juego.DIFICULTAD, Dificultad{2});
  // Equality with Dificultad{2} alone would not show which alternative holds the 2; this pins it
  // to int.
  ASSERT_TRUE(std::holds_alternative<int>(juego.DIFICULTAD));
  EXPECT_EQ(juego.MODO_RECORD, "NORMAL");
  EXPECT_TRUE(juego.HIGHSCORES.empty());
  EXPECT_EQ(juego.estado, Estado::TITULO);
  EXPECT_EQ(juego.TEMBLOR_FRAMES, 0);
  EXPECT_EQ(juego.jx, 0.0);
  EXPECT_EQ(juego.jy, 0.0);
  EXPECT_TRUE(juego.silbido_activo.load());
  EXPECT_EQ(juego.canal_silbido, 7);

  // Level and display groups: nothing built yet.
  EXPECT_TRUE(juego.MAPA.empty());
  EXPECT_EQ(juego.FILAS, 0);
  EXPECT_EQ(juego.COLS, 0);
  EXPECT_TRUE(juego.acc.empty());
  EXPECT_TRUE(juego.cagadas.empty());
  EXPECT_FALSE(juego.camino_total.has_value());
  EXPECT_FALSE(juego.zanahoria_activa);
  EXPECT_FALSE(juego.zanahoria_pos.has_value());
  EXPECT_EQ(juego.surface_mapa, nullptr);
  EXPECT_EQ(juego.screen, nullptr);
  EXPECT_FALSE(juego.fullscreen);
  // The window is the world view and the score column side by side: 896 + 112 = 1008 wide, and 672
  // high like both.
  EXPECT_EQ(juego.SCREEN_W, 1008);
  EXPECT_EQ(juego.SCREEN_H, 672);
  EXPECT_EQ(juego.off_x, 0.0);
  EXPECT_EQ(juego.dt, 0.0);
  EXPECT_EQ(juego.t_parpadeo, 0.0);

  // Actors: none until a game is set up.
  EXPECT_EQ(juego.recogedor, nullptr);
  EXPECT_EQ(juego.conejo, nullptr);
  EXPECT_TRUE(juego.ratas.empty());
  EXPECT_TRUE(juego.NOTAS.empty());
  EXPECT_TRUE(juego.MENSAJES.empty());
  EXPECT_EQ(juego.font_mensajes, nullptr);
  EXPECT_TRUE(juego.fuentes.empty());
}

TEST(EstadoJuego, AjustesYColores) {
  // 896 / 28 = 32 tiles across and 672 / 28 = 24 down, which the half-view checks below match.
  EXPECT_EQ(TILE_SIZE, 28);
  EXPECT_EQ(GAME_W, 896);
  EXPECT_EQ(GAME_H, 672);
  EXPECT_EQ(HUD_W, 112);
  EXPECT_EQ(ANCHO_VISIBLE, 896);
  EXPECT_EQ(ALTO_VISIBLE, 672);
  EXPECT_EQ(VIEW_W / 2, 16);
  EXPECT_EQ(VIEW_H / 2, 12);
  EXPECT_EQ(RADIO_RECOGEDOR, 8);
  EXPECT_EQ(RADIO_RATA, 8);
  EXPECT_EQ(SEMILLA_USUARIO, "BRUMELIO2026");
  EXPECT_EQ(NEGRO, (Color{0, 0, 0, 255}));
  EXPECT_EQ(GRIS, (Color{120, 120, 120}));
  EXPECT_EQ(MARRON, (Color{100, 60, 30}));
  EXPECT_EQ(ROJO, (Color{220, 50, 50}));
  EXPECT_EQ(GRIS_OSCURO, (Color{80, 80, 80}));
  EXPECT_EQ(GRIS_CLARO, (Color{180, 180, 180}));
}

TEST(EstadoJuego, FichasDeEstado) {
  // Each name is the enumerator's own spelling.
  EXPECT_EQ(nombre(Estado::TITULO), "TITULO");
  EXPECT_EQ(nombre(Estado::SEMBRANDO), "SEMBRANDO");
  EXPECT_EQ(nombre(Estado::LIMPIANDO), "LIMPIANDO");
  EXPECT_EQ(nombre(Estado::BERSERKER), "BERSERKER");
}

TEST(Celda, OrdenFilaLuegoColumna) {
  std::set<Celda> s{{2, 0}, {1, 5}, {1, 2}, {0, 9}};
  std::vector<Celda> v(s.begin(), s.end());
  // {0, 9} comes first despite its larger column: the row decides, and the column only breaks ties
  // within a row, as {1, 2} before {1, 5} shows.
  EXPECT_EQ(v, (std::vector<Celda>{{0, 9}, {1, 2}, {1, 5}, {2, 0}}));
}

}  // namespace
}  // namespace brumelio
