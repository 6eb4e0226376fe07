#pragma once
// The top-ten table of the run: who enters it and in which place.

#include <string>

namespace brumelio {

struct EstadoJuego;

inline constexpr int MAX_HIGHSCORES = 10;

// True while the table has room, else only for a score above its last entry.
bool es_record_top10(const EstadoJuego& juego, int score);

// Adds (iniciales, puntos, nivel, MODO_RECORD), orders the table best first
// (equal points keep the older entry first) and keeps the first ten.
void registrar_highscore(EstadoJuego& juego, const std::string& iniciales, int puntos, int nivel);

// One entry as a line of text: the position in two digits, ". ", the
// initials in ten columns, the points in fifteen and the level in five
// digits right-aligned in seven, 36 characters in all. A wider value widens
// its field and is never cut.
std::string formatear_highscore(int pos, const std::string& ini, int puntos, int nivel);

}  // namespace brumelio
