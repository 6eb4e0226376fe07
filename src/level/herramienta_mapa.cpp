/*
 * Implements the brumelio-mapa command. leer_opciones turns the arguments into an Opciones record,
 * mapa_como_texto builds the whole text from it, and herramienta_mapa runs both inside the
 * Herramienta wrapper, which prints the result. The generator start is settled once, from
 * --inicio, from --clave or from a fresh random key. It is printed first, so any run can be
 * repeated with --inicio. The plain map comes straight from the generator. The rebuilt level is
 * built only when --reconstruido, --ruta or --camino asks for it.
 */
#include "level/herramienta_mapa.hpp"

#include <cstdint>
#include <exception>
#include <optional>
#include <stdexcept>

#include "base/herramienta.hpp"
#include "level/a_star.hpp"
#include "level/camino.hpp"
#include "level/generador.hpp"
#include "level/mapa.hpp"
#include "level/nivel.hpp"
#include "level/opciones_nivel.hpp"
#include "level/siphash.hpp"

namespace brumelio {

namespace {

constexpr std::string_view USO =
    "usage: brumelio-mapa NIVEL [--clave HEX32 | --inicio N] [--reconstruido] [--ruta] "
    "[--camino F1 C1 F2 C2]\n";
constexpr std::string_view AYUDA =
    "Prints level NIVEL's maze on standard output: a line \"inicio N\" (the maze\n"
    "generator's start), then one line per row, '#' wall and '.' floor.\n"
    "  --clave HEX32         the maze key, 32 hexadecimal digits (else a random key)\n"
    "  --inicio N            the generator's start, 0 to 4294967295, in place of a key\n"
    "  --reconstruido        the map after the level rebuild ('o' a floor cell out of\n"
    "                        reach), then its floor, reachable and carrot lines\n"
    "  --ruta                the rabbit's route from cell (1, 1)\n"
    "  --camino F1 C1 F2 C2  the path from row F1, column C1 to row F2, column C2\n"
    "  -h, --help            this help\n";

// The parsed command line. camino holds the start and end cells of --camino and is empty when that
// option is not given.
struct Opciones {
  int nivel = 0;
  SemillaMapa semilla;
  bool reconstruido = false;
  bool ruta = false;
  std::optional<std::pair<Celda, Celda>> camino;
};

// A flag that may be given once.
void marcar(bool& bandera, const std::string& a) {
  if (bandera) throw ArgumentoMalo(a + " given twice");
  bandera = true;
}

Opciones leer_opciones(const std::vector<std::string>& args) {
  if (args.empty()) throw ArgumentoMalo("missing NIVEL");
  Opciones o;
  // NIVEL must come first, and leer_nivel throws for anything that is not a level with a map size.
  o.nivel = leer_nivel(args[0]);

  for (size_t i = 1; i < args.size(); ++i) {
    const std::string& a = args[i];
    // SemillaMapa::leer takes --clave and --inicio and moves i past their value, so the loop's ++i
    // lands on the next option.
    if (o.semilla.leer(args, i)) continue;
    if (a == "--reconstruido") {
      marcar(o.reconstruido, a);
    } else if (a == "--ruta") {
      marcar(o.ruta, a);
    } else if (a == "--camino") {
      if (o.camino) throw ArgumentoMalo(a + " given twice");
      // Counts the arguments left after --camino. Since i is below args.size(), the subtraction
      // cannot wrap. With args {5, --camino, 1, 2, 3}, i is 1 and only 3 remain, so this throws.
      if (args.size() - i - 1 < 4) throw ArgumentoMalo(a + " needs four numbers, F1 C1 F2 C2");
      int v[4];
      for (int& x : v) {
        const auto n = leer_entero<int>(args[++i]);
        if (!n) throw ArgumentoMalo("bad --camino value " + citar(args[i]) + " (a whole number)");
        x = *n;
      }
      o.camino = std::pair{Celda{v[0], v[1]}, Celda{v[2], v[3]}};
    } else if (a.starts_with('-')) {
      throw ArgumentoMalo("unknown option " + citar(a));
    } else {
      throw ArgumentoMalo("unexpected argument " + citar(a));
    }
  }
  return o;
}

void escribir_celdas(std::string& s, const std::vector<Celda>& celdas) {
  for (const Celda& k : celdas) s += std::to_string(k.f) + ' ' + std::to_string(k.c) + '\n';
}

// The whole output, made before any of it is printed.
std::string mapa_como_texto(const Opciones& o, std::string_view semilla_usuario) {
  // With neither --inicio nor --clave this draws a random key, so the printed start is the only
  // way to see which maze came out.
  const uint32_t inicio = o.semilla.inicio_para(semilla_usuario, o.nivel);
  std::string s = "inicio " + std::to_string(inicio) + '\n';

  // Routes and paths run on the rebuilt map. With --ruta or --camino but no --reconstruido, the
  // printed map is the raw generator output, while the searches see the opened zone and the sealed
  // border.
  const bool hace_falta_nivel = o.reconstruido || o.ruta || o.camino;
  const MapaNivel n = hace_falta_nivel ? construir_mapa_nivel(o.nivel, inicio) : MapaNivel{};
  if (o.reconstruido) {
    int suelo = 0;
    for (int f = 0; f < n.filas; ++f) {
      for (int c = 0; c < n.cols; ++c) {
        const bool pasillo = n.mapa[f][c] == CELDA_PASILLO;
        suelo += pasillo;
        // '#' is any non-floor cell, '.' is floor in acc, and 'o' is floor that (1, 1) cannot
        // reach. suelo counts both kinds of floor, so suelo minus accesibles is the number of 'o'
        // cells.
        s += !pasillo ? '#' : n.acc.count(Celda{f, c}) ? '.' : 'o';
      }
      s += '\n';
    }
    s += "suelo " + std::to_string(suelo) + '\n';
    s += "accesibles " + std::to_string(n.acc.size()) + '\n';
    s += n.zanahoria
             ? "zanahoria " + std::to_string(n.zanahoria->x) + ' ' + std::to_string(n.zanahoria->y) + '\n'
             : std::string("zanahoria -\n");
  } else {
    for (const auto& fila : generar_mapa_con_inicio(o.nivel, inicio)) {
      for (uint8_t v : fila) s += v == CELDA_PASILLO ? '.' : '#';
      s += '\n';
    }
  }

  if (o.ruta) {
    const auto ruta = generar_camino_total(n.acc);
    s += "ruta " + std::to_string(ruta.size()) + '\n';
    escribir_celdas(s, ruta);
  }
  if (o.camino) {
    // The cells go to a_star unchecked as given on the command line, row first and column second.
    const auto camino = a_star(n.mapa, o.camino->first, o.camino->second);
    if (!camino) {
      s += "camino ninguno\n";
    } else {
      s += "camino " + std::to_string(camino->size()) + '\n';
      escribir_celdas(s, *camino);
    }
  }
  return s;
}

}  // namespace

int herramienta_mapa(const std::vector<std::string>& args, std::string_view semilla_usuario,
                     std::ostream& out, std::ostream& err) {
  const Herramienta t{"brumelio-mapa", USO, AYUDA, out, err};
  return t.correr(args, [&] {
    // Parsed outside the try, so an ArgumentoMalo from a bad option reaches correr. Only errors
    // raised while building the text go to fallo.
    const Opciones o = leer_opciones(args);
    std::string s;
    try {
      s = mapa_como_texto(o, semilla_usuario);
    } catch (const std::exception& e) {
      return t.fallo(e.what());
    }
    return t.imprimir(s) ? ESTADO_HECHO : ESTADO_FALLO;
  });
}

}  // namespace brumelio
