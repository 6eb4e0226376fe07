#pragma once
// The whole-program harness: a virtual X server of a given size with a window
// manager on it, a program started under a time bound, keys and mouse
// buttons sent to it as a player would, the screen read back, and the
// program's exit status, CPU time and peak memory.
//
// Nothing here knows the game: the tests that use it do.

#include <sys/types.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

struct _XDisplay;  // Xlib's Display, without its header

namespace arnes {

using Ms = std::chrono::milliseconds;

// The guards the harness and the checks keep on real time, as shares of the
// test's own limit (comun/limite.hpp): a hang then fails with the check's
// message, its screen and the program's output kept, before CTest stops the
// test without a word. A tool run by hand gets the default limit's shares.
// Only guards: no passing run comes near them.
//
// The X server and its window manager's start, all of it: under the default
// limit of a minute a start that hangs fails in under half of it.
Ms limite_arranque();
// One wait of a check: for a screen, for the program to end or to stand
// still on its clock. A check gives up at the first that runs out, so at
// most two run out one after the other (a stuck program holds both the
// measure on a screen and the wait for the next), and the rounds of Escape
// that lead a stuck program out (a quarter of a minute) still fit.
Ms limite_espera();

// An X key symbol (XK_Return, ...), as <X11/keysym.h> names them; the X
// headers themselves stay out of the tests, whose names they would clash with.
using Tecla = unsigned long;

struct Rgb {
  int r = 0, g = 0, b = 0;
  bool operator==(const Rgb&) const = default;
};

struct Caja {
  int x = 0, y = 0, w = 0, h = 0;
  bool operator==(const Caja&) const = default;
  bool vacia() const { return w <= 0 || h <= 0; }
  int derecha() const { return x + w; }  // one past the last column
  int abajo() const { return y + h; }    // one past the last row
};

// One picture of the whole screen, 8 bits a channel.
class Captura {
 public:
  Captura() = default;
  Captura(int w, int h) : w_(w), h_(h), rgb_(size_t(w) * h * 3) {}
  int w() const { return w_; }
  int h() const { return h_; }
  bool vacia() const { return rgb_.empty(); }
  Rgb en(int x, int y) const;
  void poner(int x, int y, Rgb c);
  // Pixels of `zona` (clipped to the picture) for which `cumple` holds.
  int contar(Caja zona, const std::function<bool(Rgb)>& cumple) const;
  // The smallest box holding every pixel of `zona` for which `cumple` holds.
  Caja caja_de(Caja zona, const std::function<bool(Rgb)>& cumple) const;
  // Writes the picture as PNG; false (and nothing thrown) on failure.
  bool guardar_png(const std::string& ruta) const;

 private:
  int w_ = 0, h_ = 0;
  std::vector<uint8_t> rgb_;
};

// A virtual X server (Xvfb) of ancho x alto at 24 bits, on a display number
// of its own, with a small window manager running, so that a full-screen
// request is honoured. Everything stops when the object goes. A start that
// fails or hangs (within limite_arranque()) throws, naming the program at
// fault, how it ended, and the end of its error output.
class ServidorX {
 public:
  ServidorX(int ancho, int alto, bool con_gestor = true);
  ~ServidorX();
  ServidorX(const ServidorX&) = delete;
  ServidorX& operator=(const ServidorX&) = delete;

  const std::string& display() const { return display_; }
  int ancho() const { return ancho_; }
  int alto() const { return alto_; }

  Captura capturar();
  // A key as a player presses it: down, held for `pulsada`, up.
  void tecla(Tecla k, Ms pulsada = Ms(40));
  void pulsar(Tecla k);
  void soltar(Tecla k);
  void clic(unsigned boton);
  // Which window has the keyboard focus, for a failure's message.
  std::string foco();
  // Whether a top-level window of the size of the screen is mapped.
  bool ventana_a_pantalla_completa();

 private:
  using Plazo = std::chrono::steady_clock::time_point;
  void arrancar(bool con_gestor, Plazo fin);
  bool gestor_en_marcha(Plazo fin);  // whether the manager maps windows by `fin`
  // "" while Xvfb and the manager run; else which of them ended, how,
  // `cuando`, and the end of what it wrote on its error output.
  std::string caido(const std::string& cuando);
  void parar();
  int ancho_, alto_;
  pid_t xvfb_ = -1, gestor_ = -1;
  std::string registros_;  // a folder of their error outputs while they run
  std::string display_;
  ::_XDisplay* dpy_ = nullptr;
};

// A program started in its own process group with a fixed environment, its
// standard output and error written to files. The group is killed when the
// object goes, so nothing a test starts outlives it.
class Proceso {
 public:
  struct Opciones {
    std::vector<std::string> argv = {};
    std::string directorio = {};                      // working folder; "" keeps the test's
    std::map<std::string, std::string> entorno = {};  // set in the child
    std::vector<std::string> sin_entorno = {};        // removed in the child
    std::string salida = {};                          // base path of the .out and .err files
  };
  explicit Proceso(Opciones o);
  ~Proceso();
  Proceso(const Proceso&) = delete;
  Proceso& operator=(const Proceso&) = delete;

  pid_t pid() const { return pid_; }
  bool vivo();
  // Waits up to `limite` for the program to end. Returns whether it ended.
  bool esperar(Ms limite);
  // Ends the whole group at once (SIGKILL) and reaps the program.
  void matar();

  // Once ended: the exit status, or -1 when a signal ended it.
  int codigo() const { return codigo_; }
  int senal() const { return senal_; }
  // A description for a failed check: status or signal, and the tail of stderr.
  std::string resumen() const;

  // While alive: CPU time of every thread so far, and the peak resident size.
  double cpu_segundos() const;
  long pico_memoria_kb() const;

  std::string leer_salida() const;   // stdout so far
  std::string leer_errores() const;  // stderr so far

 private:
  void anotar(int estado);
  Opciones op_;
  pid_t pid_ = -1;
  bool terminado_ = false;
  int codigo_ = -1, senal_ = 0;
};

struct RelojCompartido;

// The clock of a program started with `entorno()` in its environment: a
// preloaded library stands in for the media layer's tick counter and sleep
// (SDL_GetTicks, SDL_GetTicks64, SDL_Delay). Running, its time is real time.
// The test can stop it, let it run a given stretch, and see when the
// program's main thread waits on the stopped clock, every picture presented
// before that wait on display (in play, the frame before the one whose
// deadline it may be waiting for):
// a screen that lasts a moment stays on display as long as the test looks,
// and a stretch of the program's life is measured on its own time, however
// fast or slow the machine. Made stopped at 0 (the program waits at its
// first sleep) or running from 0; `archivo` holds the shared clock.
class RelojDelPrograma {
 public:
  RelojDelPrograma(const std::string& archivo, bool parado);
  ~RelojDelPrograma();
  RelojDelPrograma(const RelojDelPrograma&) = delete;
  RelojDelPrograma& operator=(const RelojDelPrograma&) = delete;

  std::map<std::string, std::string> entorno() const;
  Ms ahora() const;  // the program's time
  bool parado() const;
  // Running with no end set: stops it where it is (running to a set end,
  // it stops there by itself).
  void parar();
  // Stopped: lets it run `tramo` more; then it stops by itself.
  void correr(Ms tramo);
  // Stopped: lets it run with no end.
  void soltar();
  // Whether the program's main thread waits on the stopped clock; `sigue`
  // (e.g. the program is alive) is asked too, and ends the wait when false.
  bool esperar_parado(const std::function<bool()>& sigue, Ms limite);
  // Sleeps the main thread began so far: one a frame for a paced loop.
  uint64_t esperas() const;

 private:
  std::string archivo_;
  RelojCompartido* r_ = nullptr;
};

// Share of one core the program used over `ventana` of wall time, from its
// CPU time (user plus system, all threads); NaN when it cannot be read.
double cuota_cpu(const Proceso& p, Ms ventana);

// Calls `cond` every `paso` until it holds or `limite` has passed.
bool esperar_hasta(const std::function<bool()>& cond, Ms limite, Ms paso = Ms(50));

// Reads a whole file; "" when it cannot.
std::string leer_archivo(const std::string& ruta);

}  // namespace arnes
