// The main loop: frame time, events, the controller, the notes, the pause.

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "comun/pixeles_prueba.hpp"
#include "comun/presentados.hpp"
#include "comun/reloj_fino.hpp"
#include "draw/dibujo.hpp"
#include "game/bucle.hpp"
#include "game/entrada.hpp"
#include "partida_prueba.hpp"
#include "screens/muerte.hpp"

namespace brumelio {
namespace {

using prueba::ConJuego;
using prueba::Salida;

// ---- the controller ----

TEST(DireccionMando, ElHatGanaYElStickTieneZonaMuerta) {
  const struct {
    LecturaMando m;
    double jx, jy;
  } casos[] = {
      {{0, 0, 0.0, 0.0}, 0, 0},           {{0, 0, 0.2, -0.2}, 0, 0},       // exactly 0.2 counts as centred
      {{0, 0, 0.21, -0.21}, 0.21, -0.21}, {{0, 0, -0.5, 1.0}, -0.5, 1.0},  // hat centred: the stick
      {{1, 0, -0.5, 0.7}, 1, 0.7},  // hat right beats the stick on x only
      {{0, 1, 0.9, 0.9}, 0.9, -1},  // hat up: jy -1 (the collector goes up)
      {{0, -1, 0.0, -0.9}, 0, 1},   // hat down
      {{-1, -1, 0.3, 0.3}, -1, 1},
  };
  for (const auto& k : casos) {
    const Direccion2 d = direccion_mando(k.m);
    EXPECT_EQ(d.jx, k.jx) << k.m.hat_x << " " << k.m.eje_x;
    EXPECT_EQ(d.jy, k.jy) << k.m.hat_y << " " << k.m.eje_y;
  }
}

// Virtual controllers on the media layer: what the real input reads of one.
class MandoVirtual : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_EQ(SDL_Init(SDL_INIT_JOYSTICK), 0) << SDL_GetError(); }
  void TearDown() override { SDL_Quit(); }
  // A controller with `ejes` axes and `hats` hats, opened.
  SDL_Joystick* conectar(int ejes, int hats) {
    const int i = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, ejes, 10, hats);
    EXPECT_GE(i, 0) << SDL_GetError();
    SDL_Joystick* j = SDL_JoystickOpen(i);
    EXPECT_NE(j, nullptr) << SDL_GetError();
    return j;
  }
};

TEST_F(MandoVirtual, SinHatOSinEjesCuentaComoCentrado) {
  SDL_Joystick* sin_hat = conectar(2, 0);
  SDL_JoystickSetVirtualAxis(sin_hat, 0, -16384);
  SDL_JoystickSetVirtualAxis(sin_hat, 1, 32767);
  SDL_JoystickUpdate();
  LecturaMando m = leer_mando(sin_hat);
  EXPECT_EQ(m.hat_x, 0);
  EXPECT_EQ(m.hat_y, 0);
  EXPECT_NEAR(m.eje_x, -0.5, 1e-4);
  EXPECT_EQ(m.eje_y, 1.0);
  Direccion2 d = direccion_mando(m);
  EXPECT_NEAR(d.jx, -0.5, 1e-4);
  EXPECT_EQ(d.jy, 1.0);

  SDL_Joystick* sin_ejes = conectar(0, 1);
  SDL_JoystickSetVirtualHat(sin_ejes, 0, SDL_HAT_LEFTUP);
  SDL_JoystickUpdate();
  m = leer_mando(sin_ejes);
  d = direccion_mando(m);
  EXPECT_EQ(d.jx, -1);
  EXPECT_EQ(d.jy, -1);
  EXPECT_EQ(m.eje_x, 0.0);
  EXPECT_EQ(m.eje_y, 0.0);

  SDL_Joystick* un_eje = conectar(1, 0);
  SDL_JoystickSetVirtualAxis(un_eje, 0, 32767);
  SDL_JoystickUpdate();
  m = leer_mando(un_eje);
  EXPECT_EQ(m.eje_x, 1.0);
  EXPECT_EQ(m.eje_y, 0.0);

  EXPECT_EQ(leer_mando(nullptr).eje_x, 0.0);
  for (SDL_Joystick* j : {sin_hat, sin_ejes, un_eje}) SDL_JoystickClose(j);
}

// ---- events ----

SDL_Event tecla(SDL_Keycode k, bool repite = false) {
  SDL_Event e{};
  e.type = SDL_KEYDOWN;
  e.key.keysym.sym = k;
  e.key.repeat = repite;
  return e;
}
SDL_Event boton(int b) {
  SDL_Event e{};
  e.type = SDL_JOYBUTTONDOWN;
  e.jbutton.button = Uint8(b);
  return e;
}
SDL_Event salir() {
  SDL_Event e{};
  e.type = SDL_QUIT;
  return e;
}

using Bucle = ConJuego;

TEST_F(Bucle, BotonesDePausaSeisANueve) {
  nueva_partida();
  for (int b = 0; b < 16; ++b) {
    const int antes = llamadas.pausa;
    manejar_evento(*juego, boton(b));
    EXPECT_EQ(llamadas.pausa - antes, b >= 6 && b <= 9 ? 1 : 0) << "button " << b;
  }
  manejar_evento(*juego, tecla(SDLK_ESCAPE));
  EXPECT_EQ(llamadas.pausa, 5);
  manejar_evento(*juego, tecla(SDLK_ESCAPE, true));  // a held key's repeat
  manejar_evento(*juego, tecla(SDLK_p));
  EXPECT_EQ(llamadas.pausa, 5);
}

TEST_F(Bucle, HatYEjesPorEventos) {
  SDL_Event e{};
  e.type = SDL_JOYHATMOTION;
  e.jhat.value = SDL_HAT_UP;
  manejar_evento(*juego, e);
  EXPECT_EQ(juego->jx, 0);
  EXPECT_EQ(juego->jy, -1);
  e.jhat.value = SDL_HAT_CENTERED;
  manejar_evento(*juego, e);
  EXPECT_EQ(juego->jy, 0);

  SDL_Event a{};
  a.type = SDL_JOYAXISMOTION;
  const struct {
    int eje;
    Sint16 valor;
    double jx, jy;
  } casos[] = {
      {0, 6553, 0, 0},               // 0.19998: dead
      {0, 6882, 6882 / 32767.0, 0},  // 0.21
      {1, -32767, 6882 / 32767.0, -1},
      {2, 32767, 6882 / 32767.0, -1},  // other axes are ignored
      {0, -6553, 0, -1},
  };
  for (const auto& k : casos) {
    a.jaxis.axis = Uint8(k.eje);
    a.jaxis.value = k.valor;
    manejar_evento(*juego, a);
    EXPECT_EQ(juego->jx, k.jx) << k.eje << " " << k.valor;
    EXPECT_EQ(juego->jy, k.jy) << k.eje << " " << k.valor;
  }
}

TEST_F(Bucle, DosSalidasEnUnLoteLaPrimeraTermina) {
  nueva_partida();
  for (SDL_Event e : {salir(), salir(), tecla(SDLK_ESCAPE)}) ASSERT_EQ(SDL_PushEvent(&e), 1);
  try {
    manejar_eventos(*juego);
    FAIL() << "the quit request did not end the program";
  } catch (const Salida& s) {
    EXPECT_EQ(s.codigo, 0);
  }
  EXPECT_EQ(llamadas.pausa, 0);  // nothing after the first quit ran
}

TEST_F(Bucle, ElMandoAbiertoMandaSobreLosEventos) {
  nueva_partida();
  SDL_Event e{};
  e.type = SDL_JOYHATMOTION;
  e.jhat.value = SDL_HAT_LEFT;
  SDL_PushEvent(&e);
  entrada.mando_ = LecturaMando{0, 0, 0.5, 0.0};
  fotograma(*juego, entrada);
  EXPECT_EQ(juego->jx, 0.5);
  EXPECT_EQ(juego->jy, 0.0);
  // Without a controller the events alone set the direction, and it stays.
  entrada.mando_.reset();
  SDL_PushEvent(&e);
  fotograma(*juego, entrada);
  EXPECT_EQ(juego->jx, -1);
  fotograma(*juego, entrada);
  EXPECT_EQ(juego->jx, -1);
}

TEST_F(Bucle, TiempoDelFotograma) {
  nueva_partida();
  fotograma(*juego, entrada);
  const double t0 = juego->t_parpadeo;
  const uint32_t antes = reloj->ahora;
  fotograma(*juego, entrada);  // a quick frame: shown 1/60 s after the one before
  EXPECT_GE(reloj->ahora - antes, 16u);
  EXPECT_LE(reloj->ahora - antes, 17u);
  EXPECT_NEAR(juego->dt, 1.0 / 60, 0.001);
  EXPECT_DOUBLE_EQ(juego->t_parpadeo, t0 + juego->dt);
}

// A frame that opens a blocking screen does not count toward the lead: had
// it counted, its work (the screen's time, capped) would make a second
// heavy frame within the second, after one that really was heavy, and the
// lead would leave its floor. The lead is read at every wait. Each screen
// takes half a second of the test's time; the bonus pause is opened by a
// burp that takes a while to start, and then runs its two seconds on the
// shared clock. After the screen play starts afresh: the next frame starts a
// lead before its deadline, a whole interval after the late picture was
// shown, and its dt runs from the last deadline before the screen, so it
// covers the time spent there.
TEST_F(Bucle, UnaPantallaNoCuentaParaElAdelantoYSuTiempoEntraEnDt) {
  constexpr uint64_t UN_MS = prueba::RelojFino::UN_MS;
  // Heavy: past the lead's ceiling, yet short of the next frame's wake.
  constexpr uint64_t PANTALLA = 500 * UN_MS, PESADO = 14 * UN_MS;
  const uint64_t suelo = prueba::ADELANTO_SUELO, intervalo = prueba::INTERVALO_60;
  const std::string pantallas[] = {"pausa", "resumen", "muerte", "bonus"};
  for (const std::string& p : pantallas) {
    SCOPED_TRACE(p);
    prueba::RelojFino& r = prueba::poner_reloj_fino(*juego, 1000 * UN_MS + 4321);
    reloj = nullptr;
    jugando(p == "bonus" ? CADA_NIVEL_BONUS : 2);
    ASSERT_EQ(juego->ES_BONUS, p == "bonus");
    juego->pantallas.pausa = [&r](EstadoJuego&) {
      r.ahora += PANTALLA;
      return std::string("continuar");
    };
    juego->pantallas.resumen = [&r](EstadoJuego&, int, int, int) { r.ahora += PANTALLA; };
    juego->pantallas.muerte = [&r](EstadoJuego&, Recogedor& rec) {
      r.ahora += PANTALLA;
      rec.reset();
      return std::string("continuar");
    };
    // The one sound named here takes a while to start, once.
    const Mix_Chunk* lento = nullptr;
    juego->altavoz.reproducir = [&](const Sonido& s) {
      if (s.get() != lento) return;
      r.ahora += PESADO;
      lento = nullptr;
    };
    int64_t mayor = 0;
    r.al_esperar = [&] { mayor = std::max(mayor, juego->clock.adelanto()); };

    // The collector stands on the centre of cell (1, 2); a dropping there
    // is picked up in the next frame.
    const Celda aqui{1, 2}, lejos = *juego->acc.rbegin();
    poner_recogedor(aqui.c * TILE_SIZE + TILE_SIZE / 2, aqui.f * TILE_SIZE + TILE_SIZE / 2);
    fotograma(*juego, entrada);
    // Heavy work that does count: one frame alone leaves the lead alone.
    juego->cagadas = {aqui, lejos};
    lento = juego->sonido_canica.get();
    fotograma(*juego, entrada);
    ASSERT_EQ(juego->cagadas.size(), 1u);
    ASSERT_EQ(lento, nullptr) << "the pickup made no sound";

    if (p == "pausa") {
      SDL_Event e = tecla(SDLK_ESCAPE);
      SDL_PushEvent(&e);
    } else if (p == "muerte") {
      rata_en(juego->recogedor->x, juego->recogedor->y);
    } else {
      juego->cagadas = {aqui};
      if (p == "bonus") lento = juego->sonido_eructo.get();
    }
    const int nivel = juego->nivel;
    const uint32_t antes = r.ticks();
    const size_t esperas_antes = r.plazos.size();
    fotograma(*juego, entrada);
    ASSERT_EQ(juego->nivel, p == "resumen" || p == "bonus" ? nivel + 1 : nivel);
    ASSERT_GE(r.ticks() - antes, 500u) << "the screen took no time";
    ASSERT_EQ(lento, nullptr) << "the burp was not played";
    const uint64_t mostrado = r.ahora;  // the late picture: nothing moved the time after it
    // The last wait before it was a tick's, a lead before the last deadline
    // (the bonus pause's last; else this frame's, since the heavy frame
    // before it overran its own by less than the lead makes up).
    ASSERT_GT(r.plazos.size(), esperas_antes);
    const uint64_t plazo_antes = r.plazos.back() + suelo;

    const size_t esperas = r.plazos.size();
    fotograma(*juego, entrada);
    EXPECT_EQ(mayor, int64_t(suelo)) << "the screen's frame counted toward the lead: it reached "
                                      << double(mayor) / UN_MS << " ms";
    ASSERT_EQ(r.plazos.size(), esperas + 2);
    EXPECT_EQ(r.plazos[esperas], mostrado + intervalo - suelo) << "the first frame after did not start a lead early";
    EXPECT_EQ(r.plazos[esperas + 1], mostrado + intervalo) << "the late picture was not up for a whole frame";
    const uint32_t dt_ms = uint32_t((mostrado + intervalo) >> 32) - uint32_t(plazo_antes >> 32);
    EXPECT_GE(dt_ms, 500u);
    EXPECT_EQ(juego->dt, dt_ms / 1000.0);
    r.al_esperar = nullptr;
  }
}

// The death sequence ticks the shared clock: with a life left, the frame
// after it measures one frame's time, not the sequence's two seconds.
TEST_F(Bucle, TrasUnaMuerteConVidasDtEsUnFotograma) {
  jugando(2);
  juego->pantallas.muerte = animacion_electrocutado;
  ASSERT_GT(juego->recogedor->vidas, 1);
  fotograma(*juego, entrada);
  rata_en(juego->recogedor->x, juego->recogedor->y);
  const uint32_t antes = reloj->ahora;
  fotograma(*juego, entrada);
  ASSERT_GE(reloj->ahora - antes, 2000u) << "the death sequence did not run";
  fotograma(*juego, entrada);
  EXPECT_NEAR(juego->dt, 1.0 / 60, 0.001);
}

// Each frame starts a lead before its deadline, reads its input then, and
// shows its own picture on that deadline, before the next frame begins: the
// keys a frame reads move the picture shown a lead later, not a frame later.
// The picture is already composed when the wait for the deadline begins,
// so how long composing takes never moves the moment it is shown.
TEST_F(Bucle, CadaFotogramaSeMuestraEnSuPlazo) {
  ASSERT_STREQ(SDL_GetCurrentVideoDriver(), "dummy") << "the frames shown are read back from the dummy driver";
  nueva_partida();
  const uint64_t inicio = 1000 * prueba::RelojFino::UN_MS + 4321;
  prueba::RelojFino& r = prueba::poner_reloj_fino(*juego, inicio);
  reloj = nullptr;
  const uint64_t intervalo = prueba::INTERVALO_60, adelanto = prueba::ADELANTO_SUELO;
  prueba::MomentosPresentados momentos(r);
  std::vector<SuperficiePtr> al_plazo;  // what the display held as each deadline's wait began
  r.al_esperar = [&] {
    momentos.anotar();
    if (r.plazos.size() % 2 == 1) {
      al_plazo.emplace_back(SDL_ConvertSurfaceFormat(juego->screen, SDL_PIXELFORMAT_ARGB8888, 0));
      ASSERT_TRUE(al_plazo.back()) << SDL_GetError();
    }
  };
  std::vector<SuperficiePtr> compuestos;  // what each frame left on the display
  for (int i = 0; i < 3; ++i) {
    fotograma(*juego, entrada);
    compuestos.emplace_back(SDL_ConvertSurfaceFormat(juego->screen, SDL_PIXELFORMAT_ARGB8888, 0));
    ASSERT_TRUE(compuestos.back()) << SDL_GetError();
  }
  ASSERT_FALSE(prueba::iguales(compuestos[0].get(), compuestos[1].get())) << "the rabbit stood still";
  // Two waits a frame: the tick's, to a lead before the deadline; then the
  // deadline's own.
  std::vector<uint64_t> plazos;
  for (uint64_t k = 1; k <= 3; ++k) {
    plazos.push_back(inicio + k * intervalo - adelanto);
    plazos.push_back(inicio + k * intervalo);
  }
  EXPECT_EQ(r.plazos, plazos);
  const std::vector<uint64_t>& m = momentos.momentos();
  const std::vector<SuperficiePtr> vistos = momentos.presentados().leer();
  ASSERT_EQ(m.size(), 3u);
  ASSERT_EQ(vistos.size(), 3u);
  ASSERT_EQ(al_plazo.size(), 3u);
  for (size_t i = 0; i < vistos.size(); ++i) {
    EXPECT_EQ(m[i], inicio + (i + 1) * intervalo) << "frame " << i + 1 << " not shown on its deadline";
    EXPECT_TRUE(prueba::iguales(vistos[i].get(), compuestos[i].get())) << "frame " << i + 1 << " showed another picture";
    EXPECT_TRUE(prueba::iguales(al_plazo[i].get(), compuestos[i].get()))
        << "frame " << i + 1 << " was composed after its deadline's wait";
  }
}

TEST_F(Bucle, PausaContinuarSigueSembrandoEnElMismoFotograma) {
  nueva_partida();
  fotograma(*juego, entrada);
  const size_t idx = juego->conejo->idx;
  const double x = juego->conejo->x, y = juego->conejo->y;
  SDL_Event e = tecla(SDLK_ESCAPE);
  SDL_PushEvent(&e);
  fotograma(*juego, entrada);
  EXPECT_EQ(llamadas.pausa, 1);
  EXPECT_EQ(juego->estado, Estado::SEMBRANDO);
  // The rabbit took its step of this frame after the pause.
  EXPECT_TRUE(juego->conejo->idx > idx || juego->conejo->x != x || juego->conejo->y != y);
}

TEST_F(Bucle, PausaMenuVuelveAlTituloYEmpiezaOtraPartida) {
  ir_a_nivel(4);
  ASSERT_TRUE(sembrar());
  juego->recogedor->score = 1230;
  juego->NOTAS.emplace_back(juego->azar, 100, 100);
  juego->MENSAJES.emplace_back(*juego, "VIDA EXTRA", 448, 336);
  juego->HIGHSCORES.push_back({"XYZ", 900, 3, "NORMAL"});
  llamadas.respuesta_pausa = "menu";
  SDL_Event e = tecla(SDLK_ESCAPE);
  SDL_PushEvent(&e);
  fotograma(*juego, entrada);
  EXPECT_EQ(llamadas.titulo, 1);
  EXPECT_EQ(llamadas.iniciales, 0);  // the pause's road skips the top ten
  ASSERT_EQ(juego->HIGHSCORES.size(), 1u);
  // The same frame went on with the new game's first sowing frame.
  EXPECT_EQ(juego->estado, Estado::SEMBRANDO);
  EXPECT_EQ(juego->nivel, 1);
  EXPECT_FALSE(juego->cagadas.empty());
  EXPECT_EQ(juego->recogedor->score, 0);
  EXPECT_EQ(juego->recogedor->x, 42.0);
  EXPECT_TRUE(juego->ratas.empty());
  EXPECT_TRUE(juego->NOTAS.empty());
  EXPECT_TRUE(juego->MENSAJES.empty());
  EXPECT_EQ(juego->off_x, 0.0);
}

// ---- notes ----

TEST_F(Bucle, UnaNotaSeVaEnSuActualizacion85) {
  juego->NOTAS.emplace_back(juego->azar, 100, 100);
  for (int i = 1; i <= 84; ++i) {
    mover_notas(*juego);
    ASSERT_EQ(juego->NOTAS.size(), 1u) << i;
  }
  EXPECT_EQ(juego->NOTAS.front().alpha, 3);
  juego->NOTAS.emplace_back(juego->azar, 50, 50);  // a younger one stays
  mover_notas(*juego);
  ASSERT_EQ(juego->NOTAS.size(), 1u);
  EXPECT_EQ(juego->NOTAS.front().t, 1);
}

}  // namespace
}  // namespace brumelio
