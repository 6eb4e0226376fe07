#include "level/opciones_nivel.hpp"

#include <stdexcept>

#include "level/generador.hpp"
#include "level/mapa.hpp"

namespace brumelio {

std::optional<int> leer_nivel(std::string_view s) {
  const auto nivel = leer_entero<int>(s);
  if (!nivel || *nivel < 1) return std::nullopt;
  try {
    get_map_size(*nivel);
  } catch (const std::out_of_range&) {
    return std::nullopt;
  }
  return nivel;
}

SemillaMapa::Leido SemillaMapa::leer(const std::vector<std::string>& args, size_t& i) {
  const std::string_view a = args[i];
  if (a != "--clave" && a != "--inicio") return Leido::otra_opcion;
  if (i + 1 >= args.size() || clave || inicio) return Leido::mal;
  const std::string& valor = args[++i];
  if (a == "--clave") {
    clave = leer_clave_hex(valor);
    return clave ? Leido::leida : Leido::mal;
  }
  inicio = leer_entero<uint32_t>(valor);
  return inicio ? Leido::leida : Leido::mal;
}

uint32_t SemillaMapa::inicio_para(std::string_view semilla_usuario, int nivel) const {
  if (inicio) return *inicio;
  return inicio_de_nivel(clave ? *clave : clave_sip_aleatoria(), semilla_usuario, nivel);
}

}  // namespace brumelio
