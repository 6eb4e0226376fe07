// An input storm on the real game under X: random keys, held arrows, bursts
// and mouse buttons, never a quit request, for one minute (ten on demand:
// BRUMELIO_TORMENTA_SEGUNDOS, or `make tormenta`). The storm goes where the
// input takes it: the title, the difficulty menu, play, the pause, deaths,
// the game-over screen, the initials entry. Escape goes only to play and the
// pause (on the title it would end the run). Afterwards the game must still
// answer: the Escape rounds lead it out with status 0.

#include <X11/keysym.h>

#include <cstdlib>
#include <map>
#include <random>
#include <thread>

#include "programa/comun.hpp"
#include "programa/partida.hpp"

namespace programa {
namespace {

using arnes::Ms;
using Reloj = std::chrono::steady_clock;

int segundos_de_tormenta() {
  const char* s = std::getenv("BRUMELIO_TORMENTA_SEGUNDOS");
  const int v = s ? std::atoi(s) : 0;
  return v > 0 ? v : 60;
}

// What the storm can tell of the screen.
enum class Vista { Intro, Titulo, Menu, Juego, Pausa, GameOver, Iniciales, Otra };

const char* nombre(Vista v) {
  switch (v) {
    case Vista::Intro: return "intro";
    case Vista::Titulo: return "title";
    case Vista::Menu: return "difficulty menu";
    case Vista::Juego: return "play";
    case Vista::Pausa: return "pause";
    case Vista::GameOver: return "game over";
    case Vista::Iniciales: return "initials entry";
    case Vista::Otra: return "other (death, level start, moving between screens)";
  }
  return "?";
}

Vista ver(const Captura& c) {
  if (es_intro(c)) return Vista::Intro;
  const Juego g = juego_en(c.w(), c.h());
  if (es_pausa(c)) return Vista::Pausa;
  if (columna_visible(c, g)) return Vista::Juego;
  if (es_game_over(c)) return Vista::GameOver;
  if (es_iniciales(c)) return Vista::Iniciales;
  for (int m = 0; m < 6; ++m)
    if (es_menu(c, m)) return Vista::Menu;
  if (es_titulo(c)) return Vista::Titulo;
  return Vista::Otra;
}

TEST(Tormenta, EntradasAlAzarEnCadaPantallaYLuegoSaleConEscape) {
  const int segundos = segundos_de_tormenta();
  const std::string dir = carpeta_de_prueba();
  arnes::ServidorX x(1920, 1080);
  Partida j(x, dir, JUEGO);
  auto& p = j.proceso();
  ASSERT_TRUE(j.esperar_titulo(Ms(30000))) << j.fallo("the title never showed");

  const unsigned semilla = std::random_device{}();
  std::mt19937 azar(semilla);
  RecordProperty("semilla", std::to_string(semilla));
  auto entre = [&](int a, int b) { return std::uniform_int_distribution<int>(a, b)(azar); };

  // Keys a player may press anywhere; Escape is sent apart.
  std::vector<arnes::Tecla> teclas{XK_Up,  XK_Down,   XK_Left,  XK_Right,    XK_w,   XK_s,         XK_a,
                                   XK_d,   XK_Return, XK_space, XK_KP_Enter, XK_Tab, XK_BackSpace, XK_Home,
                                   XK_End, XK_F1,     XK_F5,    XK_Insert,   XK_1,   XK_9};
  for (arnes::Tecla k = XK_a; k <= XK_z; ++k) teclas.push_back(k);
  const arnes::Tecla flechas[] = {XK_Up, XK_Down, XK_Left, XK_Right};

  std::map<Vista, int> vistas;
  long eventos = 0, escapes = 0;
  long pico_kb = 0;
  const auto fin = Reloj::now() + std::chrono::seconds(segundos);
  while (Reloj::now() < fin) {
    ASSERT_TRUE(p.vivo()) << j.fallo("the game ended during the storm (" + std::to_string(eventos) +
                                     " events sent; seed " + std::to_string(semilla) + ")");
    pico_kb = std::max(pico_kb, p.pico_memoria_kb());
    const Vista v = ver(x.capturar());
    ++vistas[v];
    const int accion = entre(0, 99);
    if (accion < 8 && (v == Vista::Juego || v == Vista::Pausa)) {
      // Escape on the title would end the run, and the pause's last picture
      // stays up while the title it chose starts: send it only when play or
      // the pause still shows after a quiet while with no key in flight.
      std::this_thread::sleep_for(Ms(800));
      const Vista otra = ver(x.capturar());
      if (otra == Vista::Juego || otra == Vista::Pausa) {
        x.tecla(XK_Escape, Ms(entre(10, 120)));
        ++escapes;
        ++eventos;
      }
    } else if (accion < 45) {
      x.tecla(teclas[size_t(entre(0, int(teclas.size()) - 1))], Ms(entre(5, 250)));
      ++eventos;
    } else if (accion < 70) {
      x.tecla(flechas[entre(0, 3)], Ms(entre(150, 1500)));
      ++eventos;
    } else if (accion < 85) {
      // A burst: many presses in one event batch.
      const int n = entre(5, 25);
      for (int i = 0; i < n; ++i) x.tecla(teclas[size_t(entre(0, int(teclas.size()) - 1))], Ms(1));
      eventos += n;
    } else if (accion < 95) {
      x.clic(unsigned(entre(1, 5)));
      ++eventos;
    } else {
      std::this_thread::sleep_for(Ms(entre(100, 800)));
    }
  }
  ASSERT_TRUE(p.vivo()) << j.fallo("the game ended during the storm");

  // Still answering: out through the title with status 0.
  const bool salio = j.salir_con_escape(12);
  if (!salio) {
    j.esperar([](const Captura&) { return true; }, Ms(100));
    FAIL() << j.fallo("the game did not answer the Escape rounds after the storm (seed " +
                      std::to_string(semilla) + ")");
  }
  EXPECT_EQ(p.senal(), 0) << j.fallo("crash");
  EXPECT_EQ(p.codigo(), 0) << j.fallo("exit status after the storm");

  std::cout << "[ cifra    ] storm: " << segundos << " s, " << eventos << " events (" << escapes
            << " Escapes), peak memory " << pico_kb / 1024 << " MiB, seed " << semilla << "\n";
  for (const auto& [vista, n] : vistas)
    std::cout << "[ cifra    ]   looked at " << nombre(vista) << ": " << n << "\n";
  // The storm went beyond the title: a game was played.
  EXPECT_GT(vistas[Vista::Menu] + vistas[Vista::Juego], 0) << "the storm never left the title";
}

}  // namespace
}  // namespace programa
