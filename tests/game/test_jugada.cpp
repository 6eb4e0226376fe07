// Play: pickups, extra lives, the carrot and the berserk run, rat contact,
// and where play moves on: the level end, the bonus pause, the lost game.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "base/sdl_ptr.hpp"
#include "comun/pixeles_prueba.hpp"
#include "comun/presentados.hpp"
#include "comun/reloj_fino.hpp"
#include "draw/dibujo.hpp"
#include "game/final.hpp"
#include "game/jugada.hpp"
#include "game/vista.hpp"
#include "level/mapa.hpp"
#include "partida_prueba.hpp"
#include "render/render.hpp"

namespace brumelio {
namespace {

using prueba::ConJuego;
using prueba::distintos_de;
using prueba::FotogramasPresentados;
using prueba::Salida;

using Jugada = ConJuego;

// ---- pickups ----

TEST_F(Jugada, UnaCagadaAMenosDe22PixelesEstricto) {
  jugando(1);
  const struct {
    double dx, dy;
    bool tomada;
  } casos[] = {{22.0, 0.0, false}, {21.999, 0.0, true}, {0.0, -22.0, false}, {0.0, 21.9, true}, {0, 0, true}};
  for (const auto& k : casos) {
    juego->cagadas = {{3, 5}};  // centre (154, 98)
    poner_recogedor(154 + k.dx, 98 + k.dy);
    const int antes = juego->recogedor->score;
    recoger_cagada(*juego);
    EXPECT_EQ(juego->cagadas.empty(), k.tomada) << k.dx << "," << k.dy;
    EXPECT_EQ(juego->recogedor->score - antes, k.tomada ? 10 : 0);
  }
}

TEST_F(Jugada, UnaPorFotogramaLaPrimeraDelConjunto) {
  jugando(1);
  juego->cagadas = {{1, 2}, {1, 3}};  // centres (70, 42) and (98, 42)
  poner_recogedor(84, 42);            // 14 px from both
  recoger_cagada(*juego);
  EXPECT_EQ(juego->cagadas, (std::set<Celda>{{1, 3}}));
  EXPECT_EQ(juego->recogedor->score, 10);
  recoger_cagada(*juego);
  EXPECT_TRUE(juego->cagadas.empty());
  EXPECT_EQ(juego->recogedor->score, 20);
  EXPECT_EQ(contar(juego->sonido_canica), 2);
}

TEST_F(Jugada, LaCagadaTomadaEsLaQueDariaTodoElConjunto) {
  // Against the plain walk over the whole set, at many positions.
  jugando(1);
  Azar azar(11);
  for (int i = 0; i < 300; ++i) {
    std::set<Celda> todas;
    for (int f = 1; f <= 6; ++f)
      for (int c = 1; c <= 6; ++c)
        if (azar.real() < 0.5) todas.insert({f, c});
    const double x = azar.uniforme(28, 6 * 28), y = azar.uniforme(28, 6 * 28);
    std::optional<Celda> esperada;
    for (const Celda& k : todas) {
      if (std::hypot(k.c * 28 + 14 - x, k.f * 28 + 14 - y) < 22) {
        esperada = k;
        break;
      }
    }
    juego->cagadas = todas;
    poner_recogedor(x, y);
    recoger_cagada(*juego);
    if (esperada) {
      EXPECT_EQ(juego->cagadas.size(), todas.size() - 1);
      EXPECT_FALSE(juego->cagadas.count(*esperada)) << x << "," << y;
    } else {
      EXPECT_EQ(juego->cagadas.size(), todas.size());
    }
  }
}

TEST_F(Jugada, VidasExtraA20000_50000Y75000) {
  jugando(1);
  Recogedor& r = *juego->recogedor;
  const struct {
    int antes;
    bool vida;
    int siguiente;
  } casos[] = {{19980, false, 20000}, {19990, true, 50000},  {49980, false, 50000},
               {49990, true, 75000},  {74990, true, 100000}, {99990, true, 125000}};
  for (const auto& k : casos) {
    juego->cagadas = {{1, 1}};
    poner_recogedor(42, 42);
    r.score = k.antes;
    const int vidas = r.vidas;
    const size_t mensajes = juego->MENSAJES.size();
    recoger_cagada(*juego);
    EXPECT_EQ(r.vidas - vidas, k.vida ? 1 : 0) << k.antes;
    EXPECT_EQ(r.siguiente_vida, k.siguiente) << k.antes;
    EXPECT_EQ(juego->MENSAJES.size() - mensajes, k.vida ? 1u : 0u);
  }
  EXPECT_EQ(contar(juego->sonido_vida_extra), 4);
  ASSERT_FALSE(juego->MENSAJES.empty());
  const MensajeFlotante& m = juego->MENSAJES.back();
  EXPECT_EQ(m.texto, "VIDA EXTRA");
  EXPECT_EQ(m.modo, ModoTexto::central);
  EXPECT_EQ(m.x, 448);
  EXPECT_EQ(m.y, 336);
}

// ---- the carrot and the berserk run ----

TEST_F(Jugada, LaZanahoriaAMenosDe22Pixeles) {
  jugando(5);
  ASSERT_TRUE(juego->zanahoria_activa);
  const Punto z = *juego->zanahoria_pos;
  poner_recogedor(z.x - 22, z.y);
  comer_zanahoria(*juego);
  EXPECT_TRUE(juego->zanahoria_activa);
  EXPECT_EQ(juego->estado, Estado::LIMPIANDO);
  poner_recogedor(z.x - 21.9, z.y);
  comer_zanahoria(*juego);
  EXPECT_FALSE(juego->zanahoria_activa);
  EXPECT_EQ(juego->estado, Estado::BERSERKER);
  EXPECT_EQ(juego->conejo->modo, ModoConejo::berserker);
  EXPECT_TRUE(juego->recogedor->silbando);
  EXPECT_TRUE(juego->recogedor->mirando_lado);
  EXPECT_TRUE(juego->silbido_activo);
  EXPECT_TRUE(juego->hilo_silbido.joinable());
}

TEST_F(Jugada, ActivarBerserkerEntraPorElLadoLejano) {
  jugando(10);  // 60 x 24: middle column 30, middle row 12
  ASSERT_EQ(juego->COLS, 60);
  const struct {
    double x;
    double conejo_x, vx;
  } casos[] = {
      {29 * 28 + 27.9, 60 * 28 + 200, -600},  // column 29: enters from the right
      {30 * 28 + 0.0, -200, 600},             // column 30: from the left
      {42, 60 * 28 + 200, -600},
  };
  for (const auto& k : casos) {
    poner_recogedor(k.x, 42);
    Conejo& c = *juego->conejo;
    c.berserker_timer = 3;
    activar_berserker(*juego, *juego->recogedor, c);
    EXPECT_EQ(c.modo, ModoConejo::berserker);
    EXPECT_EQ(c.berserker_timer, 0.0);
    EXPECT_EQ(c.x, k.conejo_x) << k.x;
    EXPECT_EQ(c.vx, k.vx) << k.x;
    EXPECT_EQ(c.y, 12 * 28 + 14);
    EXPECT_EQ(c.vy, 0.0);
  }
}

TEST_F(Jugada, EnBerserkerNiRecogeNiLasRatasHacenDano) {
  jugando(5);
  juego->cagadas = {{1, 1}, {9, 9}};
  Rata& rata = rata_en(42, 42);  // on the collector
  juego->conejo->modo = ModoConejo::berserker;
  juego->conejo->x = -5000;  // far from every rat
  juego->estado = Estado::BERSERKER;
  fotograma(*juego, entrada);
  EXPECT_EQ(llamadas.muerte, 0);
  EXPECT_EQ(juego->cagadas.size(), 2u);
  EXPECT_EQ(rata.x, 42);
  EXPECT_EQ(juego->estado, Estado::BERSERKER);
}

TEST_F(Jugada, LaCazaNoSaltaTrasUnaPantalla) {
  jugando(5);
  rata_en(30 * 28, 12 * 28);
  poner_recogedor(juego->zanahoria_pos->x, juego->zanahoria_pos->y);
  comer_zanahoria(*juego);
  ASSERT_EQ(juego->estado, Estado::BERSERKER);
  const double x0 = juego->conejo->x, y0 = juego->conejo->y;
  juego->dt = 5.0;  // five seconds in the pause menu
  paso_berserker(*juego, {});
  EXPECT_NEAR(std::hypot(juego->conejo->x - x0, juego->conejo->y - y0), 600 * DT_MAXIMO_CAZA, 1e-9);
  EXPECT_EQ(juego->dt, 5.0);  // the rest of the frame keeps its time
}

TEST_F(Jugada, SinRatasLaCazaAcabaAlFotogramaSiguiente) {
  jugando(5);
  poner_recogedor(juego->zanahoria_pos->x, juego->zanahoria_pos->y);
  fotograma(*juego, entrada);
  ASSERT_EQ(juego->estado, Estado::BERSERKER);
  fotograma(*juego, entrada);
  EXPECT_EQ(juego->estado, Estado::LIMPIANDO);
  EXPECT_FALSE(juego->silbido_activo);
  EXPECT_FALSE(juego->recogedor->silbando);  // the collector's update came after
}

// ---- rat contact ----

TEST_F(Jugada, ContactoAMenosDe20YSinProteccion) {
  const struct {
    double distancia;
    int invulnerable;
    bool muere;
  } casos[] = {{20.0, 0, false}, {19.99, 0, true}, {0.0, 1, false}, {5.0, 60, false}, {0.0, 0, true}};
  for (const auto& k : casos) {
    jugando(1);
    const int muertes = llamadas.muerte;
    poner_recogedor(42 + 3 * 28, 42);
    juego->recogedor->invulnerable = k.invulnerable;
    rata_en(42 + 3 * 28, 42 + k.distancia);
    EXPECT_FALSE(pasada_ratas(*juego));
    EXPECT_EQ(llamadas.muerte - muertes, k.muere ? 1 : 0) << k.distancia << " " << k.invulnerable;
    EXPECT_EQ(juego->ratas.empty(), k.muere);
    if (k.muere) {
      EXPECT_EQ(juego->recogedor->vidas, 2);
      EXPECT_EQ(juego->recogedor->x, 42.0);
      EXPECT_EQ(juego->recogedor->invulnerable, 60);
    }
  }
}

TEST_F(Jugada, UnaMuertePorFotogramaYCadaRataSeMueveUnaVez) {
  jugando(1);
  poner_recogedor(42 + 3 * 28, 42);
  Rata& a = rata_en(42 + 3 * 28, 42);  // kills
  Rata& b = rata_en(42 + 5, 42);       // right by the collector's start
  Rata& c = rata_en(42 + 8 * 28, 42);
  b.vel = c.vel = 1.0;
  const double cx = c.x;
  EXPECT_FALSE(pasada_ratas(*juego));
  EXPECT_EQ(llamadas.muerte, 1);  // rat a; b then finds the collector back at its start, protected
  ASSERT_EQ(juego->ratas.size(), 2u);
  EXPECT_EQ(juego->ratas[0].get(), &b);
  EXPECT_LT(c.x, cx);  // moved once, toward the collector's new place
  EXPECT_GT(c.x, cx - 1.01);
  (void)a;
}

TEST_F(Jugada, MuerteEnElFotogramaDeLaUltimaCagada) {
  for (int vidas : {2, 1}) {
    jugando(2);
    Recogedor& r = *juego->recogedor;
    r.vidas = vidas;
    poner_recogedor(42 + 3 * 28, 42);
    juego->cagadas = {{1, 4}};
    rata_en(42 + 3 * 28, 52);
    const int resumenes = llamadas.resumen, titulos = llamadas.titulo;
    fotograma(*juego, entrada);
    EXPECT_EQ(llamadas.muerte, 3 - vidas);
    if (vidas == 2) {  // a life left: the level still ends, after the death
      EXPECT_EQ(llamadas.resumen - resumenes, 1);
      EXPECT_EQ(juego->nivel, 3);
      EXPECT_EQ(juego->recogedor->vidas, 1);
      EXPECT_EQ(juego->recogedor->score, 10);
    } else {  // the last life: the game-over flow, and no level end
      EXPECT_EQ(llamadas.resumen, resumenes);
      EXPECT_EQ(llamadas.titulo - titulos, 1);
      EXPECT_EQ(juego->nivel, 1);
      EXPECT_EQ(juego->recogedor->score, 0);
    }
    EXPECT_EQ(juego->estado, Estado::SEMBRANDO);
  }
}

// ---- the whistle when a run is cut short ----

TEST_F(Jugada, UnaMuerteEnElFotogramaDeLaZanahoriaAcabaLaCaza) {
  jugando(5);
  const Punto z = *juego->zanahoria_pos;
  poner_recogedor(z.x, z.y);
  rata_en(z.x + 10, z.y);
  juego->cagadas = {{1, 1}};
  fotograma(*juego, entrada);
  EXPECT_EQ(llamadas.muerte, 1);
  EXPECT_EQ(juego->estado, Estado::LIMPIANDO);
  EXPECT_FALSE(juego->zanahoria_activa);  // eaten: no second run on this level
  EXPECT_FALSE(juego->silbido_activo);
  EXPECT_EQ(juego->conejo->modo, ModoConejo::siembra);
  EXPECT_FALSE(juego->recogedor->silbando);
  EXPECT_FALSE(juego->recogedor->mirando_lado);
  ASSERT_FALSE(callados.empty());
  EXPECT_EQ(callados.back(), 7);
}

TEST_F(Jugada, ElFinDeNivelCortaElSilbido) {
  jugando(5);
  const Punto z = *juego->zanahoria_pos;
  poner_recogedor(z.x, z.y);
  juego->cagadas = {celda_de_punto(z.x, z.y)};  // the last dropping, under the carrot
  fotograma(*juego, entrada);
  EXPECT_EQ(llamadas.resumen, 1);
  EXPECT_EQ(juego->nivel, 6);
  EXPECT_EQ(juego->estado, Estado::SEMBRANDO);
  EXPECT_FALSE(juego->silbido_activo);
  EXPECT_FALSE(juego->recogedor->silbando);
  ASSERT_FALSE(callados.empty());
  EXPECT_EQ(callados.back(), 7);
  // And the whistle thread sees the flag and ends by itself.
  juego->hilo_silbido.join();
}

// ---- level end ----

TEST_F(Jugada, NivelDiezVaDirectoAlResumen) {
  jugando(10);
  Recogedor& r = *juego->recogedor;
  r.score = 4321;
  r.vidas = 2;
  r.siguiente_vida = 50000;
  // The collector far to the right with the camera on it, and a rat of this
  // level standing off: all of it must give way to the new level.
  poner_recogedor(50 * 28 + 14, 42);
  juego->cagadas = {{20, 5}};
  rata_en(40 * 28 + 14, 20 * 28 + 14);
  fotograma(*juego, entrada);
  ASSERT_GT(juego->off_x, 0.0);
  ASSERT_EQ(juego->ratas.size(), 1u);
  juego->cagadas = {{1, 50}};  // the last dropping, under the collector
  juego->MENSAJES.emplace_back(*juego, "VIDA EXTRA", 448, 336);
  const uint32_t t0 = reloj->ahora;
  fotograma(*juego, entrada);
  EXPECT_LE(reloj->ahora - t0, 17u);  // no pause
  EXPECT_EQ(contar(juego->sonido_eructo), 0);
  EXPECT_EQ(llamadas.niveles_resumen, std::vector<int>{10});
  EXPECT_EQ(juego->nivel, 11);
  EXPECT_TRUE(juego->ES_BONUS);
  EXPECT_EQ(juego->estado, Estado::SEMBRANDO);
  EXPECT_TRUE(juego->cagadas.empty());
  EXPECT_TRUE(juego->ratas.empty());
  EXPECT_EQ(r.x, 42.0);
  EXPECT_EQ(r.y, 42.0);
  EXPECT_EQ(r.invulnerable, 60);
  EXPECT_EQ(r.score, 4331);
  EXPECT_EQ(r.vidas, 2);
  EXPECT_EQ(r.siguiente_vida, 50000);
  EXPECT_EQ(juego->MENSAJES.size(), 1u);  // a text still floating goes on
  EXPECT_EQ(juego->off_x, 0.0);           // the same frame shows the new level's start
}

// Straight from a level in the middle of play: whatever it held is gone.
TEST_F(Jugada, ElNivelSiguienteEmpiezaSinCagadasNiRatas) {
  jugando(4);
  juego->cagadas = {{1, 2}, {3, 5}, {7, 7}};
  rata_en(100, 100);
  rata_en(300, 200);
  juego->estado = Estado::LIMPIANDO;
  poner_recogedor(300, 400);
  ASSERT_EQ(juego->cagadas.size(), 3u);
  ASSERT_EQ(juego->ratas.size(), 2u);
  siguiente_nivel(*juego);
  EXPECT_EQ(juego->nivel, 5);
  EXPECT_TRUE(juego->cagadas.empty());
  EXPECT_TRUE(juego->ratas.empty());
  EXPECT_EQ(juego->estado, Estado::SEMBRANDO);
  EXPECT_EQ(juego->recogedor->x, 42.0);
  EXPECT_EQ(juego->recogedor->y, 42.0);
  // The first frame of the new level lays its own droppings.
  fotograma(*juego, entrada);
  EXPECT_FALSE(juego->cagadas.empty());
}

// The level's music goes on under the bonus pause and the summary, stops
// when the summary is left, and the next level's starts with its sowing.
TEST_F(Jugada, LaMusicaSuenaEnElResumenYCallaAlCambiarDeNivel) {
  std::vector<int> sonando;  // at each summary
  const auto resumen = juego->pantallas.resumen;
  juego->pantallas.resumen = [&sonando, resumen](EstadoJuego& j, int n, int s, int v) {
    sonando.push_back(Mix_PlayingMusic());
    resumen(j, n, s, v);
  };
  for (int nivel : {2, 11}) {
    jugando(nivel);
    ASSERT_EQ(Mix_PlayingMusic(), 1) << "level " << nivel << ": its sowing started no music";
    sonando.clear();
    poner_recogedor(42 + 28, 42);
    juego->cagadas = {{1, 2}};
    fotograma(*juego, entrada);
    EXPECT_EQ(sonando, std::vector<int>{1}) << "level " << nivel << ": the summary was silent";
    EXPECT_EQ(juego->nivel, nivel + 1);
    EXPECT_EQ(Mix_PlayingMusic(), 0) << "level " << nivel;
    fotograma(*juego, entrada);  // the new level's first sowing frame
    EXPECT_EQ(Mix_PlayingMusic(), 1) << "level " << nivel + 1;
    EXPECT_TRUE(juego->musica) << "level " << nivel + 1;
  }
}

// Records the shake left at every wait of the loops.
class RelojEspia final : public Reloj {
 public:
  explicit RelojEspia(EstadoJuego& j) : juego(j) {}
  uint32_t ticks() override { return ahora; }
  void esperar(uint32_t ms) override {
    temblor.push_back(juego.TEMBLOR_FRAMES);
    if (al_esperar) al_esperar();
    ahora += ms + lento;
    if (salir_en_pausa && juego.TEMBLOR_FRAMES > 0) {
      SDL_Event e{};
      e.type = SDL_QUIT;
      SDL_PushEvent(&e);
    }
  }
  EstadoJuego& juego;
  uint32_t ahora = 5000;
  uint32_t lento = 0;  // ms each wait oversleeps, as on a busy machine
  std::vector<int> temblor;
  bool salir_en_pausa = false;
  std::function<void()> al_esperar;  // run first at every wait
};

TEST_F(Jugada, PausaBonusDeDosSegundosConSesentaPasadasTemblando) {
  jugando(11);
  auto espia = std::make_unique<RelojEspia>(*juego);
  RelojEspia& e = *espia;
  juego->reloj = std::move(espia);
  juego->clock = RelojFotogramas{};  // no lead: one wait a pass, after it was shown
  juego->clock.reiniciar(*juego->reloj);
  poner_recogedor(42 + 28, 42);
  juego->cagadas = {{1, 2}};
  juego->MENSAJES.emplace_back(*juego, "VIDA EXTRA", 448, 336);
  const uint32_t t0 = e.ahora;
  fotograma(*juego, entrada);
  EXPECT_EQ(contar(juego->sonido_eructo), 1);
  EXPECT_EQ(llamadas.niveles_resumen, std::vector<int>{11});
  EXPECT_EQ(juego->nivel, 12);
  EXPECT_GE(e.ahora - t0, 2000u);
  // The frame's own wait, then one per pass: two less per shaken pass.
  ASSERT_GE(e.temblor.size(), 2u);
  std::vector<int> pasadas(e.temblor.begin() + 1, e.temblor.end());
  EXPECT_GE(pasadas.size(), 119u);
  EXPECT_LE(pasadas.size(), 121u);
  for (size_t i = 0; i < pasadas.size(); ++i)
    EXPECT_EQ(pasadas[i], i < 60 ? 118 - 2 * int(i) : 0) << "pass " << i;
  EXPECT_EQ(juego->TEMBLOR_FRAMES, 0);
  EXPECT_TRUE(juego->MENSAJES.empty());  // the burp and the rest are gone
}

// On a machine too slow for the shake to run out within the two seconds,
// the next level still starts still.
TEST_F(Jugada, UnaPausaBonusLentaNoDejaTemblorAlNivelSiguiente) {
  jugando(11);
  auto espia = std::make_unique<RelojEspia>(*juego);
  RelojEspia& e = *espia;
  e.lento = 250;
  juego->reloj = std::move(espia);
  juego->clock = RelojFotogramas{};  // no lead: one wait a pass, after it was shown
  juego->clock.reiniciar(*juego->reloj);
  pausa_bonus(*juego);
  ASSERT_GE(e.temblor.size(), 2u);
  EXPECT_LE(e.temblor.size(), 9u);
  ASSERT_GT(e.temblor.back(), 0) << "the shake ran out by itself: this case shows nothing";
  EXPECT_EQ(juego->TEMBLOR_FRAMES, 0);
  EXPECT_TRUE(juego->MENSAJES.empty());
}

// On play's clock each pass is shown on its deadline, the first on that of
// the frame that cleared the level, and stays up until the next.
TEST_F(Jugada, LaPausaBonusMuestraCadaPasadaEnSuPlazo) {
  ASSERT_STREQ(SDL_GetCurrentVideoDriver(), "dummy") << "the frames shown are counted by the dummy driver";
  jugando(11);
  const uint64_t inicio = 9000 * prueba::RelojFino::UN_MS + 5;
  prueba::RelojFino& r = prueba::poner_reloj_fino(*juego, inicio);
  reloj = nullptr;
  const uint64_t intervalo = prueba::INTERVALO_60, adelanto = prueba::ADELANTO_SUELO;
  juego->clock.tick(r, 60);  // the frame that cleared the level, a lead before its deadline
  prueba::MomentosPresentados momentos(r);
  r.al_esperar = [&] {
    momentos.anotar();
    if (momentos.presentados().cuantos() == 3) r.ahora += 2000 * prueba::RelojFino::UN_MS;  // three are enough
  };
  pausa_bonus(*juego);
  std::vector<uint64_t> plazos;
  for (uint64_t k = 1; k <= 3; ++k) plazos.push_back(inicio + k * intervalo);
  EXPECT_EQ(momentos.momentos(), plazos);
  EXPECT_EQ(r.plazos.back(), inicio + 4 * intervalo - adelanto)
      << "the last pass was not followed by a tick to the next frame";
}

TEST_F(Jugada, LaPausaBonusMuestraElEructo) {
  jugando(11);
  dibujar_vista(*juego);
  auto antes = dib::copy(juego->surface_game.get());
  pausa_bonus(*juego);
  // Yellow letters over the middle of the view, below row 336.
  int amarillos = 0;
  for (int y = 336; y < 380; ++y)
    for (int x = 300; x < 600; ++x) {
      const Color p = dib::get_pixel(juego->surface_game.get(), x, y);
      if (p.r > 200 && p.g > 200 && p.b < 80 && !(p == dib::get_pixel(antes.get(), x, y))) ++amarillos;
    }
  EXPECT_GT(amarillos, 100);
}

TEST_F(Jugada, SalirDuranteLaPausaBonus) {
  jugando(11);
  auto espia = std::make_unique<RelojEspia>(*juego);
  espia->salir_en_pausa = true;
  juego->reloj = std::move(espia);
  try {
    pausa_bonus(*juego);
    FAIL() << "the quit request did not end the program";
  } catch (const Salida& s) {
    EXPECT_EQ(s.codigo, 0);
  }
}

// ---- a lost game ----

TEST_F(Jugada, UnaPartidaPerdidaYLaTablaDeRecords) {
  ASSERT_STREQ(SDL_GetCurrentVideoDriver(), "dummy")
      << "the frames shown are read back from the dummy driver";
  const struct {
    int entradas;  // in the table, the last with 500 points
    int score;
    bool pide;
  } casos[] = {{10, 500, false}, {10, 501, true}, {3, 0, true}, {9, 0, true}};
  for (const auto& k : casos) {
    jugando(3);
    juego->MODO_RECORD = "DIFICIL";
    juego->HIGHSCORES.clear();
    for (int i = 0; i < k.entradas; ++i)
      juego->HIGHSCORES.push_back({"ZZZ", 500 + 50 * (k.entradas - 1 - i), 1, "NORMAL"});
    dib::fill(pantalla_actual(*juego), {9, 9, 9});
    juego->recogedor->score = k.score;
    const int iniciales = llamadas.iniciales, titulos = llamadas.titulo;
    std::vector<SuperficiePtr> vistos;  // what was shown when the initials were asked for
    const auto pedir = juego->pantallas.iniciales;
    {
      FotogramasPresentados presentados;
      juego->pantallas.iniciales = [&vistos, &presentados, pedir](EstadoJuego& j, bool es_record) {
        vistos = presentados.leer();
        return pedir(j, es_record);
      };
      EXPECT_TRUE(gestionar_resultado(*juego, "menu"));
      juego->pantallas.iniciales = pedir;
    }
    EXPECT_EQ(llamadas.iniciales - iniciales, k.pide ? 1 : 0) << k.entradas << " " << k.score;
    EXPECT_EQ(llamadas.titulo - titulos, 1);
    EXPECT_EQ(juego->estado, Estado::SEMBRANDO);
    EXPECT_EQ(juego->nivel, 1);  // the new game
    EXPECT_EQ(juego->HIGHSCORES.size(), size_t(std::min(10, k.entradas + (k.pide ? 1 : 0))));
    const bool anotada =
        std::any_of(juego->HIGHSCORES.begin(), juego->HIGHSCORES.end(), [&](const EntradaRecord& e) {
          return e == EntradaRecord{"ABC", k.score, 3, "DIFICIL"};  // the level where it was lost
        });
    EXPECT_EQ(anotada, k.pide);
    if (k.pide) {
      // A black frame was shown before the initials.
      ASSERT_FALSE(vistos.empty()) << "nothing was presented before the initials";
      EXPECT_EQ(distintos_de(vistos.back().get(), {0, 0, 0}), 0) << "the last frame shown is not black";
    } else {
      EXPECT_EQ(dib::get_pixel(juego->screen, 5, 5), (Color{9, 9, 9}));  // the display left alone
    }
  }
  EXPECT_FALSE(gestionar_resultado(*juego, "continuar"));
  EXPECT_EQ(llamadas.titulo, 4);
}

// ---- the reset ----

TEST_F(Jugada, ElResetVaciaLaPartidaYDejaLoDemas) {
  jugando(5);
  EstadoJuego& j = *juego;
  rata_en(100, 100);
  j.NOTAS.emplace_back(j.azar, 1, 1);
  j.MENSAJES.emplace_back(j, "¡PUM!", 1, 1);
  j.silbido_activo = true;
  j.off_x = 12.5;
  j.off_y = 3;
  j.TEMBLOR_FRAMES = 9;
  j.HIGHSCORES.push_back({"ABC", 10, 1, "NORMAL"});
  j.ratas_iniciales = 5;
  j.modo_extremo = 2;
  j.jx = 0.5;
  j.dt = 0.02;
  j.t_parpadeo = 7;
  j.estado = Estado::BERSERKER;
  const size_t acc = j.acc.size();
  reset_estado_global_brumelio(j);
  EXPECT_EQ(j.recogedor, nullptr);
  EXPECT_EQ(j.conejo, nullptr);
  EXPECT_FALSE(j.camino_total);
  EXPECT_TRUE(j.MAPA.empty());
  EXPECT_TRUE(j.ratas.empty());
  EXPECT_TRUE(j.cagadas.empty());
  EXPECT_TRUE(j.NOTAS.empty());
  EXPECT_TRUE(j.MENSAJES.empty());
  EXPECT_FALSE(j.zanahoria_activa);
  EXPECT_FALSE(j.zanahoria_pos);
  EXPECT_FALSE(j.silbido_activo);
  EXPECT_EQ(j.off_x, 0.0);
  EXPECT_EQ(j.off_y, 0.0);
  EXPECT_EQ(j.TEMBLOR_FRAMES, 0);
  // What it leaves alone.
  EXPECT_EQ(j.nivel, 5);
  EXPECT_FALSE(j.ES_BONUS);
  EXPECT_EQ(j.estado, Estado::BERSERKER);
  EXPECT_EQ(j.acc.size(), acc);
  EXPECT_EQ(j.FILAS, 24);
  EXPECT_NE(j.surface_mapa, nullptr);
  EXPECT_EQ(j.HIGHSCORES.size(), 1u);
  EXPECT_EQ(j.ratas_iniciales, 5);
  EXPECT_EQ(j.modo_extremo, 2);
  EXPECT_EQ(j.jx, 0.5);
  EXPECT_EQ(j.dt, 0.02);
  EXPECT_EQ(j.t_parpadeo, 7);
  EXPECT_TRUE(callados.empty());  // the whistle thread stops channel 7 itself
}

TEST_F(Jugada, UnaPartidaNuevaEmpiezaEnElNivelUno) {
  jugando(22);
  juego->ratas_iniciales = 3;
  juego->HIGHSCORES.push_back({"ABC", 10, 1, "NORMAL"});
  reset_estado_global_brumelio(*juego);
  // Left over whatever the reset did: the new game clears them itself.
  juego->cagadas = {{1, 1}, {5, 5}};
  rata_en(100, 100);
  ASSERT_EQ(juego->ratas.size(), 1u);
  EXPECT_EQ(iniciar_partida(*juego), "SEMBRANDO");
  EXPECT_EQ(juego->nivel, 1);
  EXPECT_FALSE(juego->ES_BONUS);
  EXPECT_TRUE(juego->cagadas.empty());
  EXPECT_TRUE(juego->ratas.empty());
  EXPECT_EQ(juego->COLS, 40);
  ASSERT_TRUE(juego->camino_total);
  EXPECT_EQ(juego->camino_total->size(), juego->acc.size());
  const Recogedor& r = *juego->recogedor;
  EXPECT_EQ(r.x, 42.0);
  EXPECT_EQ(r.invulnerable, 60);
  EXPECT_EQ(r.vidas, 3);
  EXPECT_EQ(r.score, 0);
  EXPECT_EQ(r.siguiente_vida, 20000);
  EXPECT_FALSE(r.silbando);
  EXPECT_EQ(juego->conejo->modo, ModoConejo::siembra);
  EXPECT_EQ(juego->ratas_iniciales, 3);
  EXPECT_EQ(juego->HIGHSCORES.size(), 1u);
}

}  // namespace
}  // namespace brumelio
