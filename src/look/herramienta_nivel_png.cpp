/*
 * Builds one level exactly as play does and saves its whole level picture as a PNG file. The
 * arguments are parsed into Opciones first. The generator start comes from the maze key or from
 * --inicio, and it is printed before anything is built. Then poner_mapa_nivel stores the map part
 * and pintar_nivel paints the look. An optional bonus wave is drawn with a fake clock, and
 * surface_mapa is saved. Any std::exception thrown while building or saving becomes a t.fallo
 * message.
 */
#include "look/herramienta_nivel_png.hpp"

#include <SDL_image.h>

#include <cstdint>
#include <exception>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string_view>

#include "base/herramienta.hpp"
#include "base/png.hpp"
#include "level/generador.hpp"
#include "level/mapa.hpp"
#include "level/nivel.hpp"
#include "level/opciones_nivel.hpp"
#include "look/barrido_bonus.hpp"
#include "look/regenerar_nivel.hpp"
#include "record/estado.hpp"

namespace brumelio {

namespace {

constexpr std::string_view USO =
    "usage: brumelio-nivel-png NIVEL SALIDA.png [--clave HEX32 | --inicio N] [--bonus T]\n";
constexpr std::string_view AYUDA =
    "Builds level NIVEL as the game does and writes its whole level picture to\n"
    "SALIDA.png; prints \"inicio N\", the maze generator's start, on standard output.\n"
    "  --clave HEX32  the maze key, 32 hexadecimal digits (else a random key)\n"
    "  --inicio N     the generator's start, 0 to 4294967295, in place of a key\n"
    "  --bonus T      on a bonus level, the bonus wave at tick T as the top-left view\n"
    "                 shows it\n"
    "  -h, --help     this help\n";

struct Opciones {
  int nivel = 0;
  std::string salida;
  SemillaMapa semilla;
  std::optional<uint32_t> bonus;
};

// NIVEL and SALIDA.png are positional and must come first. Each later argument is offered to
// o.semilla.leer before anything else; otherwise it must be --bonus with its value.
Opciones leer_opciones(const std::vector<std::string>& args) {
  if (args.empty()) throw ArgumentoMalo("missing NIVEL");
  Opciones o;
  o.nivel = leer_nivel(args[0]);
  if (args.size() < 2) throw ArgumentoMalo("missing SALIDA.png");
  o.salida = args[1];
  exigir_nombre_salida(o.salida);

  for (size_t i = 2; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (o.semilla.leer(args, i)) continue;
    if (a == "--bonus") {
      if (o.bonus) throw ArgumentoMalo(a + " given twice");
      if (i + 1 >= args.size()) throw ArgumentoMalo(a + " needs a value");
      // The ++i consumes the value, so the loop does not read it again as an option. An empty
      // result means the text is not a uint32_t.
      o.bonus = leer_entero<uint32_t>(args[++i]);
      if (!o.bonus) throw ArgumentoMalo("bad --bonus value " + citar(args[i]) + " (a tick from 0)");
    } else if (a.starts_with('-')) {
      throw ArgumentoMalo("unknown option " + citar(a));
    } else {
      throw ArgumentoMalo("unexpected argument " + citar(a));
    }
  }
  return o;
}

}  // namespace

int herramienta_nivel_png(EstadoJuego& juego, const std::vector<std::string>& args, std::ostream& out,
                          std::ostream& err) {
  const Herramienta t{"brumelio-nivel-png", USO, AYUDA, out, err};
  return t.correr(args, [&] {
    const Opciones o = leer_opciones(args);
    const uint32_t inicio = o.semilla.inicio_para(SEMILLA_USUARIO, o.nivel);
    // The start is on `out` before the build begins, so it is known even when the picture later
    // fails.
    if (!t.imprimir("inicio " + std::to_string(inicio) + '\n')) return ESTADO_FALLO;
    try {
      // As the game builds a level: the map part, then its look.
      juego.nivel = o.nivel;
      // Uses the same rule as obtener_tema's TEMA_BONUS. For example, 22 % 11 == 0 makes level 22
      // a bonus level; 23 is not.
      juego.ES_BONUS = o.nivel % 11 == 0;
      poner_mapa_nivel(juego, construir_mapa_nivel(o.nivel, inicio));
      pintar_nivel(juego, o.nivel);

      // On a level that is not a bonus level, --bonus is accepted but draws nothing.
      if (o.bonus && juego.ES_BONUS) {
        auto reloj = std::make_unique<RelojFalso>();
        reloj->ahora = *o.bonus;
        juego.reloj = std::move(reloj);
        // With the camera at (0, 0), only the wall cells inside the top-left view's limits change
        // colour.
        dibujar_barrido_bonus(juego, juego.surface_mapa.get(), 0, 0);
      }
      // IMG_Init returns the flags it managed to start; a missing PNG bit means saving cannot
      // work.
      if ((IMG_Init(IMG_INIT_PNG) & IMG_INIT_PNG) == 0)
        return t.fallo(std::string("cannot start the PNG encoder: ") + IMG_GetError());
      guardar_png(juego.surface_mapa.get(), o.salida);
    } catch (const std::exception& e) {
      return t.fallo(e.what());
    }
    return ESTADO_HECHO;
  });
}

}  // namespace brumelio
