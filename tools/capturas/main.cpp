// brumelio-capturas: the two pictures of the game the README shows, taken
// from the real game as a player meets it, on a virtual X server of
// 1920 x 1080 with a window manager, and scaled to 960 pixels wide.
#include <SDL.h>
#include <X11/keysym.h>

#include <chrono>
#include <exception>
#include <filesystem>
#include <iostream>
#include <string>
#include <thread>
#include <vector>

#include "base/herramienta.hpp"
#include "base/png.hpp"
#include "base/sdl_ptr.hpp"
#include "programa/arnes.hpp"
#include "programa/comun.hpp"
#include "programa/partida.hpp"
#include "programa/vista.hpp"

namespace {

using namespace brumelio;
using arnes::Captura;
using arnes::Ms;

constexpr int ANCHO_X = 1920, ALTO_X = 1080;
constexpr int ANCHO_FOTO = 960;
constexpr int INTENTOS = 3;  // a run that loses its moment of play is run again

constexpr std::string_view USO = "usage: brumelio-capturas CARPETA\n";
constexpr std::string_view AYUDA =
    "\n"
    "Runs the built game under a virtual X server of 1920 x 1080 with a window\n"
    "manager, as a player would, and writes two pictures of it, 960 pixels wide:\n"
    "  CARPETA/portada.png  the title screen, the big rabbit facing the viewer\n"
    "  CARPETA/jugando.png  play once the rats are out: the world view and the\n"
    "                       score column\n"
    "The game's own output is kept under build/artefactos/capturas.\n";

// The picture scaled down by a whole factor, each pixel the rounded mean of
// the block it stands for.
Captura reducir(const Captura& c, int factor) {
  Captura r(c.w() / factor, c.h() / factor);
  const int n = factor * factor;
  for (int y = 0; y < r.h(); ++y)
    for (int x = 0; x < r.w(); ++x) {
      int sr = 0, sg = 0, sb = 0;
      for (int dy = 0; dy < factor; ++dy)
        for (int dx = 0; dx < factor; ++dx) {
          const arnes::Rgb p = c.en(x * factor + dx, y * factor + dy);
          sr += p.r, sg += p.g, sb += p.b;
        }
      r.poner(x, y, {(sr + n / 2) / n, (sg + n / 2) / n, (sb + n / 2) / n});
    }
  return r;
}

void escribir(const Captura& c, const std::string& ruta) {
  SuperficiePtr s(SDL_CreateRGBSurfaceWithFormat(0, c.w(), c.h(), 24, SDL_PIXELFORMAT_RGB24));
  if (!s) throw std::runtime_error(std::string("cannot make a picture: ") + SDL_GetError());
  for (int y = 0; y < c.h(); ++y) {
    auto* fila = static_cast<Uint8*>(s->pixels) + y * s->pitch;
    for (int x = 0; x < c.w(); ++x) {
      const arnes::Rgb p = c.en(x, y);
      fila[3 * x] = Uint8(p.r), fila[3 * x + 1] = Uint8(p.g), fila[3 * x + 2] = Uint8(p.b);
    }
  }
  guardar_png(s.get(), ruta);
}

// The score column as it shows now; it changes when the collector first
// sweeps a dropping, which it can only do once the sowing is over.
Captura columna(const Captura& c) {
  const programa::Juego g = programa::juego_en(c.w(), c.h());
  Captura r(g.columna.w, g.columna.h);
  for (int y = 0; y < g.columna.h; ++y)
    for (int x = 0; x < g.columna.w; ++x) r.poner(x, y, c.en(g.columna.x + x, g.columna.y + y));
  return r;
}

bool iguales(const Captura& a, const Captura& b) {
  for (int y = 0; y < a.h(); ++y)
    for (int x = 0; x < a.w(); ++x)
      if (!(a.en(x, y) == b.en(x, y))) return false;
  return true;
}

struct Fotos {
  Captura portada, jugando;
};

// One run of the game: the title, then a game on the grade the menu offers,
// with the collector sent along the top corridor. Empty pictures when a
// screen did not come.
Fotos una_partida(const std::string& carpeta, std::string& por_que) {
  arnes::ServidorX x(ANCHO_X, ALTO_X);
  programa::Partida j(x, carpeta, programa::JUEGO);
  Fotos f;
  if (!j.esperar_intro() || !j.esperar_titulo()) {
    por_que = j.fallo("the title screen did not show");
    return f;
  }
  // The rabbit hops in and grows for about a second and a half, then faces
  // the viewer for two.
  std::this_thread::sleep_for(Ms(2500));
  if (!j.esperar(programa::es_titulo, Ms(5000))) {
    por_que = j.fallo("the title screen went away");
    return f;
  }
  const Captura portada = j.ultima();

  x.tecla(XK_Return);
  if (!j.esperar([](const Captura& c) { return programa::es_menu(c, 2); }, Ms(10000))) {
    por_que = j.fallo("the difficulty menu did not show");
    return f;
  }
  x.tecla(XK_Return);
  if (!j.esperar(programa::es_juego, Ms(20000))) {
    por_que = j.fallo("play did not show");
    return f;
  }
  const Captura antes = columna(j.ultima());
  // Held from the start: the collector moves once the rabbit has sown.
  x.pulsar(XK_Right);
  const bool barrido = j.esperar([&](const Captura& c) { return !iguales(columna(c), antes); }, Ms(120000));
  if (barrido) {
    // The rats come out as the sowing ends, under a text that fades in a
    // second; a moment more of sweeping, then the picture.
    std::this_thread::sleep_for(Ms(1200));
    x.soltar(XK_Right);
    x.pulsar(XK_Down);
    std::this_thread::sleep_for(Ms(400));
  }
  const bool jugando = barrido && j.esperar(programa::es_juego, Ms(200));
  x.soltar(XK_Right);
  x.soltar(XK_Down);
  if (!jugando) {
    por_que = j.fallo(barrido ? "play did not show after the sowing" : "the collector swept nothing");
    return f;
  }
  f.jugando = j.ultima();
  f.portada = portada;
  j.salir_con_escape();
  return f;
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  const Herramienta h{"brumelio-capturas", USO, AYUDA, std::cout, std::cerr};
  return h.correr(args, [&] {
    if (args.empty()) throw ArgumentoMalo("missing output folder");
    if (args.size() > 1) throw ArgumentoMalo("unexpected argument " + citar(args[1]));
    exigir_nombre_salida(args[0], "output folder");
    const std::string salida = args[0];
    // Said before the game is played for a minute, not after.
    if (!std::filesystem::is_directory(salida)) return h.fallo("no such folder: " + citar(salida));
    const std::string carpeta = std::string(BRUMELIO_ARTEFACTOS) + "/capturas";
    std::filesystem::remove_all(carpeta);
    std::filesystem::create_directories(carpeta);

    std::string por_que;
    for (int i = 0; i < INTENTOS; ++i) {
      const Fotos f = una_partida(carpeta, por_que);
      if (f.jugando.vacia()) {
        std::cerr << "brumelio-capturas: run " << i + 1 << ": " << por_que << '\n';
        continue;
      }
      try {
        escribir(reducir(f.portada, ANCHO_X / ANCHO_FOTO), salida + "/portada.png");
        escribir(reducir(f.jugando, ANCHO_X / ANCHO_FOTO), salida + "/jugando.png");
      } catch (const std::exception& e) {
        return h.fallo(e.what());
      }
      return ESTADO_HECHO;
    }
    return h.fallo("no run of the game gave both pictures");
  });
}
