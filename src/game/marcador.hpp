#pragma once
// The score column: a dark panel in a yellow frame beside the world view,
// with the best score, the points, the level and the lives.

namespace brumelio {

struct EstadoJuego;

constexpr int MARGEN_MARCADOR = 12;  // labels' left margin, values' right margin
constexpr int PRIMERA_FILA_MARCADOR = 16;
constexpr int ESPACIO_TITULO = 18;  // from a label's top to its value's
constexpr int ESPACIO_BLOQUE = 32;  // from a value's top to the next label's

// The best score shown: the table's best, or the current points when they
// are higher or the table is empty.
long long mejor_puntuacion(const EstadoJuego& juego);

// Draws the column into surface_hud in full.
void dibujar_marcador(EstadoJuego& juego);

}  // namespace brumelio
