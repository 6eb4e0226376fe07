#pragma once
// Level music, the title track and the game-over sound.

#include <array>
#include <string>

namespace brumelio {

struct EstadoJuego;

// The tracks a level can take; a level plays the largest that divides it.
inline constexpr std::array<int, 8> TEMAS_MUSICA{1, 2, 3, 4, 5, 7, 11, 13};

int tema_para_nivel(int nivel);
// "tema" + the track number + ".mp3".
std::string archivo_musica_para_nivel(int nivel);

// Loads the level's track from the program's folder and loops it at full
// volume. A track that cannot be loaded or started costs only the music: two
// lines on standard output and the level plays in silence.
void reproducir_musica_para_nivel(EstadoJuego& juego, int nivel);

// Loads and loops any music file of the program's folder, as above.
void reproducir_musica(EstadoJuego& juego, const std::string& nombre_archivo);
// The same from an explicit path; `nombre_archivo` is what a failure names.
void reproducir_musica_desde(EstadoJuego& juego, const std::string& nombre_archivo, const std::string& ruta);

// Stops the music stream and frees it.
void detener_musica(EstadoJuego& juego);

// Reads "game_over.mp3" as a sound chunk and plays it once on any free
// channel. The record keeps the chunk, so it plays out over the screens that
// follow. A missing or unreadable file means silence, without a message.
void reproducir_sonido_game_over(EstadoJuego& juego);

}  // namespace brumelio
