#include "programa/partida.hpp"

#include <X11/keysym.h>

#include <chrono>
#include <iostream>
#include <limits>
#include <sstream>
#include <stdexcept>
#include <thread>

#include "comun/limite.hpp"
#include "programa/comun.hpp"
#include "programa/persecucion.hpp"

namespace programa {

namespace {
// The share of the test's limit the hunt of a lost game may take.
constexpr double PARTE_CAZA = 0.4;
}  // namespace

Partida::Partida(arnes::ServidorX& x, const std::string& carpeta, const std::string& programa,
                 std::map<std::string, std::string> entorno, std::vector<std::string> sin_entorno,
                 bool reloj_parado)
    : x_(x), carpeta_(carpeta) {
  auto env = entorno_x(x);
  if (reloj_parado) {
    reloj_ = std::make_unique<arnes::RelojDelPrograma>(carpeta + "/reloj", true);
    for (auto& [k, v] : reloj_->entorno()) env[k] = v;
  }
  for (auto& [k, v] : entorno) env[k] = v;
  // The program finds its files beside itself: start it somewhere else.
  p_ = std::make_unique<arnes::Proceso>(arnes::Proceso::Opciones{.argv = {programa},
                                                                 .directorio = carpeta,
                                                                 .entorno = env,
                                                                 .sin_entorno = sin_entorno,
                                                                 .salida = carpeta + "/juego"});
}

bool Partida::esperar(const std::function<bool(const Captura&)>& es, Ms limite, Ms paso) {
  return arnes::esperar_hasta(
             [&] {
               if (!p_->vivo()) return true;
               ultima_ = x_.capturar();
               return es(ultima_);
             },
             limite, paso) &&
         p_->vivo();
}

const Captura& Partida::mirar() {
  ultima_ = x_.capturar();
  return ultima_;
}

bool Partida::parada() {
  if (!reloj_->parado()) reloj_->parar();
  return reloj_->esperar_parado([&] { return p_->vivo(); }, limite_espera());
}

bool Partida::avanzar(Ms tramo) {
  reloj_->correr(tramo);
  return parada();
}

void Partida::seguir() { reloj_->soltar(); }

double Partida::cuota_cpu(Ms ventana) {
  if (!reloj_) return arnes::cuota_cpu(*p_, ventana);
  const bool corria = !reloj_->parado();
  // No figure (the program ended) is not a small one: it fails every bound.
  constexpr double NINGUNA = std::numeric_limits<double>::quiet_NaN();
  if (!parada()) return NINGUNA;
  const double antes = p_->cpu_segundos();
  if (!avanzar(ventana)) return NINGUNA;
  const double despues = p_->cpu_segundos();
  if (corria) seguir();
  if (antes < 0 || despues < 0) return NINGUNA;
  return (despues - antes) / std::chrono::duration<double>(ventana).count();
}

void Partida::anotar(const std::string& que) { diario_ += que + "\n"; }

std::string Partida::fallo(const std::string& que) {
  std::string s = que + "\n" + diario_ + "the game: " + p_->resumen();
  if (!ultima_.vacia()) s += guardar(ultima_, carpeta_, "pantalla" + std::to_string(++guardadas_));
  return s;
}

void Partida::guardar_ultima(const std::string& nombre) {
  if (!ultima_.vacia()) guardar(ultima_, carpeta_, nombre);
}

bool Partida::salir_con_escape(int rondas) {
  if (reloj_) reloj_->soltar();  // a stopped program takes no key
  const arnes::Tecla ronda[] = {XK_Escape, XK_Escape, XK_Down, XK_Return};
  for (int r = 0; r < rondas; ++r)
    for (arnes::Tecla k : ronda) {
      if (!p_->vivo()) return true;
      x_.tecla(k);
      if (p_->esperar(Ms(300))) return true;
    }
  return p_->esperar(Ms(2000));
}

bool Partida::esperar_intro(Ms limite) { return esperar(es_intro, limite); }

bool Partida::esperar_titulo(Ms limite) { return esperar(es_titulo, limite); }

bool es_titulo(const Captura& c) {
  // The title's letters, pure yellow (the background never is: its blue
  // never falls below 1), fill the top third of the display.
  const int letras = c.contar({0, 0, c.w(), c.h() / 3}, [](Rgb v) { return v == Rgb{255, 255, 0}; });
  if (letras < 3000) return false;
  // Not a menu over it: the difficulty panel's margin is not black.
  const Panel p = panel_dificultad(c.w(), c.h());
  return c.contar({p.caja.x, p.caja.y, 12, p.caja.h}, negro) < p.caja.h * 12 * 9 / 10;
}

const char* nombre(Paso p) {
  switch (p) {
    case Paso::Intro: return "intro";
    case Paso::Titulo: return "title";
    case Paso::Menu: return "difficulty menu";
    case Paso::Juego: return "play";
    case Paso::Pausa: return "pause";
    case Paso::VueltaAlTitulo: return "back at the title";
    case Paso::Salida: return "exit";
  }
  return "?";
}

const char* nombre(Fin f) {
  switch (f) {
    case Fin::Nada: return "nothing";
    case Fin::Menu: return "difficulty menu";
    case Fin::Juego: return "play";
    case Fin::GameOver: return "game over";
    case Fin::Iniciales: return "initials entry";
    case Fin::Titulo: return "back at the title";
    case Fin::Salida: return "exit";
  }
  return "?";
}

namespace {
const std::vector<std::string> OPCIONES_DIFICULTAD{"MUY FÁCIL", "FÁCIL",       "NORMAL",
                                                   "DIFÍCIL",   "MUY DIFÍCIL", "EXTREMO"};
const std::vector<std::string> OPCIONES_PAUSA{"CONTINUAR", "SALIR AL MENÚ"};
}  // namespace

bool es_menu(const Captura& c, int marcada) {
  return panel_en_su_sitio(c, panel_dificultad(c.w(), c.h()), "DIFICULTAD", OPCIONES_DIFICULTAD, marcada);
}

bool es_pausa(const Captura& c) { return es_pausa_marcada(c, 0); }

bool es_pausa_marcada(const Captura& c, int marcada) {
  return panel_en_su_sitio(c, panel_pausa(c.w(), c.h()), "PAUSA", OPCIONES_PAUSA, marcada);
}

bool es_juego(const Captura& c) { return vista_en_su_sitio(c, juego_en(c.w(), c.h())); }

Paso recorrer(Partida& j, const std::function<void(Paso, const Captura&)>& en_paso) {
  auto visto = [&](Paso p) {
    if (en_paso) en_paso(p, j.ultima());
  };
  if (!j.con_reloj()) throw std::logic_error("the road is walked on a run with the program's clock");
  auto& x = j.x();
  // The intro's first frame, its clock stopped at its start; then one second
  // of it, past its sweep (0.8 s) and before its fade (1.5 s).
  if (!j.parada() || !j.avanzar(Ms(1000)) || !es_intro(j.mirar())) return Paso::Intro;
  visto(Paso::Intro);
  j.seguir();
  if (!j.esperar_titulo()) return Paso::Intro;
  visto(Paso::Titulo);
  x.tecla(XK_Return);
  if (!j.esperar([](const Captura& c) { return es_menu(c, 2); })) return Paso::Titulo;
  visto(Paso::Menu);
  x.tecla(XK_Return);
  if (!j.esperar(es_juego)) return Paso::Menu;
  visto(Paso::Juego);
  // A few moves (the collector stands still while the rabbit sows; they
  // are taken once it has done).
  for (arnes::Tecla k : {XK_Right, XK_Down, XK_Left, XK_Up}) x.tecla(k, Ms(400));
  x.tecla(XK_Escape);
  if (!j.esperar(es_pausa)) return Paso::Juego;
  visto(Paso::Pausa);
  x.tecla(XK_Down);
  if (!j.esperar([](const Captura& c) { return es_pausa_marcada(c, 1); })) return Paso::Pausa;
  x.tecla(XK_Return);
  if (!j.esperar(es_titulo)) return Paso::Pausa;
  visto(Paso::VueltaAlTitulo);
  x.tecla(XK_Escape);
  if (!j.proceso().esperar(limite_espera())) return Paso::VueltaAlTitulo;
  return Paso::Salida;
}

namespace {

// Whether play shows: the score column's lives value is drawn in yellow.
// The death sequence blanks the column, and the game-over screen darkens it.
bool vidas_a_la_vista(const Captura& c) {
  const Juego g = juego_en(c.w(), c.h());
  const double s = g.columna.h / 672.0;
  const Caja zona{g.columna.x + int(56 * s), g.columna.y + int(182 * s), int(46 * s), int(30 * s)};
  return c.contar(zona, amarillo) >= 10;
}

}  // namespace

namespace {

// The keys the hunt may hold.
void sostener(arnes::ServidorX& x, Teclas& sostenidas, const Teclas& nuevas) {
  const std::pair<bool Teclas::*, arnes::Tecla> todas[] = {{&Teclas::izquierda, XK_Left},
                                                           {&Teclas::derecha, XK_Right},
                                                           {&Teclas::arriba, XK_Up},
                                                           {&Teclas::abajo, XK_Down}};
  for (const auto& [campo, tecla] : todas) {
    if (sostenidas.*campo && !(nuevas.*campo)) x.soltar(tecla);
    if (!(sostenidas.*campo) && nuevas.*campo) x.pulsar(tecla);
  }
  sostenidas = nuevas;
}

}  // namespace

Fin jugar_hasta_perder(Partida& j, const std::function<void(Fin, const Captura&)>& en_paso) {
  auto visto = [&](Fin f) {
    if (en_paso) en_paso(f, j.ultima());
  };
  if (!j.con_reloj()) throw std::logic_error("the hunt is played on a run with the program's clock");
  auto& x = j.x();
  j.seguir();
  if (!j.esperar_titulo()) return Fin::Nada;
  x.tecla(XK_Return);
  for (int marcada = 2; marcada <= 5; ++marcada) {
    if (!j.esperar([marcada](const Captura& c) { return es_menu(c, marcada); })) return Fin::Nada;
    if (marcada < 5) x.tecla(XK_Down);
  }
  visto(Fin::Menu);
  x.tecla(XK_Return);
  if (!j.esperar(es_juego)) return Fin::Menu;
  visto(Fin::Juego);

  // The hunt, a tenth of a second of the game at a time, the clock stopped
  // while the screen is read: the same at any speed of the machine. Between
  // lives the death sequence blanks the score column (the keys are let go);
  // a screen that waits for a key there (a level's summary, were the
  // collector to sweep a whole level on its way) is answered with Return.
  const Juego g = juego_en(x.ancho(), x.alto());
  constexpr Ms PASO{100};
  constexpr int PASOS_SIN_JUEGO = 40;  // longer than a death sequence
  // The hunt takes about 15 s of the game's time, which runs no faster than
  // real time: only a guard against one that never ends, a share of the
  // test's limit that leaves room, once run out, for two waits of a screen
  // after it and the rounds of Escape.
  const Ms limite_caza = brumelio::prueba::guarda(PARTE_CAZA);
  Teclas sostenidas;
  int pasos = 0, sin_juego = 0, miradas = 0;
  bool fin = false;
  if (!j.parada()) return Fin::Juego;
  const Ms inicio = j.reloj().ahora();
  const auto inicio_real = std::chrono::steady_clock::now();
  while (std::chrono::steady_clock::now() - inicio_real < limite_caza) {
    const Captura& c = j.mirar();
    if (es_game_over(c)) {
      fin = true;
      break;
    }
    Teclas nuevas;
    if (vidas_a_la_vista(c)) {
      sin_juego = 0;
      const Escena e = leer_escena(c, g);
      // Unseen while it blinks, the collector keeps its way.
      nuevas = e.recogedor ? teclas_de_caza(e) : sostenidas;
      if (++miradas % 100 == 0) {
        j.guardar_ultima("persecucion" + std::to_string(miradas / 100 % 8));
        j.anotar("hunt: " + texto(e));
      }
    } else if (++sin_juego % PASOS_SIN_JUEGO == 0) {
      x.tecla(XK_Return, Ms(0));
    }
    sostener(x, sostenidas, nuevas);
    ++pasos;
    if (!j.avanzar(PASO)) break;
  }
  sostener(x, sostenidas, {});
  const double juego_s = (j.reloj().ahora() - inicio).count() / 1000.0;
  const double real_s = std::chrono::duration<double>(std::chrono::steady_clock::now() - inicio_real).count();
  std::cout << "[ cifra    ] hunt: " << pasos << " steps, " << juego_s << " s of the game's time in "
            << real_s << " s, " << miradas << " looks at play" << std::endl;
  if (!fin) {
    std::ostringstream s;
    s << "no game over after " << pasos << " steps of the hunt, " << juego_s << " s of the game's time in "
      << real_s << " s (its guard " << limite_caza.count() / 1000.0 << " s); keyboard focus on " << x.foco();
    j.anotar(s.str());
    return Fin::Juego;
  }
  visto(Fin::GameOver);
  j.seguir();
  if (!j.esperar(es_iniciales)) return Fin::GameOver;
  visto(Fin::Iniciales);
  x.tecla(XK_Return);
  if (!j.esperar(es_titulo)) return Fin::Iniciales;
  visto(Fin::Titulo);
  x.tecla(XK_Escape);
  if (!j.proceso().esperar(limite_espera())) return Fin::Titulo;
  return Fin::Salida;
}

}  // namespace programa
