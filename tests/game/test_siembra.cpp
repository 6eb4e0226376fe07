// Level start and the sowing run: the droppings laid at once, the stretch the
// rabbit sows, the rabbit's start, the rats that come out when it is done.

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>

#include "audio/musica.hpp"
#include "comun/juego_prueba.hpp"
#include "game/siembra.hpp"
#include "level/camino.hpp"
#include "level/mapa.hpp"
#include "level/zona_alivio.hpp"
#include "look/regenerar_nivel.hpp"
#include "partida_prueba.hpp"

namespace brumelio {
namespace {

using prueba::ConJuego;

// ---- the whole run on real levels ----

using Siembra = ConJuego;

TEST_F(Siembra, CagadasDelPrimerFotogramaYDelTotal) {
  const struct {
    int nivel;
    size_t primer_fotograma, total;
  } casos[] = {{1, 138, 158}, {2, 153, 173}};
  for (const auto& k : casos) {
    ir_a_nivel(k.nivel);
    fotograma(*juego, entrada);
    // The rabbit's first step came after the level start: it may already
    // stand on its first waypoint, but not yet on a second.
    const size_t sembradas = juego->conejo->idx;
    EXPECT_EQ(juego->cagadas.size() - sembradas, k.primer_fotograma) << "level " << k.nivel;
    EXPECT_LE(sembradas, 1u);
    ASSERT_TRUE(sembrar()) << "level " << k.nivel;
    EXPECT_EQ(juego->cagadas.size(), k.total) << "level " << k.nivel;
  }
}

TEST_F(Siembra, ElConejoSiembraSuTramoYSoloEso) {
  entrada.teclas_.derecha = true;  // held all along: the collector must not move
  for (int nivel : {1, 7, 11, 20}) {
    ir_a_nivel(nivel);
    fotograma(*juego, entrada);
    const Conejo& conejo = *juego->conejo;
    const std::vector<Celda> tramo = conejo.camino;
    ASSERT_EQ(tramo.size(), size_t(LARGO_TRAMO)) << nivel;
    std::set<Celda> antes = juego->cagadas;
    for (size_t i = 0; i < conejo.idx; ++i) antes.erase(tramo[i]);
    for (const Celda& k : tramo) EXPECT_FALSE(antes.count(k)) << nivel;

    // The rabbit started on the route cell just before its stretch.
    const auto& camino = *juego->camino_total;
    const auto primera = std::find(camino.begin(), camino.end(), tramo.front());
    ASSERT_NE(primera, camino.begin());

    ASSERT_TRUE(sembrar()) << nivel;
    // Every cell of acc but the relief zone's (which a bonus level fills too).
    std::set<Celda> esperadas;
    for (const Celda& k : juego->acc)
      if (juego->ES_BONUS || !es_zona_alivio(k.f, k.c, nivel, juego->FILAS, juego->COLS)) esperadas.insert(k);
    EXPECT_EQ(juego->cagadas, esperadas) << nivel;
    // The collector did not move, whatever the keys said.
    EXPECT_EQ(juego->recogedor->x, 42.0);
    EXPECT_EQ(juego->recogedor->invulnerable, Recogedor::FRAMES_PROTECCION);
  }
}

// Every level's first sowing frame starts its music, bonus levels too.
TEST_F(Siembra, ElPrimerFotogramaEmpiezaLaMusica) {
  for (int nivel : {1, 6, 11}) {
    ir_a_nivel(nivel);
    detener_musica(*juego);  // the last case's track
    ASSERT_EQ(Mix_PlayingMusic(), 0);
    fotograma(*juego, entrada);
    EXPECT_EQ(Mix_PlayingMusic(), 1) << "level " << nivel << " plays in silence";
    EXPECT_TRUE(juego->musica) << "level " << nivel;
  }
}

TEST_F(Siembra, ElInicioDelNivelPoneAlConejoAntesDeSuTramo) {
  ir_a_nivel(3);
  inicio_de_nivel(*juego);
  const Conejo& conejo = *juego->conejo;
  const auto& camino = *juego->camino_total;
  const auto primera = std::find(camino.begin(), camino.end(), conejo.camino.front());
  ASSERT_NE(primera, camino.end());
  const Celda antes = *(primera - 1);
  EXPECT_EQ(conejo.f, antes.f);
  EXPECT_EQ(conejo.c, antes.c);
  EXPECT_EQ(conejo.x, antes.c * 28 + 14);
  EXPECT_EQ(conejo.y, antes.f * 28 + 14);
  EXPECT_EQ(conejo.idx, 0u);
  EXPECT_TRUE(conejo.ruta_actual.empty());
}

// ---- the stretch, on a route made by hand ----

// Relief zone of a 40 x 24 map at level 1: a square about (12, 20).
constexpr int FILAS = 24, COLS = 40;

TEST(TramoDeSiembra, VentanaDeLaCeldaInicial) {
  const VentanaVisible v = ventana_visible(1, 1);
  EXPECT_EQ(v.min_f, -11);
  EXPECT_EQ(v.max_f, 13);
  EXPECT_EQ(v.min_c, -15);
  EXPECT_EQ(v.max_c, 17);
  EXPECT_TRUE(v.dentro_visible(13, 17));
  EXPECT_FALSE(v.dentro_visible(14, 17));
  EXPECT_FALSE(v.dentro_visible(13, 18));
}

// A route along row 1, columns 1 to n.
std::vector<Celda> fila_uno(int n) {
  std::vector<Celda> r;
  for (int c = 1; c <= n; ++c) r.push_back({1, c});
  return r;
}

TEST(TramoDeSiembra, VeinteCeldasVisiblesSeQuedanComoEstan) {
  // Up column 1 from the window's last row, then along row 1: the ring
  // corridor, far from the relief zone.
  std::vector<Celda> r;
  for (int f = 13; f >= 2; --f) r.push_back({f, 1});
  for (const Celda& k : fila_uno(17)) r.push_back(k);
  const auto tramo = tramo_de_siembra(r, 1, FILAS, COLS, ventana_visible(1, 1));
  const std::vector<Celda> esperado(r.end() - 20, r.end());
  EXPECT_EQ(tramo, esperado);
}

TEST(TramoDeSiembra, UnaCeldaFueraReconstruyeDesdeTodaLaRuta) {
  // Row 1 to column 18: the last cell (1, 18) lies outside the window, so the
  // stretch is rebuilt from the window cells, walking back: (1, 17) .. (1, 1)
  // is only 17 cells, and the stretch holds them all, in route order.
  const auto r = fila_uno(18);
  const auto tramo = tramo_de_siembra(r, 1, FILAS, COLS, ventana_visible(1, 1));
  // The rebuild may take the route's first cell: it is a window cell too.
  EXPECT_EQ(tramo, std::vector<Celda>(r.begin(), r.end() - 1));
}

TEST(TramoDeSiembra, ReconstruidaSaltaHuecosYLaZonaDeAlivio) {
  // A route that leaves the window and comes back: the rebuilt stretch takes
  // the last 20 window cells, neighbours or not, outside the relief zone.
  std::vector<Celda> r = fila_uno(17);
  for (int c = 18; c <= 30; ++c) r.push_back({1, c});  // out of the window
  for (int f = 2; f <= 13; ++f) r.push_back({f, 1});   // back in it
  r.push_back({12, 20});                               // the zone's centre, out of the window anyway
  const auto tramo = tramo_de_siembra(r, 1, FILAS, COLS, ventana_visible(1, 1));
  std::vector<Celda> esperado;
  for (int c = 10; c <= 17; ++c) esperado.push_back({1, c});
  for (int f = 2; f <= 13; ++f) esperado.push_back({f, 1});
  EXPECT_EQ(tramo, esperado);
}

TEST(TramoDeSiembra, ZonaDeAlivioFueraDelTramoTambienEnBonus) {
  // Level 22 (a bonus level) on its own 80 x 48 map, the window about the
  // zone's centre: a route along the window's top row crosses the zone's
  // circle in its middle.
  const int nivel = 22, filas = 48, cols = 80;
  const GeometriaZona g = geometria_zona(nivel, filas, cols);
  std::vector<Celda> r;
  for (int c = g.centro.c - 16; c <= g.centro.c + 16; ++c) r.push_back({g.centro.f - 12, c});
  ASSERT_TRUE(es_zona_alivio(g.centro.f - 12, g.centro.c, nivel, filas, cols));
  const auto tramo = tramo_de_siembra(r, nivel, filas, cols, ventana_visible(g.centro.f, g.centro.c));
  ASSERT_FALSE(tramo.empty());
  for (const Celda& k : tramo)
    EXPECT_FALSE(es_zona_alivio(k.f, k.c, nivel, filas, cols)) << k.f << "," << k.c;
}

// ---- rats ----

TEST(RatasDelNivel, PorNivelYGrado) {
  const struct {
    int nivel, iniciales, ratas;
  } casos[] = {
      {1, 1, 1},  {7, 1, 1},    {8, 1, 2},    {15, 1, 2}, {16, 1, 3},  {23, 1, 3},
      {24, 1, 4}, {11, 1, 0},   {22, 7, 0},   {33, 3, 0}, {1, 3, 3},   {1, 5, 5},
      {1, 7, 7},  {100, 7, 19}, {100, 1, 13}, {88, 1, 0}, {89, 1, 12},
  };
  for (const auto& k : casos) EXPECT_EQ(ratas_del_nivel(k.nivel, k.iniciales), k.ratas) << k.nivel;
}

TEST(SpawnRata, SoloCeldasASeisPasosOMas) {
  Azar azar(3);
  std::set<Celda> acc;
  for (int f = 1; f <= 5; ++f)
    for (int c = 1; c <= 8; ++c) acc.insert({f, c});
  std::set<Celda> lejanas;
  for (const Celda& k : acc)
    if (k.f + k.c >= 8) lejanas.insert(k);  // from (1, 1): row plus column 8 or more
  std::map<Celda, int> vistas;
  for (int i = 0; i < 2000; ++i) {
    const auto k = spawn_rata(acc, 1, 1, azar);
    ASSERT_TRUE(k);
    EXPECT_TRUE(lejanas.count(*k)) << k->f << "," << k->c;
    ++vistas[*k];
  }
  EXPECT_EQ(vistas.size(), lejanas.size());  // every far cell comes up
  for (const auto& [k, n] : vistas) EXPECT_GT(n, 2000 / int(lejanas.size()) / 3) << k.f << "," << k.c;
}

TEST(SpawnRata, SinCeldaLejanaLaMasLejanaYSinCeldasNinguna) {
  Azar azar(3);
  const std::set<Celda> cerca = {{1, 1}, {1, 2}, {2, 3}, {1, 4}, {3, 2}};
  // Distances from (1, 1): 0, 1, 3, 3, 3: the first of the farthest.
  EXPECT_EQ(spawn_rata(cerca, 1, 1, azar), (Celda{1, 4}));
  EXPECT_EQ(spawn_rata({}, 1, 1, azar), std::nullopt);
}

TEST_F(Siembra, AlAcabarSalenLasRatasLejosDelRecogedor) {
  juego->ratas_iniciales = 3;
  ir_a_nivel(8);
  ASSERT_TRUE(sembrar());
  EXPECT_EQ(juego->estado, Estado::LIMPIANDO);
  ASSERT_EQ(juego->ratas.size(), 4u);
  for (const auto& r : juego->ratas) {
    EXPECT_TRUE(juego->acc.count({r->f, r->c}));
    EXPECT_GE(r->f + r->c, 8);
    EXPECT_EQ(r->x, r->c * 28 + 14);
    EXPECT_EQ(r->y, r->f * 28 + 14);
  }
}

// ---- the rats' cells, against the draw made one walk per rat ----

// The cells of the level's rats drawn the slow way, one rat at a time: the
// cells at least 6 steps from the collector counted in one walk of acc, one
// of them drawn by position and found in a second walk; with none that far,
// the first farthest cell in a third. Each rat is then made from a one-cell
// list, as the end of sowing makes it.
std::vector<Celda> ratas_rata_a_rata(EstadoJuego& j) {
  const Celda yo = celda_de_punto(j.recogedor->x, j.recogedor->y);
  auto lejos = [&](const Celda& k) { return std::abs(k.f - yo.f) + std::abs(k.c - yo.c) >= 6; };
  std::vector<Celda> celdas;
  for (int i = 0; i < ratas_del_nivel(j.nivel, j.ratas_iniciales); ++i) {
    const int64_t posibles = std::count_if(j.acc.begin(), j.acc.end(), lejos);
    std::optional<Celda> k;
    if (posibles > 0) {
      int64_t elegida = j.azar.entero(0, posibles - 1);
      for (const Celda& c : j.acc)
        if (lejos(c) && elegida-- == 0) k = c;
    } else {
      int mayor = -1;
      for (const Celda& c : j.acc) {
        const int d = std::abs(c.f - yo.f) + std::abs(c.c - yo.c);
        if (d > mayor) {
          mayor = d;
          k = c;
        }
      }
    }
    if (!k) break;
    const Rata r(j, j.nivel, std::vector<Celda>{*k});
    celdas.push_back({r.f, r.c});
  }
  return celdas;
}

// From the same seed, the end of sowing puts the same rats on the same cells
// as the slow draw, and leaves the generator where the slow draw leaves it.
void mismas_ratas(EstadoJuego& j, uint64_t semilla, const std::string& caso) {
  SCOPED_TRACE(caso + ", seed " + std::to_string(semilla));
  j.azar.sembrar(semilla);
  const std::vector<Celda> esperadas = ratas_rata_a_rata(j);
  const int64_t siguiente = j.azar.entero(0, 1 << 30);
  j.azar.sembrar(semilla);
  j.estado = Estado::SEMBRANDO;
  fin_de_siembra(j);
  EXPECT_EQ(j.estado, Estado::LIMPIANDO);
  std::vector<Celda> celdas;
  for (const auto& r : j.ratas) celdas.push_back({r->f, r->c});
  EXPECT_EQ(celdas, esperadas);
  EXPECT_EQ(j.azar.entero(0, 1 << 30), siguiente) << "the generator moved on by another number of draws";
}

TEST(RatasAlAcabarLaSiembra, LasMismasQueRataARataEnNivelesReales) {
  const uint64_t semillas[] = {1, 21, 4242};
  for (int nivel : {1, 17, 100, 300}) {
    auto j = prueba::juego_de_prueba();
    j->nivel = nivel;
    j->ratas_iniciales = 7;  // the hardest grade: 19 rats on level 100, 44 on 300
    regenerar_mapa_nivel(*j, nivel);
    j->recogedor = std::make_unique<Recogedor>();
    for (uint64_t s : semillas) mismas_ratas(*j, s, "level " + std::to_string(nivel));
  }
}

TEST(RatasAlAcabarLaSiembra, LasMismasConCeldasRepetidasYSinCeldaLejana) {
  // Row 1, columns 1 to 8, the collector on (1, 1): only (1, 7) and (1, 8)
  // are 6 steps away, so 13 rats must share them. Then a 3 x 3 block about
  // the collector on (2, 2): no cell is that far, and every rat stands on
  // the first farthest corner, (1, 1).
  std::set<Celda> pasillo, bloque;
  for (int c = 1; c <= 8; ++c) pasillo.insert({1, c});
  for (int f = 1; f <= 3; ++f)
    for (int c = 1; c <= 3; ++c) bloque.insert({f, c});
  const struct {
    const char* caso;
    const std::set<Celda>& acc;
    Celda recogedor;
    std::set<Celda> posibles;  // where the rats may stand
  } casos[] = {{"corridor", pasillo, {1, 1}, {{1, 7}, {1, 8}}}, {"block", bloque, {2, 2}, {{1, 1}}}};
  for (const auto& k : casos) {
    auto j = prueba::juego_de_prueba();
    j->nivel = 1;
    j->ratas_iniciales = 13;
    j->acc = k.acc;
    j->recogedor = std::make_unique<Recogedor>();
    const Pixel centro = centro_de_celda(k.recogedor);
    j->recogedor->x = centro.x;
    j->recogedor->y = centro.y;
    for (uint64_t s : {3, 5}) {
      mismas_ratas(*j, s, k.caso);
      ASSERT_EQ(j->ratas.size(), 13u) << k.caso;
      for (const auto& r : j->ratas) EXPECT_TRUE(k.posibles.count({r->f, r->c})) << k.caso;
    }
  }
}

TEST_F(Siembra, UnNivelBonusInvitaAComerSinRatas) {
  ir_a_nivel(11);
  ASSERT_TRUE(sembrar());
  EXPECT_TRUE(juego->ratas.empty());
  // Its floating text was made in the last sowing frame and aged once there.
  ASSERT_EQ(juego->MENSAJES.size(), 1u);
  const MensajeFlotante& m = juego->MENSAJES.front();
  EXPECT_EQ(m.texto, "¡Come hasta hartarte!");
  EXPECT_EQ(m.modo, ModoTexto::central);
  EXPECT_EQ(m.x, 448);
  EXPECT_DOUBLE_EQ(m.y, 336 - 1.2);
  EXPECT_EQ(m.color, (Color{255, 255, 0}));
}

}  // namespace
}  // namespace brumelio
