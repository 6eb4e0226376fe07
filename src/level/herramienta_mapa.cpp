#include "level/herramienta_mapa.hpp"

#include <cstdint>
#include <exception>
#include <optional>
#include <stdexcept>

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
    "uso: brumelio-mapa NIVEL [--clave HEX32 | --inicio N] [--reconstruido] [--ruta] "
    "[--camino F1 C1 F2 C2]";

struct Opciones {
  int nivel = 0;
  SemillaMapa semilla;
  bool reconstruido = false;
  bool ruta = false;
  std::optional<std::pair<Celda, Celda>> camino;
};

std::optional<Opciones> leer_opciones(const std::vector<std::string>& args) {
  if (args.empty()) return std::nullopt;
  Opciones o;
  const auto nivel = leer_nivel(args[0]);
  if (!nivel) return std::nullopt;
  o.nivel = *nivel;

  for (size_t i = 1; i < args.size(); ++i) {
    const std::string_view a = args[i];
    const size_t quedan = args.size() - i - 1;
    const auto semilla = o.semilla.leer(args, i);
    if (semilla == SemillaMapa::Leido::mal) return std::nullopt;
    if (semilla == SemillaMapa::Leido::leida) continue;
    if (a == "--reconstruido" && !o.reconstruido) {
      o.reconstruido = true;
    } else if (a == "--ruta" && !o.ruta) {
      o.ruta = true;
    } else if (a == "--camino" && quedan >= 4 && !o.camino) {
      int v[4];
      for (int& x : v) {
        const auto n = leer_entero<int>(args[++i]);
        if (!n) return std::nullopt;
        x = *n;
      }
      o.camino = std::pair{Celda{v[0], v[1]}, Celda{v[2], v[3]}};
    } else {
      return std::nullopt;
    }
  }
  return o;
}

void escribir_celdas(std::string& s, const std::vector<Celda>& celdas) {
  for (const Celda& k : celdas) s += std::to_string(k.f) + ' ' + std::to_string(k.c) + '\n';
}

}  // namespace

int herramienta_mapa(const std::vector<std::string>& args, std::string_view semilla_usuario,
                     std::ostream& out, std::ostream& err) {
  const auto o = leer_opciones(args);
  if (!o) {
    err << USO << '\n';
    return 2;
  }
  try {
    const uint32_t inicio = o->semilla.inicio_para(semilla_usuario, o->nivel);
    std::string s = "inicio " + std::to_string(inicio) + '\n';

    const bool hace_falta_nivel = o->reconstruido || o->ruta || o->camino;
    const MapaNivel n = hace_falta_nivel ? construir_mapa_nivel(o->nivel, inicio) : MapaNivel{};
    if (o->reconstruido) {
      int suelo = 0;
      for (int f = 0; f < n.filas; ++f) {
        for (int c = 0; c < n.cols; ++c) {
          const bool pasillo = n.mapa[f][c] == CELDA_PASILLO;
          suelo += pasillo;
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
      for (const auto& fila : generar_mapa_con_inicio(o->nivel, inicio)) {
        for (uint8_t v : fila) s += v == CELDA_PASILLO ? '.' : '#';
        s += '\n';
      }
    }

    if (o->ruta) {
      const auto ruta = generar_camino_total(n.acc);
      s += "ruta " + std::to_string(ruta.size()) + '\n';
      escribir_celdas(s, ruta);
    }
    if (o->camino) {
      const auto camino = a_star(n.mapa, o->camino->first, o->camino->second);
      if (!camino) {
        s += "camino ninguno\n";
      } else {
        s += "camino " + std::to_string(camino->size()) + '\n';
        escribir_celdas(s, *camino);
      }
    }
    out << s << std::flush;
    return out ? 0 : 1;
  } catch (const std::exception& e) {
    err << "brumelio-mapa: " << e.what() << '\n';
    return 1;
  }
}

}  // namespace brumelio
