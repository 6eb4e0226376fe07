/*
 * Parses the level number and the maze start options for the developer tools, turning every bad
 * value into an ArgumentoMalo.
 */
#include "level/opciones_nivel.hpp"

#include <stdexcept>

#include "level/generador.hpp"
#include "level/mapa.hpp"

namespace brumelio {

int leer_nivel(std::string_view s) {
  const auto nivel = leer_entero<int>(s);
  if (nivel && *nivel >= 1) {
    try {
      // Called only for its throw, so a level so high that its map width overflows is refused just
      // like a non-number.
      get_map_size(*nivel);
      return *nivel;
    } catch (const std::out_of_range&) {
      // a map too large to exist
    }
  }
  throw ArgumentoMalo("bad NIVEL " + citar(s) + " (a level number from 1)");
}

bool SemillaMapa::leer(const std::vector<std::string>& args, size_t& i) {
  const std::string a = args[i];
  if (a != "--clave" && a != "--inicio") return false;
  const bool es_clave = a == "--clave";
  // Repeats are checked before the clash. So --inicio 5 --inicio 6 reports given twice, and
  // --clave K --inicio 5 reports cannot go with.
  if (es_clave ? clave.has_value() : inicio.has_value()) throw ArgumentoMalo(a + " given twice");
  if (clave || inicio) throw ArgumentoMalo(a + " cannot go with " + (es_clave ? "--inicio" : "--clave"));
  if (i + 1 >= args.size()) throw ArgumentoMalo(a + " needs a value");
  const std::string& valor = args[++i];
  if (es_clave) {
    clave = leer_clave_hex(valor);
    if (!clave) throw ArgumentoMalo("bad --clave value " + citar(valor) + " (32 hexadecimal digits)");
  } else {
    inicio = leer_entero<uint32_t>(valor);
    if (!inicio)
      throw ArgumentoMalo("bad --inicio value " + citar(valor) + " (a whole number from 0 to 4294967295)");
  }
  return true;
}

uint32_t SemillaMapa::inicio_para(std::string_view semilla_usuario, int nivel) const {
  if (inicio) return *inicio;
  // With neither option set, each call draws a new key, so two calls may return different starts.
  return inicio_de_nivel(clave ? *clave : clave_sip_aleatoria(), semilla_usuario, nivel);
}

}  // namespace brumelio
