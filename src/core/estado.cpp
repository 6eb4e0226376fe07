/*
 * Gives each game state its upper-case name; a value outside the enumeration falls back to
 * "TITULO".
 */
#include "core/estado.hpp"

namespace brumelio {

std::string_view nombre(Estado e) {
  switch (e) {
    case Estado::TITULO: return "TITULO";
    case Estado::SEMBRANDO: return "SEMBRANDO";
    case Estado::LIMPIANDO: return "LIMPIANDO";
    case Estado::BERSERKER: return "BERSERKER";
  }
  return "TITULO";
}

}  // namespace brumelio
