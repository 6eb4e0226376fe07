// An input storm on the real game in this process, with a controller, in the
// sanitizer pass: a virtual joystick (two axes, fifteen buttons, a hat) is
// plugged in before the start-up, which opens it as the first controller.
//
// Time is scripted: the game's loop moves it with its own waits and the
// whistle thread keeps in step, and the storm acts after each wait of the
// loop, on the loop's thread. So a seed replays the same storm pass for pass,
// on a fast machine or a slow one. Every wait of every screen may bring a
// random key press (Escape aside, which would end the run on the title), a
// key repeat, a mouse button, a controller button, a hat position or a stick
// value, the exact thresholds included.
//
// The storm runs in rounds of RONDA waits, and each kind of screen (the
// pause, a death, a level summary, the title, a lost game, the initials
// entry) has its turn in every round: one that has not come by its turn in
// that round is steered to. The storm then presses what opens the pause (and
// what leaves it for the title), sweeps the level, puts a rat on the
// collector or loses the game on purpose, and stops its random input until
// the screen comes. Afterwards the Escape rounds must lead the game out with
// status 0.

#include <SDL.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstring>
#include <deque>
#include <iostream>
#include <optional>
#include <random>
#include <sstream>
#include <thread>

#include "actors/conejo.hpp"
#include "actors/rata.hpp"
#include "actors/recogedor.hpp"
#include "base/reloj.hpp"
#include "comun/limite.hpp"
#include "comun/relojes_al_paso.hpp"
#include "game/bucle.hpp"
#include "game/entrada.hpp"
#include "game/jugada.hpp"
#include "programa/sin_pantalla/juego_real.hpp"
#include "programa/tormenta.hpp"
#include "record/tabla_records.hpp"
#include "title/intro.hpp"

namespace programa {
namespace {

using namespace brumelio;
using prueba::RelojAcompasado;
using Pared = std::chrono::steady_clock;

// Waits of the loop (passes of any screen, frames of play) in one round, and
// rounds in `make test`; BRUMELIO_TORMENTA_VECES multiplies the rounds.
constexpr long RONDA = 900;
constexpr int RONDAS = 6;
// A steering that has not brought its screen within this many waits is a
// fault of the game (a level needs far fewer to be sown and then swept).
constexpr long LIMITE_GUIADO = 6000;
// The Escape rounds: Escape, Escape, Down, Return, a key every third of a
// second of scripted time, at most fifteen rounds.
constexpr long ESPERAS_POR_TECLA_DE_SALIDA = 20;
constexpr long TECLAS_DE_SALIDA_MAX = 60;
// Real time the game may go without waiting before it counts as stuck: some
// hundreds of times the longest pass measured under the sanitizers on two
// busy cores (a fifth of a second), and a share of the test's limit, so it
// says so well before the limit. A longer storm makes no pass longer: the
// share is held at a minute when the limit grows with the storm.
constexpr double PARTE_ATASCO = 0.2;
constexpr std::chrono::milliseconds ATASCO_MAXIMO = std::chrono::minutes(1);

// The kinds of screen the storm answers for, in the order of their turns.
enum Tipo { PAUSA, MUERTE, RESUMEN, TITULO, GAME_OVER, INICIALES, TIPOS };
constexpr const char* NOMBRES[TIPOS] = {"pauses",        "deaths",     "level summaries",
                                        "title screens", "lost games", "initials entries"};

// Where the loop waits: set by the screens' wrappers for as long as each runs.
enum class Sitio { Intro, Titulo, Juego, Pausa, Muerte, Iniciales, Resumen };

struct NoLlega {
  Tipo tipo;
};
struct SinSalida {};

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

class Tormenta {
 public:
  Tormenta(EstadoJuego& j, uint32_t semilla, long esperas) : j_(j), azar_(semilla), total_(esperas) {}

  SDL_Joystick* mando = nullptr;  // the virtual controller, once opened
  Sitio sitio = Sitio::Intro;

  long esperas = 0, acciones = 0, teclas_de_salida = 0;
  long barridos = 0, choques = 0;  // levels swept at once, rats put on the collector
  std::array<int, TIPOS> por_azar{}, guiadas{};
  std::atomic<int64_t> ultima_espera_ms{0};  // real time, for the watchdog
  int64_t mayor_hueco_ms = 0;                // the longest real time between two waits
  long mayor_guiado = 0;                     // the longest steering, in waits

  // Run after each wait of the loop: the turns of the round, then the input
  // for the next pass.
  void al_esperar() {
    const int64_t ahora = ms_reales();
    if (esperas > 0) mayor_hueco_ms = std::max(mayor_hueco_ms, ahora - ultima_espera_ms);
    ultima_espera_ms = ahora;
    ++esperas;
    if (esperas <= total_) {
      turnos();
    } else {
      // Past the storm: a kind that never came at all is steered to now.
      for (int t = 0; t < TIPOS; ++t)
        if (por_azar[t] + guiadas[t] == 0) deber(Tipo(t));
    }
    if (!objetivo_ && !debidos_.empty()) {
      objetivo_ = debidos_.front();
      debidos_.pop_front();
      desde_ = esperas;
      paso_ = 0;
      soltar_mando();
    }
    if (objetivo_) {
      if (esperas - desde_ > LIMITE_GUIADO) throw NoLlega{*objetivo_};
      guiar();
    } else if (esperas <= total_) {
      al_azar();
    } else {
      salir();
    }
  }

  // After each frame of play: what steering does to the record itself.
  void tras_fotograma() {
    if (!objetivo_ || j_.estado != Estado::LIMPIANDO || !j_.recogedor) return;
    Recogedor& r = *j_.recogedor;
    switch (*objetivo_) {
      case RESUMEN:
        if (!j_.cagadas.empty()) {
          j_.cagadas.clear();  // the next frame ends the level
          ++barridos;
        }
        break;
      case INICIALES:
        // A score that enters the top ten, whatever the table holds.
        if (int(j_.HIGHSCORES.size()) >= MAX_HIGHSCORES) r.score = std::max(r.score, j_.HIGHSCORES.back().puntos + 1);
        [[fallthrough]];
      case GAME_OVER:
        r.vidas = 1;
        [[fallthrough]];
      case MUERTE:
        if (j_.ratas.empty()) j_.ratas.push_back(std::make_unique<Rata>(j_, j_.nivel, j_.acc));
        r.invulnerable = 0;
        j_.ratas.front()->x = r.x;
        j_.ratas.front()->y = r.y;
        ++choques;
        break;
      default: break;
    }
  }

  // A screen of kind `t` came.
  void llego(Tipo t) {
    en_la_ronda_[t] = true;
    ++(objetivo_ ? guiadas : por_azar)[t];
    if (objetivo_ == t) {
      mayor_guiado = std::max(mayor_guiado, esperas - desde_);
      objetivo_.reset();
    }
    std::erase(debidos_, t);
  }

 private:
  static int64_t ms_reales() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(Pared::now().time_since_epoch()).count();
  }
  int entre(int a, int b) { return std::uniform_int_distribution<int>(a, b)(azar_); }

  void deber(Tipo t) {
    if (objetivo_ != t && std::find(debidos_.begin(), debidos_.end(), t) == debidos_.end())
      debidos_.push_back(t);
  }

  // Each kind's turn comes at its own point of the round, spread over it.
  void turnos() {
    const long en_ronda = (esperas - 1) % RONDA;
    if (en_ronda == 0) en_la_ronda_.fill(false);
    for (int t = 0; t < TIPOS; ++t)
      if (en_ronda == (t + 1) * RONDA / (TIPOS + 1) && !en_la_ronda_[t]) deber(Tipo(t));
  }

  // One step toward the screen steered to, from where the loop waits.
  void guiar() {
    switch (sitio) {
      case Sitio::Intro:
      case Sitio::Muerte: break;  // neither reads a key
      case Sitio::Titulo:         // the title, then the difficulty menu
      case Sitio::Iniciales:
      case Sitio::Resumen: empujar_tecla(SDLK_RETURN); break;
      case Sitio::Juego:
        if (*objetivo_ == PAUSA || *objetivo_ == TITULO) empujar_tecla(SDLK_ESCAPE);
        break;  // the rest is done to the record between frames
      case Sitio::Pausa:
        // The pause opens on its first option: Down, then Return, leaves
        // for the title. A pause the storm had moved goes back to play and
        // is opened afresh.
        empujar_tecla(*objetivo_ == TITULO && paso_++ % 2 == 0 ? SDLK_DOWN : SDLK_RETURN);
        break;
    }
  }

  void al_azar() {
    for (int n = entre(0, 2); n > 0; --n) accion_al_azar();
  }

  void accion_al_azar() {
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
    } else if (a < 70) {
      // A button pressed, or every pressed one released. In play the pause
      // buttons (6 to 9) come rarely, so that play lasts a while.
      if (std::find(std::begin(botones_), std::end(botones_), true) != std::end(botones_)) {
        soltar_mando();
      } else {
        int b = entre(0, 14);
        if (sitio == Sitio::Juego && b >= PRIMER_BOTON_PAUSA && b <= ULTIMO_BOTON_PAUSA && entre(0, 19) != 0)
          b = entre(10, 14);
        SDL_JoystickSetVirtualButton(mando, b, SDL_PRESSED);
        botones_[b] = true;
      }
    } else if (a < 85) {
      static constexpr Uint8 hats[] = {SDL_HAT_CENTERED, SDL_HAT_UP,     SDL_HAT_DOWN,     SDL_HAT_LEFT,
                                       SDL_HAT_RIGHT,    SDL_HAT_LEFTUP, SDL_HAT_RIGHTDOWN};
      SDL_JoystickSetVirtualHat(mando, 0, hats[entre(0, int(std::size(hats)) - 1)]);
    } else {
      static constexpr Sint16 bordes[] = {-32768, -16385, -16384, -16383, -6554, -6553, 0,
                                          6553,   6554,   16383,  16384,  16385, 32767};
      const Sint16 v =
          entre(0, 1) ? bordes[entre(0, int(std::size(bordes)) - 1)] : Sint16(entre(-32768, 32767));
      SDL_JoystickSetVirtualAxis(mando, entre(0, 1), v);
    }
  }

  // The Escape rounds: from any screen they lead to the title and out.
  void salir() {
    if ((esperas - total_) % ESPERAS_POR_TECLA_DE_SALIDA != 0) return;
    if (teclas_de_salida == TECLAS_DE_SALIDA_MAX) throw SinSalida{};
    static constexpr SDL_Keycode ronda[] = {SDLK_ESCAPE, SDLK_ESCAPE, SDLK_DOWN, SDLK_RETURN};
    empujar_tecla(ronda[teclas_de_salida++ % 4]);
    soltar_mando();
  }

  void soltar_mando() {
    for (int b = 0; b < 15; ++b)
      if (botones_[b]) SDL_JoystickSetVirtualButton(mando, b, SDL_RELEASED);
    std::fill(std::begin(botones_), std::end(botones_), false);
    SDL_JoystickSetVirtualHat(mando, 0, SDL_HAT_CENTERED);
    SDL_JoystickSetVirtualAxis(mando, 0, 0);
    SDL_JoystickSetVirtualAxis(mando, 1, 0);
  }

  EstadoJuego& j_;
  std::mt19937 azar_;
  const long total_;  // waits of the storm proper
  bool botones_[15] = {};
  std::array<bool, TIPOS> en_la_ronda_{};
  std::deque<Tipo> debidos_;  // kinds whose turn came and went, to steer to in order
  std::optional<Tipo> objetivo_;
  long desde_ = 0;  // the wait the steering began at
  int paso_ = 0;
};

// For as long as a screen runs, the storm knows where the loop waits.
class EnSitio {
 public:
  EnSitio(Tormenta& t, Sitio s) : t_(t), antes_(t.sitio) { t.sitio = s; }
  ~EnSitio() { t_.sitio = antes_; }
  EnSitio(const EnSitio&) = delete;
  EnSitio& operator=(const EnSitio&) = delete;

 private:
  Tormenta& t_;
  Sitio antes_;
};

// The real input (SDL's keyboard, the controller) with arrows held at
// random, changed every few frames.
class Errante final : public Entrada {
 public:
  Errante(EstadoJuego& j, uint32_t semilla) : j_(j), real_(j), azar_(semilla) {}
  Teclas teclas() override {
    apartar_de_la_zanahoria();
    if (--quedan_ <= 0) {
      quedan_ = std::uniform_int_distribution<int>(3, 40)(azar_);
      const int d = std::uniform_int_distribution<int>(0, 8)(azar_);
      actual_ = {d == 0 || d == 4, d == 1 || d == 5, d == 2 || d == 4, d == 3 || d == 5};
    }
    return actual_;
  }
  std::optional<LecturaMando> mando() override { return real_.mando(); }

 private:
  // In the frame the carrot is eaten the whistle thread starts and draws its
  // first tune from the shared generator at once, beside the loop: nothing
  // else in that frame may draw from it, or the draws would come in either
  // order. Near the carrot the collector is kept out of sight (the blink
  // hides it, and its notes with it) and untouchable (no death sequence)
  // for that frame; the countdown in its move takes one frame off first.
  void apartar_de_la_zanahoria() {
    if (!j_.zanahoria_activa || !j_.zanahoria_pos || !j_.recogedor) return;
    Recogedor& r = *j_.recogedor;
    const double d = std::hypot(r.x - j_.zanahoria_pos->x, r.y - j_.zanahoria_pos->y);
    if (d >= ALCANCE_ZANAHORIA + 2 * Recogedor::PASO) return;
    int v = std::max(r.invulnerable, 3);
    while ((v - 1) % 4 < 2) ++v;
    r.invulnerable = v;
  }

  EstadoJuego& j_;
  EntradaSDL real_;
  std::mt19937 azar_;
  int quedan_ = 0;
  Teclas actual_;
};

// A fingerprint of the storm: the play state after every frame. Two runs
// from one seed print the same, pass for pass.
class Huella {
 public:
  void frame(const EstadoJuego& j, long esperas) {
    mezclar(esperas);
    mezclar(j.nivel);
    mezclar(int(j.estado));
    mezclar(j.cagadas.size());
    if (j.recogedor) {
      mezclar(j.recogedor->x);
      mezclar(j.recogedor->y);
      mezclar(j.recogedor->score);
      mezclar(j.recogedor->vidas);
    }
    for (const auto& rata : j.ratas) {
      mezclar(rata->x);
      mezclar(rata->y);
    }
    if (j.conejo) {
      mezclar(j.conejo->x);
      mezclar(j.conejo->y);
    }
  }
  uint64_t valor() const { return h_; }

 private:
  template <typename T>
  void mezclar(T v) {
    unsigned char b[sizeof v];
    std::memcpy(b, &v, sizeof v);
    for (unsigned char c : b) h_ = (h_ ^ c) * 0x100000001b3ULL;  // FNV-1a
  }
  uint64_t h_ = 0xcbf29ce484222325ULL;
};

std::string cifras(const Tormenta& t) {
  std::ostringstream s;
  for (int k = 0; k < TIPOS; ++k)
    s << (k ? ", " : "") << t.por_azar[k] + t.guiadas[k] << " " << NOMBRES[k] << " (" << t.guiadas[k]
      << " steered)";
  return s.str();
}

TEST(TormentaConMando, CadaPantallaAguantaYLuegoSaleConEscape) {
  const SemillaTormenta semilla = semilla_de_tormenta();
  ASSERT_TRUE(semilla.error.empty()) << semilla.error;
  const std::optional<int> veces = veces_pedidas();
#if !defined(__SANITIZE_ADDRESS__)
  // The optimised build runs the storm under X instead, unless asked.
  if (!veces && !std::getenv("BRUMELIO_TORMENTA_SEMILLA"))
    GTEST_SKIP() << "SKIPPED: this storm runs in the sanitizer pass, or when BRUMELIO_TORMENTA_VECES or "
                    "BRUMELIO_TORMENTA_SEMILLA asks for it";
#endif
  anunciar_semilla("storm with a controller", semilla);
  SCOPED_TRACE("seed " + std::to_string(semilla.valor) + " (BRUMELIO_TORMENTA_SEMILLA=" +
               std::to_string(semilla.valor) + " replays it)");
  const long esperas = RONDA * RONDAS * veces.value_or(1);

  setenv("SDL_VIDEODRIVER", "dummy", 1);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  // The dummy display never has the keyboard focus, without which SDL drops
  // controller presses.
  SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
  ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_JOYSTICK), 0) << SDL_GetError();
  ASSERT_GE(SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, 2, 15, 1), 0) << SDL_GetError();

  auto reloj = std::make_unique<RelojAcompasado>(1000);
  RelojAcompasado* r = reloj.get();
  auto juego = abrir_juego_real(std::move(reloj), semilla.valor);
  EstadoJuego& j = *juego;
  // The mazes too come from the seed.
  j.clave_mapa = {derivada(semilla.valor, 1), derivada(semilla.valor, 2)};
  ASSERT_TRUE(j.joystick) << "the start-up did not open the virtual controller";

  Tormenta t(j, semilla.valor, esperas);
  t.mando = SDL_JoystickOpen(0);
  ASSERT_NE(t.mando, nullptr) << SDL_GetError();
  r->en_marcha = [&j] { return j.silbido_activo.load(); };
  r->acompanado = [&j] { return j.silbido_activo && j.hilo_silbido.joinable(); };
  r->al_esperar = [&t] { t.al_esperar(); };

  // A hang detector: a game that has not waited for that long a real time
  // is stuck in some loop. Say so, with the seed, and stop.
  const std::chrono::milliseconds atasco = std::min(prueba::guarda(PARTE_ATASCO), ATASCO_MAXIMO);
  std::atomic<bool> acabado{false};
  std::thread vigia([&] {
    while (!acabado) {
      std::this_thread::sleep_for(std::chrono::milliseconds(200));
      const int64_t ultima = t.ultima_espera_ms;
      const int64_t ahora =
          std::chrono::duration_cast<std::chrono::milliseconds>(Pared::now().time_since_epoch()).count();
      if (ultima != 0 && ahora - ultima > atasco.count()) {
        std::cerr << "STUCK: the game has not waited for " << atasco.count() / 1000.0 << " s (seed "
                  << semilla.valor << ", after " << t.esperas << " waits)" << std::endl;
        std::_Exit(3);
      }
    }
  });

  auto pantalla = [&t](Sitio s, std::optional<Tipo> tipo, auto f) {
    return [&t, s, tipo, f](auto&&... a) {
      EnSitio aqui(t, s);
      if (tipo) t.llego(*tipo);
      return f(std::forward<decltype(a)>(a)...);
    };
  };
  const auto titulo = j.pantallas.titulo;
  const auto muerte = j.pantallas.muerte;
  j.pantallas.pausa = pantalla(Sitio::Pausa, PAUSA, j.pantallas.pausa);
  j.pantallas.resumen = pantalla(Sitio::Resumen, RESUMEN, j.pantallas.resumen);
  j.pantallas.iniciales = pantalla(Sitio::Iniciales, INICIALES, j.pantallas.iniciales);
  j.pantallas.titulo = pantalla(Sitio::Titulo, TITULO, titulo);
  j.pantallas.muerte = [&t, muerte](EstadoJuego& jj, Recogedor& rec) {
    std::string fin;
    {
      EnSitio aqui(t, Sitio::Muerte);
      t.llego(MUERTE);
      fin = muerte(jj, rec);  // the game-over screen comes within, on the last life
    }
    if (fin == "menu") t.llego(GAME_OVER);
    return fin;
  };

  Errante errante(j, uint32_t(derivada(semilla.valor, 3)));
  Huella huella;
  long fotogramas = 0, cazas = 0;
  int codigo = -1;
  std::string fallo;
  try {
    splash_screen(j);
    {
      EnSitio aqui(t, Sitio::Titulo);
      titulo(j);  // the opening title: not one the storm brought
    }
    j.estado = Estado::SEMBRANDO;
    j.t_parpadeo = 0;
    EnSitio aqui(t, Sitio::Juego);
    for (;;) {
      const Estado antes = j.estado;
      fotograma(j, errante);
      ++fotogramas;
      if (antes != Estado::BERSERKER && j.estado == Estado::BERSERKER) ++cazas;
      huella.frame(j, t.esperas);
      t.tras_fotograma();
    }
  } catch (const Salida& s) {
    codigo = s.codigo;
  } catch (const NoLlega& n) {
    fallo = std::string("the storm could not steer to its ") + NOMBRES[n.tipo] + " within " +
            std::to_string(LIMITE_GUIADO) + " waits";
  } catch (const SinSalida&) {
    fallo = "the Escape rounds did not lead the game out";
  }
  acabado = true;
  vigia.join();
  r->al_esperar = nullptr;  // the storm goes before the record

  std::cout << "[ cifra    ] storm with a controller: seed " << semilla.valor << ", " << t.esperas
            << " waits of the loop (" << fotogramas << " frames of play), " << t.acciones
            << " random inputs, " << t.teclas_de_salida << " keys of the Escape rounds; fingerprint " << std::hex
            << huella.valor() << std::dec << std::endl;
  std::cout << "[ cifra    ]   " << cifras(t) << std::endl;
  std::cout << "[ cifra    ]   " << t.barridos << " levels swept at once, " << t.choques
            << " rats put on the collector, " << cazas << " berserk runs; the longest steering took "
            << t.mayor_guiado << " waits; longest real time between two waits " << t.mayor_hueco_ms << " ms"
            << std::endl;
  ASSERT_EQ(fallo, "");
  EXPECT_EQ(codigo, 0);
  EXPECT_EQ(r->atascos(), 0) << "the whistle thread once did not sleep again";
  // Each kind came, by chance or steered to.
  for (int k = 0; k < TIPOS; ++k) EXPECT_GT(t.por_azar[k] + t.guiadas[k], 0) << NOMBRES[k];
  EXPECT_GT(fotogramas, 0);
}

}  // namespace
}  // namespace programa
