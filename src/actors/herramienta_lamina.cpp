#include "actors/herramienta_lamina.hpp"

#include <SDL.h>
#include <SDL_ttf.h>

#include <cmath>
#include <memory>
#include <string_view>

#include "actors/conejo.hpp"
#include "actors/mensaje_flotante.hpp"
#include "actors/nota_musical.hpp"
#include "actors/rata.hpp"
#include "actors/recogedor.hpp"
#include "base/herramienta.hpp"
#include "base/png.hpp"
#include "draw/dibujo.hpp"
#include "record/estado.hpp"

namespace brumelio {

namespace {

constexpr Color FONDO{40, 40, 40};
constexpr std::string_view USO = "usage: brumelio-lamina SALIDA.png\n";
constexpr std::string_view AYUDA =
    "Draws every actor's figure in its telling poses side by side on one PNG sheet\n"
    "of 64 x 64 cells, the same on every run, and writes it to SALIDA.png.\n"
    "  -h, --help  this help\n";

// Draws one figure into its own cell, so nothing spills into a neighbour,
// and lays the cell onto the sheet. `pinta` gets the cell and the centre.
template <typename F>
void celda(SDL_Surface* lamina, int i, F&& pinta) {
  constexpr int L = LADO_CELDA_LAMINA;
  auto s = dib::new_opaque(L, L);
  dib::fill(s.get(), FONDO);
  pinta(s.get(), L / 2.0, L / 2.0);
  dib::blit(s.get(), lamina, {double(i * L), 0});
}

// A rat on cell (0, 0) moved onto the given point.
std::unique_ptr<Rata> rata_en(EstadoJuego& juego, double x, double y) {
  auto r = std::make_unique<Rata>(juego, 1, std::vector<Celda>{{0, 0}});
  r->x = x;
  r->y = y;
  return r;
}

}  // namespace

SuperficiePtr hacer_lamina(EstadoJuego& juego) {
  juego.azar.sembrar(SEMILLA_LAMINA);
  auto lamina = dib::new_opaque(LADO_CELDA_LAMINA * CELDAS_LAMINA, LADO_CELDA_LAMINA);
  dib::fill(lamina.get(), FONDO);
  int i = 0;

  // The collector: still, moving, whistling with a sideways look, blinking.
  Recogedor quieto;
  quieto.invulnerable = 0;
  celda(lamina.get(), i++, [&](SDL_Surface* s, double x, double y) {
    quieto.x = x, quieto.y = y;
    quieto.draw(juego, s, 0, 0);
  });
  Recogedor andando = quieto;
  andando.boca_abierta = true;
  andando.boca_anim = 1.5;  // the lid near its widest
  celda(lamina.get(), i++, [&](SDL_Surface* s, double x, double y) {
    andando.x = x, andando.y = y;
    andando.draw(juego, s, 0, 0);
  });
  Recogedor silbando = quieto;
  silbando.silbando = true;
  silbando.mirando_lado = true;
  celda(lamina.get(), i++, [&](SDL_Surface* s, double x, double y) {
    silbando.x = x, silbando.y = y;
    silbando.draw(juego, s, 0, 0);
  });
  Recogedor parpadeo = quieto;
  parpadeo.invulnerable = 2;
  celda(lamina.get(), i++, [&](SDL_Surface* s, double x, double y) {
    parpadeo.x = x, parpadeo.y = y;
    parpadeo.draw(juego, s, 0, 0);
  });

  // The rats: still, moving and alert, moving to the left.
  celda(lamina.get(), i++, [&](SDL_Surface* s, double x, double y) { rata_en(juego, x, y)->draw(s, 0, 0); });
  celda(lamina.get(), i++, [&](SDL_Surface* s, double x, double y) {
    auto r = rata_en(juego, x, y);
    r->se_mueve = true;
    r->alerta = true;
    r->frame = 5;
    r->draw(s, 0, 0);
  });
  celda(lamina.get(), i++, [&](SDL_Surface* s, double x, double y) {
    auto r = rata_en(juego, x, y);
    r->se_mueve = true;
    r->frame = 15;
    r->direccion = Direccion::izq;
    r->draw(s, 0, 0);
  });

  // The rabbit: sowing to the right, berserk to the left in mid-hop.
  celda(lamina.get(), i++, [&](SDL_Surface* s, double x, double y) {
    Conejo k({}, 1);
    k.x = x, k.y = y;
    k.draw(s, 0, 0);
  });
  celda(lamina.get(), i++, [&](SDL_Surface* s, double x, double y) {
    Conejo k({}, 1);
    k.x = x, k.y = y;
    k.modo = ModoConejo::berserker;
    k.direccion = Direccion::izq;
    k.bounce = 6;
    k.draw(s, 0, 0);
  });

  // Two notes, opaque and half faded.
  for (int alpha : {255, 128}) {
    celda(lamina.get(), i++, [&](SDL_Surface* s, double x, double y) {
      NotaMusical n(juego.azar, x, y);
      n.alpha = alpha;
      n.draw(s);
    });
  }

  // A floating text, its picture centred on the cell.
  celda(lamina.get(), i++, [&](SDL_Surface* s, double x, double y) {
    MensajeFlotante m(juego, "¡PUM!", x, 0, {255, 80, 80}, ModoTexto::mundo);
    m.y = y - m.imagen()->h / 2;
    m.dibujar(s, 0, 0);
  });
  return lamina;
}

int herramienta_lamina(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  const Herramienta t{"brumelio-lamina", USO, AYUDA, out, err};
  return t.correr(args, [&] {
    if (args.empty()) throw ArgumentoMalo("missing SALIDA.png");
    if (args.size() > 1) throw ArgumentoMalo("unexpected argument " + citar(args[1]));
    exigir_nombre_salida(args[0]);
    if (TTF_Init() != 0) return t.fallo(std::string("cannot start the font system: ") + TTF_GetError());
    int estado = ESTADO_HECHO;
    {
      EstadoJuego juego;
      // A failure to open the font reaches here instead of ending the process.
      struct Fallo {
        int codigo;
      };
      juego.salir = [](int codigo) { throw Fallo{codigo}; };
      try {
        auto lamina = hacer_lamina(juego);
        guardar_png(lamina.get(), args[0]);
      } catch (const Fallo& f) {
        estado = f.codigo;
      } catch (const std::exception& e) {
        estado = t.fallo(e.what());
      }
      juego.font_mensajes.reset();
    }
    if (TTF_WasInit()) TTF_Quit();
    return estado;
  });
}

}  // namespace brumelio
