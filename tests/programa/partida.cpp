#include "programa/partida.hpp"

#include <X11/keysym.h>

#include <chrono>
#include <thread>

#include "programa/comun.hpp"

namespace programa {

Partida::Partida(arnes::ServidorX& x, const std::string& carpeta, const std::string& programa,
                 std::map<std::string, std::string> entorno, std::vector<std::string> sin_entorno)
    : x_(x), carpeta_(carpeta) {
  auto env = entorno_x(x);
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

bool es_pausa(const Captura& c) {
  return panel_en_su_sitio(c, panel_pausa(c.w(), c.h()), "PAUSA", OPCIONES_PAUSA, 0);
}

bool es_juego(const Captura& c) { return vista_en_su_sitio(c, juego_en(c.w(), c.h())); }

Paso recorrer(Partida& j, const std::function<void(Paso, const Captura&)>& en_paso) {
  auto visto = [&](Paso p) {
    if (en_paso) en_paso(p, j.ultima());
  };
  auto& x = j.x();
  if (!j.esperar_intro()) return Paso::Intro;
  visto(Paso::Intro);
  if (!j.esperar_titulo()) return Paso::Intro;
  visto(Paso::Titulo);
  x.tecla(XK_Return);
  if (!j.esperar([](const Captura& c) { return es_menu(c, 2); }, Ms(10000))) return Paso::Titulo;
  visto(Paso::Menu);
  x.tecla(XK_Return);
  if (!j.esperar(es_juego, Ms(20000))) return Paso::Menu;
  visto(Paso::Juego);
  // A few moves (the collector stands still while the rabbit sows; they
  // are taken once it has done).
  for (arnes::Tecla k : {XK_Right, XK_Down, XK_Left, XK_Up}) x.tecla(k, Ms(400));
  x.tecla(XK_Escape);
  if (!j.esperar(es_pausa, Ms(10000))) return Paso::Juego;
  visto(Paso::Pausa);
  x.tecla(XK_Down);
  std::this_thread::sleep_for(Ms(200));
  x.tecla(XK_Return);
  if (!j.esperar(es_titulo, Ms(20000))) return Paso::Pausa;
  visto(Paso::VueltaAlTitulo);
  x.tecla(XK_Escape);
  if (!j.proceso().esperar(Ms(10000))) return Paso::VueltaAlTitulo;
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

Fin jugar_hasta_perder(Partida& j, const std::function<void(Fin, const Captura&)>& en_paso) {
  auto visto = [&](Fin f) {
    if (en_paso) en_paso(f, j.ultima());
  };
  auto& x = j.x();
  if (!j.esperar_titulo(Ms(30000))) return Fin::Nada;
  x.tecla(XK_Return);
  if (!j.esperar([](const Captura& c) { return es_menu(c, 2); }, Ms(10000))) return Fin::Nada;
  for (int i = 0; i < 3; ++i) {
    x.tecla(XK_Down);
    std::this_thread::sleep_for(Ms(150));
  }
  if (!j.esperar([](const Captura& c) { return es_menu(c, 5); }, Ms(5000))) return Fin::Nada;
  visto(Fin::Menu);
  x.tecla(XK_Return);
  if (!j.esperar(es_juego, Ms(20000))) return Fin::Menu;
  visto(Fin::Juego);

  // The rats steer straight at the collector without a path and wedge
  // themselves behind walls (on the first level, in the middle corridor), so
  // the collector goes to them: down its column, then down and right
  // together, which turns it into the first corridor to the right (each axis
  // stops at walls by itself). A new press during the game-over screen would
  // end it; that screen follows a death sequence, which blanks the score
  // column, so keys are pressed only right after a look at the lives in it.
  bool fin = false;
  int miradas = 0, tandas = 0;
  auto jugando = [&] {
    const bool ok =
        j.esperar([](const Captura& c) { return es_game_over(c) || vidas_a_la_vista(c); }, Ms(30000));
    fin = ok && es_game_over(j.ultima());
    return ok && !fin;
  };
  // Looks at the screen for `tramo`: true when the game-over screen shows.
  auto mirar = [&](Ms tramo) {
    const auto hasta = std::chrono::steady_clock::now() + tramo;
    while (std::chrono::steady_clock::now() < hasta) {
      if (!j.esperar([](const Captura&) { return true; }, Ms(100))) return false;
      if (++miradas % 50 == 0) j.guardar_ultima("persecucion" + std::to_string(miradas / 50 % 8));
      if (es_game_over(j.ultima())) return true;
      std::this_thread::sleep_for(Ms(30));
    }
    return false;
  };
  const arnes::Tecla desvios[][2] = {
      {XK_Up, XK_Right}, {XK_Down, XK_Left}, {XK_Up, XK_Left}, {XK_Right, XK_Down}};
  const auto limite = std::chrono::steady_clock::now() + std::chrono::seconds(240);
  while (!fin && std::chrono::steady_clock::now() < limite && j.proceso().vivo()) {
    ++tandas;
    if (!jugando()) break;
    x.pulsar(XK_Down);
    fin = mirar(Ms(300));
    if (!fin && jugando()) {
      x.pulsar(XK_Right);
      fin = mirar(Ms(6000));
      x.soltar(XK_Right);
    }
    x.soltar(XK_Down);
    if (fin || !jugando()) continue;
    // Not found this time: a wander elsewhere before the next try.
    const auto& d = desvios[tandas % std::size(desvios)];
    x.pulsar(d[0]);
    x.pulsar(d[1]);
    fin = mirar(Ms(1500));
    x.soltar(d[0]);
    x.soltar(d[1]);
  }
  if (!fin) {
    j.anotar("no game over after " + std::to_string(tandas) + " tries; keyboard focus on " + x.foco());
    return Fin::Juego;
  }
  visto(Fin::GameOver);
  if (!j.esperar(es_iniciales, Ms(10000))) return Fin::GameOver;
  visto(Fin::Iniciales);
  x.tecla(XK_Return);
  if (!j.esperar(es_titulo, Ms(20000))) return Fin::Iniciales;
  visto(Fin::Titulo);
  x.tecla(XK_Escape);
  if (!j.proceso().esperar(Ms(10000))) return Fin::Titulo;
  return Fin::Salida;
}

}  // namespace programa
