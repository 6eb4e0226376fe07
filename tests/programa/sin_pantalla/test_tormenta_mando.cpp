// An input storm on the real game in this process, with a controller, in the
// sanitizer pass: a virtual joystick (two axes, fifteen buttons, a hat) is
// plugged in before the start-up, which opens it as the first controller.
// For one minute (ten with BRUMELIO_TORMENTA_SEGUNDOS=600) every wait of
// every screen may bring a random key press (Escape aside, which would end
// the run on the title), a key repeat, a mouse button, a controller button, a
// hat position or a stick value, the exact thresholds included; in play the
// collector now and then clears its level at once or meets a rat head-on,
// so level summaries, deaths, game-over screens and the initials entry come
// too. Then the Escape rounds must lead the game out with status 0.

#include <SDL.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <iostream>
#include <random>
#include <thread>

#include "actors/rata.hpp"
#include "actors/recogedor.hpp"
#include "base/reloj.hpp"
#include "game/bucle.hpp"
#include "game/entrada.hpp"
#include "programa/sin_pantalla/juego_real.hpp"
#include "title/intro.hpp"

namespace programa {
namespace {

using namespace brumelio;
using Pared = std::chrono::steady_clock;

// Seconds of storm: BRUMELIO_TORMENTA_SEGUNDOS, or one minute; 0 when the
// storm is left to the sanitizer pass (an optimised build runs the storm
// under X instead, unless asked for a storm by that variable).
int segundos_de_tormenta() {
  const char* s = std::getenv("BRUMELIO_TORMENTA_SEGUNDOS");
  const int v = s ? std::atoi(s) : 0;
  if (v > 0) return v;
#if defined(__SANITIZE_ADDRESS__)
  return 60;
#else
  return 0;
#endif
}

void empujar_tecla(SDL_Keycode k, bool repeticion = false) {
  SDL_Event e{};
  e.type = SDL_KEYDOWN;
  e.key.state = SDL_PRESSED;
  e.key.repeat = repeticion ? 1 : 0;
  e.key.keysym.sym = k;
  e.key.keysym.scancode = SDL_GetScancodeFromKey(k);
  SDL_PushEvent(&e);
  e.type = SDL_KEYUP;
  e.key.state = SDL_RELEASED;
  e.key.repeat = 0;
  SDL_PushEvent(&e);
}

// The media layer's real time, and the storm: every read of the clock that
// comes a little while after the last action makes one more, on the game's
// own thread. After the storm, the Escape rounds, one key a third of a second.
class RelojTormenta final : public Reloj {
 public:
  RelojTormenta(Pared::time_point fin, unsigned semilla) : fin_(fin), azar_(semilla) {}

  uint32_t ticks() override {
    actuar();
    return real_.ticks();
  }
  void esperar(uint32_t ms) override { real_.esperar(ms); }

  SDL_Joystick* mando = nullptr;     // the virtual controller, once opened
  Pared::time_point ultimo_juego{};  // when a frame of play last read the input
  std::atomic<int64_t> ultimo_ms{0};
  long acciones = 0, escapes = 0;

 private:
  int entre(int a, int b) { return std::uniform_int_distribution<int>(a, b)(azar_); }

  void actuar() {
    const auto ahora = Pared::now();
    ultimo_ms = std::chrono::duration_cast<std::chrono::milliseconds>(ahora.time_since_epoch()).count();
    if (ahora < proxima_) return;
    if (ahora >= fin_) {
      // The Escape rounds: Escape, Escape, Down, Return.
      static constexpr SDL_Keycode ronda[] = {SDLK_ESCAPE, SDLK_ESCAPE, SDLK_DOWN, SDLK_RETURN};
      empujar_tecla(ronda[escapes++ % 4]);
      soltar_mando();
      proxima_ = ahora + std::chrono::milliseconds(300);
      return;
    }
    proxima_ = ahora + std::chrono::milliseconds(entre(2, 30));
    ++acciones;
    static constexpr SDL_Keycode teclas[] = {
        SDLK_UP,    SDLK_DOWN,     SDLK_LEFT, SDLK_RIGHT,     SDLK_w, SDLK_s, SDLK_a, SDLK_d, SDLK_RETURN,
        SDLK_SPACE, SDLK_KP_ENTER, SDLK_TAB,  SDLK_BACKSPACE, SDLK_x, SDLK_q, SDLK_1, SDLK_F1};
    const int a = entre(0, 99);
    if (a < 30) {
      empujar_tecla(teclas[entre(0, int(std::size(teclas)) - 1)], entre(0, 9) == 0);
    } else if (a < 35) {
      SDL_Event e{};
      e.type = SDL_MOUSEBUTTONDOWN;
      e.button.button = Uint8(entre(1, 5));
      e.button.state = SDL_PRESSED;
      SDL_PushEvent(&e);
      e.type = SDL_MOUSEBUTTONUP;
      e.button.state = SDL_RELEASED;
      SDL_PushEvent(&e);
    } else if (mando && a < 70) {
      // A button pressed, or every pressed one released. In play the pause
      // buttons (6 to 9) come rarely, so that play lasts long enough for
      // deaths and cleared levels.
      if (std::find(std::begin(botones_), std::end(botones_), true) != std::end(botones_)) {
        soltar_mando();
      } else {
        int b = entre(0, 14);
        const bool en_juego = ahora - ultimo_juego < std::chrono::milliseconds(100);
        if (en_juego && b >= 6 && b <= 9 && entre(0, 19) != 0) b = entre(10, 14);
        SDL_JoystickSetVirtualButton(mando, b, SDL_PRESSED);
        botones_[b] = true;
      }
    } else if (mando && a < 85) {
      static constexpr Uint8 hats[] = {SDL_HAT_CENTERED, SDL_HAT_UP,     SDL_HAT_DOWN,     SDL_HAT_LEFT,
                                       SDL_HAT_RIGHT,    SDL_HAT_LEFTUP, SDL_HAT_RIGHTDOWN};
      SDL_JoystickSetVirtualHat(mando, 0, hats[entre(0, int(std::size(hats)) - 1)]);
    } else if (mando) {
      static constexpr Sint16 bordes[] = {-32768, -16385, -16384, -16383, -6554, -6553, 0,
                                          6553,   6554,   16383,  16384,  16385, 32767};
      const Sint16 v =
          entre(0, 1) ? bordes[entre(0, int(std::size(bordes)) - 1)] : Sint16(entre(-32768, 32767));
      SDL_JoystickSetVirtualAxis(mando, entre(0, 1), v);
    }
  }

  void soltar_mando() {
    if (!mando) return;
    for (int b = 0; b < 15; ++b)
      if (botones_[b]) SDL_JoystickSetVirtualButton(mando, b, SDL_RELEASED);
    std::fill(std::begin(botones_), std::end(botones_), false);
    SDL_JoystickSetVirtualHat(mando, 0, SDL_HAT_CENTERED);
    SDL_JoystickSetVirtualAxis(mando, 0, 0);
    SDL_JoystickSetVirtualAxis(mando, 1, 0);
  }

  RelojSDL real_;
  Pared::time_point fin_, proxima_{};
  std::mt19937 azar_;
  bool botones_[15] = {};
};

// The real input (SDL's keyboard, the controller) with arrows held at random,
// changed every few frames.
class Errante final : public Entrada {
 public:
  Errante(EstadoJuego& j, RelojTormenta& r, unsigned semilla) : real_(j), reloj_(r), azar_(semilla) {}
  Teclas teclas() override {
    if (--quedan_ <= 0) {
      quedan_ = std::uniform_int_distribution<int>(3, 40)(azar_);
      const int d = std::uniform_int_distribution<int>(0, 8)(azar_);
      actual_ = {d == 0 || d == 4, d == 1 || d == 5, d == 2 || d == 4, d == 3 || d == 5};
    }
    return actual_;
  }
  std::optional<LecturaMando> mando() override {
    reloj_.ultimo_juego = Pared::now();  // every frame of play asks
    return real_.mando();
  }

 private:
  EntradaSDL real_;
  RelojTormenta& reloj_;
  std::mt19937 azar_;
  int quedan_ = 0;
  Teclas actual_;
};

TEST(TormentaConMando, CadaPantallaAguantaYLuegoSaleConEscape) {
  const int segundos = segundos_de_tormenta();
  if (segundos == 0)
    GTEST_SKIP() << "SKIPPED: this storm runs in the sanitizer pass (or with BRUMELIO_TORMENTA_SEGUNDOS)";
  const unsigned semilla = std::random_device{}();
  RecordProperty("semilla", std::to_string(semilla));
  std::mt19937 azar(semilla);

  setenv("SDL_VIDEODRIVER", "dummy", 1);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  // The dummy display never has the keyboard focus, without which SDL drops
  // controller presses.
  SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
  ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_JOYSTICK), 0) << SDL_GetError();
  ASSERT_GE(SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, 2, 15, 1), 0) << SDL_GetError();

  auto reloj = std::make_unique<RelojTormenta>(Pared::now() + std::chrono::seconds(segundos), semilla);
  RelojTormenta* r = reloj.get();
  auto juego = abrir_juego_real(std::move(reloj), semilla);
  EstadoJuego& j = *juego;
  ASSERT_TRUE(j.joystick) << "the start-up did not open the virtual controller";
  r->mando = SDL_JoystickOpen(0);
  ASSERT_NE(r->mando, nullptr) << SDL_GetError();

  // A screen that stops reading the clock is stuck: say so and stop.
  std::atomic<bool> acabado{false};
  std::thread vigia([&] {
    while (!acabado) {
      std::this_thread::sleep_for(std::chrono::milliseconds(200));
      const int64_t ahora =
          std::chrono::duration_cast<std::chrono::milliseconds>(Pared::now().time_since_epoch()).count();
      if (r->ultimo_ms != 0 && ahora - r->ultimo_ms > 60000) {
        std::cerr << "STUCK: the game has not read its clock for a minute (seed " << semilla << ")"
                  << std::endl;
        std::_Exit(3);
      }
    }
  });

  int pausas = 0, muertes = 0, resumenes = 0, iniciales = 0, titulos = 0, fotogramas = 0,
      niveles_limpiados = 0, choques = 0;
  auto contar = [](int& n, auto f) {
    return [&n, f](auto&&... a) {
      ++n;
      return f(std::forward<decltype(a)>(a)...);
    };
  };
  j.pantallas.pausa = contar(pausas, j.pantallas.pausa);
  j.pantallas.muerte = contar(muertes, j.pantallas.muerte);
  j.pantallas.resumen = contar(resumenes, j.pantallas.resumen);
  j.pantallas.iniciales = contar(iniciales, j.pantallas.iniciales);
  j.pantallas.titulo = contar(titulos, j.pantallas.titulo);

  Errante errante(j, *r, semilla + 1);
  int codigo = -1;
  try {
    splash_screen(j);
    j.pantallas.titulo(j);
    j.estado = Estado::SEMBRANDO;
    j.t_parpadeo = 0;
    for (;;) {
      fotograma(j, errante);
      ++fotogramas;
      // Now and then a sweep so fast the level is clear at once, and now and
      // then a rat met head-on: summaries, deaths, lost games and initials
      // come within the minute.
      if (j.estado == Estado::LIMPIANDO) {
        const int suerte = std::uniform_int_distribution<int>(0, 299)(azar);
        if (suerte == 0) {
          j.cagadas.clear();
          ++niveles_limpiados;
        } else if (suerte <= 3 && j.recogedor) {
          if (j.ratas.empty()) j.ratas.push_back(std::make_unique<Rata>(j, j.nivel, j.acc));
          j.recogedor->invulnerable = 0;
          j.ratas.front()->x = j.recogedor->x;
          j.ratas.front()->y = j.recogedor->y;
          ++choques;
        }
      }
    }
  } catch (const Salida& s) {
    codigo = s.codigo;
  }
  acabado = true;
  vigia.join();

  EXPECT_EQ(codigo, 0) << "seed " << semilla;
  std::cout << "[ cifra    ] storm with a controller: " << segundos << " s, " << r->acciones << " inputs, "
            << fotogramas << " frames of play, " << titulos << " title screens, " << pausas << " pauses, "
            << muertes << " deaths, " << iniciales << " initials entries, " << resumenes
            << " level summaries (" << niveles_limpiados << " levels swept at once), " << choques
            << " rats met head-on, " << r->escapes << " keys of the Escape rounds" << std::endl;
  // The storm reached the screens around play, not only the title.
  EXPECT_GT(titulos, 0);
  EXPECT_GT(pausas, 0);
  EXPECT_GT(muertes, 0);
  EXPECT_GT(resumenes, 0);
}

}  // namespace
}  // namespace programa
