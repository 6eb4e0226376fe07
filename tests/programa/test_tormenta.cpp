// An input storm on the real game under X: random keys, held arrows, bursts
// and mouse buttons, never a quit request, for a count of actions (ten times
// as many with BRUMELIO_TORMENTA_VECES=10, as `make tormenta` runs it). The
// storm goes where the input takes it and counts what it saw: the title, the
// difficulty menu, play, the pause, deaths, the game-over screen, the
// initials entry. Afterwards the game must still answer: the Escape rounds
// lead it out with status 0.
//
// The storm sees the game only on the screen and steers it only with keys,
// so it answers for the screens a key leads to: the difficulty menu (Return
// on the title), play (Return on the menu), the pause (Escape in play) and
// the title (Down and Return in the pause). Each has its turn in a round of
// the storm; one that has not come by then is steered to, a key at a time,
// each time waiting for the screen the key leads to. The other screens are
// counted as they came.
//
// Escape on the title would end the run, so Escape goes only to a screen
// that shows play with no menu over it, and nothing follows it until the
// pause it opens shows: then no Escape is ever left waiting for a screen it
// was not meant for, however slowly the game reads its input.

#include <X11/keysym.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdlib>
#include <map>
#include <random>
#include <thread>

#include "comun/limite.hpp"
#include "programa/comun.hpp"
#include "programa/partida.hpp"
#include "programa/tormenta.hpp"

namespace programa {
namespace {

using arnes::Ms;
using Pared = std::chrono::steady_clock;

// Actions in one round of the storm, and rounds in `make test` (about a
// minute); BRUMELIO_TORMENTA_VECES multiplies the rounds.
constexpr int ACCIONES_POR_RONDA = 200;
constexpr int RONDAS = 1;
// Keys a steering may press before it gives up on its screen.
constexpr int PASOS_GUIADO = 40;
// How long a screen may take to come after the key that leads to it: a
// bound for a hung game, not a measure (a level is built in well under a
// second), as a share of the test's limit.
constexpr double PARTE_PANTALLA = 0.07;
// How long the storm may take, the steering and the waits for screens in
// it: the storm goes on past a screen that did not come, so a game that
// stops answering would meet that bound again and again. The share leaves
// room for the title's wait before it and the rounds of Escape after it.
// The storm took 76 s of its limit of 300 s on two busy cores.
constexpr double PARTE_TORMENTA = 0.6;

// What the storm can tell of the screen.
enum class Vista { Intro, Titulo, Menu, Juego, Pausa, GameOver, Iniciales, Otra };

// The screens it steers to, in the order of their turns in a round.
constexpr std::array<Vista, 4> GUIABLES{Vista::Menu, Vista::Juego, Vista::Pausa, Vista::Titulo};

const char* nombre(Vista v) {
  switch (v) {
    case Vista::Intro: return "intro";
    case Vista::Titulo: return "title";
    case Vista::Menu: return "difficulty menu";
    case Vista::Juego: return "play";
    case Vista::Pausa: return "pause";
    case Vista::GameOver: return "game over";
    case Vista::Iniciales: return "initials entry";
    case Vista::Otra: return "other (death, summary, level start, moving between screens)";
  }
  return "?";
}

const std::vector<std::string> OPCIONES_PAUSA{"CONTINUAR", "SALIR AL MENÚ"};
const std::vector<std::string> OPCIONES_DIFICULTAD{"MUY FÁCIL", "FÁCIL",       "NORMAL",
                                                   "DIFÍCIL",   "MUY DIFÍCIL", "EXTREMO"};

// The settled pause with option `marcada` highlighted, or -1.
int pausa_marcada(const Captura& c) {
  const Panel p = panel_pausa(c.w(), c.h());
  for (int m = 0; m < 2; ++m)
    if (panel_en_su_sitio(c, p, "PAUSA", OPCIONES_PAUSA, m)) return m;
  return -1;
}

bool es_menu_cualquiera(const Captura& c) {
  const Panel p = panel_dificultad(c.w(), c.h());
  for (int m = 0; m < int(OPCIONES_DIFICULTAD.size()); ++m)
    if (panel_en_su_sitio(c, p, "DIFICULTAD", OPCIONES_DIFICULTAD, m)) return true;
  return false;
}

// Whether the pause's title shows, settled or not: it is drawn in full on
// the pause's first pass, before the panel beneath has darkened.
bool asoma_pausa(const Captura& c) {
  const Panel p = panel_pausa(c.w(), c.h());
  const Tinta t = medir_texto("Nunito-Black.ttf", 60, "PAUSA");
  const int x = c.w() / 2 - t.w / 2;
  const Caja k = tinta_en(t, x, p.titulo_y);
  return c.contar({k.x - 12, k.y - 12, k.w + 24, k.h + 24}, amarillo) * 4 >= k.w * k.h;
}

Vista ver(const Captura& c) {
  if (es_intro(c)) return Vista::Intro;
  if (pausa_marcada(c) >= 0) return Vista::Pausa;
  if (es_menu_cualquiera(c)) return Vista::Menu;
  if (columna_visible(c, juego_en(c.w(), c.h()))) return Vista::Juego;
  if (es_game_over(c)) return Vista::GameOver;
  if (es_iniciales(c)) return Vista::Iniciales;
  if (es_titulo(c)) return Vista::Titulo;
  return Vista::Otra;
}

class TormentaX {
 public:
  explicit TormentaX(Partida& j)
      : j_(j), x_(j.x()), limite_(brumelio::prueba::guarda(PARTE_TORMENTA)), fin_(Pared::now() + limite_) {}

  std::map<Vista, int> miradas, por_azar, guiadas;
  long eventos = 0, escapes = 0, perdidos = 0;  // Escapes that met no play (a death took them)

  // Looks at the screen; a screen other than the last one seen has come.
  Vista mirar() {
    ultima_ = x_.capturar();
    const Vista v = ver(ultima_);
    ++miradas[v];
    if (v != antes_) ++(guiando_ ? guiadas : por_azar)[v];
    antes_ = v;
    return v;
  }
  const Captura& ultima() const { return ultima_; }
  int veces(Vista v) const {
    const auto a = por_azar.find(v), g = guiadas.find(v);
    return (a == por_azar.end() ? 0 : a->second) + (g == guiadas.end() ? 0 : g->second);
  }

  // Whether the storm has run out of its time, and the message that says so.
  bool agotada() const { return Pared::now() >= fin_; }
  std::string agotada_en() const {
    return "the storm ran out of its " + std::to_string(limite_.count() / 1000) +
           " s: the game no longer answers, or answers that slowly (the last screen seen: " + nombre(antes_) +
           ")";
  }

  // Looks until `es` holds of the screen, the game ends, the bound passes or
  // the storm runs out of its time.
  bool esperar(const std::function<bool(Vista, const Captura&)>& es,
               Ms limite = brumelio::prueba::guarda(PARTE_PANTALLA)) {
    const Ms queda = std::chrono::duration_cast<Ms>(fin_ - Pared::now());
    return arnes::esperar_hasta(
        [&] {
          if (!j_.proceso().vivo()) return true;
          const Vista v = mirar();
          return es(v, ultima_);
        },
        std::clamp(queda, Ms(0), limite), Ms(40));
  }

  void tecla(arnes::Tecla k, Ms pulsada = Ms(40)) {
    x_.tecla(k, pulsada);
    ++eventos;
  }

  // Escape, only over play with no pause showing; then nothing until the
  // pause it opens shows (or the bound passes: a death sequence drops it).
  bool escape_si_juego(Vista v, Ms pulsada = Ms(40)) {
    if (v != Vista::Juego || asoma_pausa(ultima_)) return false;
    tecla(XK_Escape, pulsada);
    ++escapes;
    if (!esperar([](Vista w, const Captura&) { return w == Vista::Pausa; })) ++perdidos;
    return true;
  }

  // Steers to `meta` a key at a time from whatever shows. True once it
  // shows; false when the game ended or the keys ran out.
  bool guiar(Vista meta) {
    guiando_ = true;
    const bool ok = guiar_(meta);
    guiando_ = false;
    return ok;
  }

 private:
  bool guiar_(Vista meta) {
    auto cambia = [](Vista desde) { return [desde](Vista v, const Captura&) { return v != desde; }; };
    for (int paso = 0; paso < PASOS_GUIADO; ++paso) {
      if (!j_.proceso().vivo() || agotada()) return false;
      const Vista v = mirar();
      if (v == meta) return true;
      switch (v) {
        case Vista::Titulo:
        case Vista::Menu:
          // Return: the title opens the menu, the menu starts a game.
          tecla(XK_Return);
          esperar(cambia(v));
          break;
        case Vista::Juego:
          // Every other screen it steers to lies beyond the pause. Yellow
          // where the pause's title goes may be the collector: a step aside
          // (the menus take no Left or Right).
          if (!escape_si_juego(v)) tecla(paso % 2 ? XK_Left : XK_Right, Ms(200));
          break;
        case Vista::Pausa: {
          // Back to play on the first option, out to the title on the second.
          const int marcada = pausa_marcada(ultima_);
          const int quiere = meta == Vista::Juego ? 0 : 1;
          tecla(marcada == quiere ? XK_Return : XK_Down);
          esperar([&](Vista w, const Captura& c) { return w != Vista::Pausa || pausa_marcada(c) != marcada; });
          break;
        }
        case Vista::Iniciales:
          tecla(XK_Return);
          esperar(cambia(v));
          break;
        case Vista::Intro:
        case Vista::GameOver: esperar(cambia(v)); break;  // both end by themselves
        case Vista::Otra:
          // A death sequence drops keys, a summary ends on one; Return
          // leads on from any screen but play, where it does nothing.
          tecla(XK_Return);
          esperar(cambia(v), Ms(2000));
          break;
      }
    }
    return false;
  }

  Partida& j_;
  arnes::ServidorX& x_;
  const Ms limite_;
  const Pared::time_point fin_;
  Captura ultima_;
  Vista antes_ = Vista::Titulo;
  bool guiando_ = false;
};

TEST(Tormenta, EntradasAlAzarEnCadaPantallaYLuegoSaleConEscape) {
  const SemillaTormenta semilla = semilla_de_tormenta();
  ASSERT_TRUE(semilla.error.empty()) << semilla.error;
  anunciar_semilla("storm under X", semilla);
  // Not a replay: the game draws its own, and the storm's draws follow the
  // screens it sees (programa/tormenta.hpp).
  SCOPED_TRACE("seed " + std::to_string(semilla.valor) +
               " (the storm's first draws; the game under X draws its own, so it does not replay)");
  const int rondas = RONDAS * veces_pedidas().value_or(1);

  const std::string dir = carpeta_de_prueba();
  arnes::ServidorX x(1920, 1080);
  Partida j(x, dir, JUEGO);
  auto& p = j.proceso();
  ASSERT_TRUE(j.esperar_titulo()) << j.fallo("the title never showed");

  std::mt19937 azar(semilla.valor);
  auto entre = [&](int a, int b) { return std::uniform_int_distribution<int>(a, b)(azar); };

  // Keys a player may press anywhere; Escape is sent apart.
  std::vector<arnes::Tecla> teclas{XK_Up,  XK_Down,   XK_Left,  XK_Right,    XK_w,   XK_s,         XK_a,
                                   XK_d,   XK_Return, XK_space, XK_KP_Enter, XK_Tab, XK_BackSpace, XK_Home,
                                   XK_End, XK_F1,     XK_F5,    XK_Insert,   XK_1,   XK_9};
  for (arnes::Tecla k = XK_a; k <= XK_z; ++k) teclas.push_back(k);
  const arnes::Tecla flechas[] = {XK_Up, XK_Down, XK_Left, XK_Right};
  auto al_azar = [&] { return teclas[size_t(entre(0, int(teclas.size()) - 1))]; };

  TormentaX t(j);
  auto perdida = [&](const std::string& que) {
    return que + " (" + std::to_string(t.eventos) + " events sent)\n" + j.fallo("") +
           guardar(t.ultima(), dir, "ultima");
  };
  long pico_kb = 0;
  for (int ronda = 0; ronda < rondas; ++ronda) {
    std::map<Vista, int> antes;
    for (Vista v : GUIABLES) antes[v] = t.veces(v);
    for (int a = 0; a < ACCIONES_POR_RONDA; ++a) {
      ASSERT_TRUE(p.vivo()) << perdida("the game ended during the storm");
      ASSERT_FALSE(t.agotada()) << perdida(t.agotada_en());
      pico_kb = std::max(pico_kb, p.pico_memoria_kb());
      // A screen whose turn has come and that has not come in this round.
      for (size_t k = 0; k < GUIABLES.size(); ++k) {
        const Vista meta = GUIABLES[k];
        if (a == int((k + 1) * ACCIONES_POR_RONDA / (GUIABLES.size() + 1)) && t.veces(meta) == antes[meta]) {
          ASSERT_TRUE(t.guiar(meta)) << perdida(
              t.agotada() ? t.agotada_en() : std::string("could not steer to the ") + nombre(meta));
        }
      }
      const Vista v = t.mirar();
      const int accion = entre(0, 99);
      if (accion < 8 && t.escape_si_juego(v, Ms(entre(10, 120)))) {
        // Escape went to play, and its pause showed (or a death took it).
      } else if (accion < 45) {
        t.tecla(al_azar(), Ms(entre(5, 250)));
      } else if (accion < 70) {
        t.tecla(flechas[entre(0, 3)], Ms(entre(150, 1500)));
      } else if (accion < 85) {
        // A burst: many presses in one event batch.
        for (int i = entre(5, 25); i > 0; --i) t.tecla(al_azar(), Ms(1));
      } else if (accion < 95) {
        x.clic(unsigned(entre(1, 5)));
        ++t.eventos;
      } else {
        std::this_thread::sleep_for(Ms(entre(100, 800)));  // a quiet while, nothing awaited
      }
    }
  }
  ASSERT_TRUE(p.vivo()) << perdida("the game ended during the storm");

  // Still answering: out through the title with status 0.
  if (!j.salir_con_escape(12))
    FAIL() << perdida("the game did not answer the Escape rounds after the storm");
  EXPECT_EQ(p.senal(), 0) << j.fallo("crash");
  EXPECT_EQ(p.codigo(), 0) << j.fallo("exit status after the storm");

  std::cout << "[ cifra    ] storm under X: seed " << semilla.valor << ", " << rondas * ACCIONES_POR_RONDA
            << " actions, " << t.eventos << " events (" << t.escapes << " Escapes, " << t.perdidos
            << " of them taken by a death), peak memory " << pico_kb / 1024 << " MiB\n";
  for (const auto& [vista, n] : t.miradas) {
    std::cout << "[ cifra    ]   " << nombre(vista) << ": looked at " << n << " times, came "
              << t.por_azar[vista] << " times by chance";
    if (std::find(GUIABLES.begin(), GUIABLES.end(), vista) != GUIABLES.end())
      std::cout << " and " << t.guiadas[vista] << " times steered";
    std::cout << "\n";
  }
  // Each screen the storm steers to came, by chance or steered.
  for (Vista v : GUIABLES) EXPECT_GT(t.veces(v), 0) << nombre(v);
}

}  // namespace
}  // namespace programa
