#include "record/tabla_records.hpp"

#include <algorithm>
#include <cstdio>

#include "record/estado.hpp"

namespace brumelio {

namespace {

constexpr int ANCHO_INICIALES = 10;
constexpr int ANCHO_PUNTOS = 15;
constexpr int ANCHO_NIVEL = 7;

// Characters, not bytes, of a UTF-8 text: what a reader counts in a column.
size_t caracteres(const std::string& s) {
  return size_t(std::count_if(s.begin(), s.end(),
                              [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

std::string a_la_izquierda(const std::string& s, size_t ancho) {
  const size_t n = caracteres(s);
  return n >= ancho ? s : s + std::string(ancho - n, ' ');
}

std::string a_la_derecha(const std::string& s, size_t ancho) {
  const size_t n = caracteres(s);
  return n >= ancho ? s : std::string(ancho - n, ' ') + s;
}

std::string con_ceros(int v, int digitos) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%0*d", digitos, v);
  return buf;
}

}  // namespace

bool es_record_top10(const EstadoJuego& juego, int score) {
  if (int(juego.HIGHSCORES.size()) < MAX_HIGHSCORES) return true;
  return score > juego.HIGHSCORES.back().puntos;  // a tie with the tenth is no record
}

void registrar_highscore(EstadoJuego& juego, const std::string& iniciales, int puntos, int nivel) {
  auto& tabla = juego.HIGHSCORES;
  tabla.push_back({iniciales, puntos, nivel, juego.MODO_RECORD});
  // Stable: the newcomer stays behind every older entry with the same points.
  std::stable_sort(tabla.begin(), tabla.end(),
                   [](const EntradaRecord& a, const EntradaRecord& b) { return a.puntos > b.puntos; });
  if (int(tabla.size()) > MAX_HIGHSCORES) tabla.resize(MAX_HIGHSCORES);
}

std::string formatear_highscore(int pos, const std::string& ini, int puntos, int nivel) {
  return con_ceros(pos, 2) + ". " + a_la_izquierda(ini, ANCHO_INICIALES) +
         a_la_derecha(std::to_string(puntos), ANCHO_PUNTOS) + a_la_derecha(con_ceros(nivel, 5), ANCHO_NIVEL);
}

}  // namespace brumelio
