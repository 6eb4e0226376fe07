#pragma once
// One run of the game under a virtual X server, driven as a player would:
// wait for a screen by looking at it, press keys, leave by Escape.

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "programa/arnes.hpp"
#include "programa/vista.hpp"

namespace programa {

using arnes::Ms;

class Partida {
 public:
  // Starts `programa` (the game unless said otherwise) from a working
  // folder of its own, with the X display of `x` and a silent audio device,
  // plus `entorno`.
  Partida(arnes::ServidorX& x, const std::string& carpeta, const std::string& programa,
          std::map<std::string, std::string> entorno = {}, std::vector<std::string> sin_entorno = {});

  arnes::ServidorX& x() { return x_; }
  arnes::Proceso& proceso() { return *p_; }
  const Captura& ultima() const { return ultima_; }

  // Looks at the screen every `paso` until `es` holds of it (true), or the
  // program ends or `limite` passes (false).
  bool esperar(const std::function<bool(const Captura&)>& es, Ms limite, Ms paso = Ms(40));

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
  bool esperar_intro(Ms limite = Ms(20000));
  bool esperar_titulo(Ms limite = Ms(20000));

 private:
  arnes::ServidorX& x_;
  std::string carpeta_;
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

// Walks the road. `en_paso` is called as each step's screen shows, with its
// picture (the checks and measures of a test go there). Returns the last
// step whose screen was seen; Salida when the program then ended by itself.
// The run's state is left for the caller to judge.
Paso recorrer(Partida& j, const std::function<void(Paso, const Captura&)>& en_paso = {});

// The end of a game: from the title, the difficulty menu's hardest grade
// (Down three times), then the collector sent after the rats until they
// have taken every life. Calls `en_paso` with "game over" and "initials" as they
// show, then confirms the initials and leaves from the title. Returns what
// it saw last, as a word for messages.
enum class Fin { Nada, Menu, Juego, GameOver, Iniciales, Titulo, Salida };
const char* nombre(Fin f);
Fin jugar_hasta_perder(Partida& j, const std::function<void(Fin, const Captura&)>& en_paso = {});

// Whether the picture is the title screen as far as the tests need: its
// big yellow title, and no menu over it.
bool es_titulo(const Captura& c);
// The difficulty menu settled with option `marcada` highlighted; the pause
// menu settled on its first option; play with the world view and the score
// column where they belong.
bool es_menu(const Captura& c, int marcada);
bool es_pausa(const Captura& c);
bool es_juego(const Captura& c);

}  // namespace programa
