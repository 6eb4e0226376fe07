#pragma once
// One run of the game under a virtual X server, driven as a player would:
// wait for a screen by looking at it, press keys, leave by Escape. A run may
// have its clock in the test's hand (arnes::RelojDelPrograma): then a screen
// that lasts a moment is held while it is looked at, play goes a few frames
// at a time, and a CPU share is measured over the program's own time.

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "programa/arnes.hpp"
#include "programa/vista.hpp"

namespace programa {

using arnes::Ms;

// How long a wait for a screen or for the program may last: only a guard
// against a hang, far beyond what any step takes on a busy machine, and a
// share of the test's limit, so that a hang fails with the check's own
// message and its screen kept. No passing run depends on it.
using arnes::limite_espera;

class Partida {
 public:
  // Starts `programa` (the game unless said otherwise) from a working
  // folder of its own, with the X display of `x` and a silent audio device,
  // plus `entorno`. With `reloj_parado` the program runs on a clock in the
  // test's hand, stopped at 0: it waits at its first frame until let go.
  Partida(arnes::ServidorX& x, const std::string& carpeta, const std::string& programa,
          std::map<std::string, std::string> entorno = {}, std::vector<std::string> sin_entorno = {},
          bool reloj_parado = false);

  arnes::ServidorX& x() { return x_; }
  arnes::Proceso& proceso() { return *p_; }
  const Captura& ultima() const { return ultima_; }

  // Looks at the screen every `paso` until `es` holds of it (true), or the
  // program ends or `limite` passes (false).
  bool esperar(const std::function<bool(const Captura&)>& es, Ms limite = arnes::limite_espera(),
               Ms paso = Ms(40));
  // Looks at the screen once.
  const Captura& mirar();

  // With the program's clock:
  bool con_reloj() const { return reloj_ != nullptr; }
  arnes::RelojDelPrograma& reloj() { return *reloj_; }
  // Until the program waits on the stopped clock, the last picture it
  // presented on display (stopping it first when it runs freely). False
  // when it ended first.
  bool parada();
  // Stopped: lets the program run `tramo` of its own time, then waits as
  // parada() does.
  bool avanzar(Ms tramo);
  // Lets the program run freely.
  void seguir();
  // The share of one core the program uses over `ventana`: with its clock,
  // over that much of its own time, run from a stop and stopped again (the
  // clock is then left as it was found); without it, over wall time.
  double cuota_cpu(Ms ventana);

  // The run's state for a failed check: `que`, the program's status and
  // error output, and where the last picture of the screen was kept.
  std::string fallo(const std::string& que);
  // A line for that state, of what the driver saw on the way.
  void anotar(const std::string& que);
  // Keeps the last picture of the screen as `nombre`.png in the run's folder.
  void guardar_ultima(const std::string& nombre);

  // Rounds of Escape, Escape, Down, Return, a third of a second apart, until
  // the program ends: from any screen this leads to the title and out
  // (play opens the pause, whose second option leads to the title; the
  // initials and result screens end on Return or any key). True when the
  // program ended within `rondas` rounds.
  bool salir_con_escape(int rondas = 10);

  // The intro, then the title, as the program opens.
  bool esperar_intro(Ms limite = arnes::limite_espera());
  bool esperar_titulo(Ms limite = arnes::limite_espera());

 private:
  arnes::ServidorX& x_;
  std::string carpeta_;
  std::unique_ptr<arnes::RelojDelPrograma> reloj_;
  std::unique_ptr<arnes::Proceso> p_;
  Captura ultima_;
  int guardadas_ = 0;
  std::string diario_;
};

// The road every whole-program check walks, as a player: the intro, the
// title, Return for the difficulty menu, Return for a game at the grade it
// offers, two seconds of play, Escape for the pause, its second option back
// to the title, and Escape there to leave.
enum class Paso { Intro, Titulo, Menu, Juego, Pausa, VueltaAlTitulo, Salida };
const char* nombre(Paso p);

// Walks the road, on a run whose clock starts stopped. `en_paso` is called
// as each step's screen shows, with its picture (the checks and measures of
// a test go there); the intro's is taken with the clock held one second in,
// between the intro's sweep and its fade. Returns the last step whose screen
// was seen; Salida when the program then ended by itself. The run's state is
// left for the caller to judge.
Paso recorrer(Partida& j, const std::function<void(Paso, const Captura&)>& en_paso = {});

// The end of a game, on a run with the program's clock: from the title, the
// difficulty menu's hardest grade (Down three times), then the collector
// sent after the nearest rat, a few frames at a time, until the rats have
// taken every life. Calls `en_paso` with "game over" (the clock stopped
// within a tenth of a second of the screen's start) and "initials" as they
// show, then confirms the initials and leaves from the title. Returns what
// it saw last, as a word for messages.
enum class Fin { Nada, Menu, Juego, GameOver, Iniciales, Titulo, Salida };
const char* nombre(Fin f);
Fin jugar_hasta_perder(Partida& j, const std::function<void(Fin, const Captura&)>& en_paso = {});

// Whether the picture is the title screen as far as the tests need: its
// big yellow title, and no menu over it.
bool es_titulo(const Captura& c);
// The difficulty menu settled with option `marcada` highlighted; the pause
// menu settled on its first option, or on option `marcada`; play with the
// world view and the score column where they belong.
bool es_menu(const Captura& c, int marcada);
bool es_pausa(const Captura& c);
bool es_pausa_marcada(const Captura& c, int marcada);
bool es_juego(const Captura& c);

}  // namespace programa
