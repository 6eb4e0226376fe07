#include "level/nivel.hpp"

#include "level/camino.hpp"
#include "level/generador.hpp"
#include "level/zona_alivio.hpp"

namespace brumelio {

MapaNivel construir_mapa_nivel(int nivel, uint32_t inicio) {
  MapaNivel n;
  n.mapa = generar_mapa_con_inicio(nivel, inicio);
  n.filas = filas_de(n.mapa);
  n.cols = cols_de(n.mapa);
  n.zanahoria = posicion_zanahoria(nivel, n.filas, n.cols);
  abrir_zona_alivio(n.mapa, nivel);
  // Last change to the map: whatever the generator left, the border is wall.
  sellar_borde(n.mapa);
  n.acc = obtener_accesibles(n.mapa, 1, 1);
  return n;
}

MapaNivel construir_mapa_nivel(int nivel, std::string_view semilla_usuario, const ClaveSip& clave) {
  return construir_mapa_nivel(nivel, inicio_de_nivel(clave, semilla_usuario, nivel));
}

}  // namespace brumelio
