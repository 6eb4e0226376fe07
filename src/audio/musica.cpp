/*
 * Picks and plays the music. A level's number selects a track (the largest listed divisor), which
 * gives a file name in the program's folder, which is loaded and looped. A failure prints two
 * lines and leaves silence. Stopping halts the stream before freeing it. The game-over sound is a
 * chunk kept in the record.
 */
#include "audio/musica.hpp"

#include <SDL_mixer.h>

#include <iostream>

#include "base/recursos.hpp"
#include "record/estado.hpp"

namespace brumelio {

int tema_para_nivel(int nivel) {
  int elegido = 1;
  // Level 22 has divisors 1, 2 and 11, so it gets track 11; 26 gets 13, 12 gets 4 and 17 gets 1.
  // Level 0 is divisible by every entry and gets 13.
  for (int d : TEMAS_MUSICA) {
    if (nivel % d == 0 && d > elegido) elegido = d;
  }
  return elegido;
}

std::string archivo_musica_para_nivel(int nivel) {
  return "tema" + std::to_string(tema_para_nivel(nivel)) + ".mp3";
}

void reproducir_musica_desde(EstadoJuego& juego, const std::string& nombre_archivo, const std::string& ruta) {
  MusicaPtr nueva(Mix_LoadMUS(ruta.c_str()));
  // The old stream is replaced only after the new one loads, so a failed load leaves the previous
  // track playing.
  bool ok = nueva != nullptr;
  if (ok) {
    juego.musica = std::move(nueva);  // frees the stream it replaces
    Mix_VolumeMusic(MIX_MAX_VOLUME);
    // -1 loops endlessly.
    ok = Mix_PlayMusic(juego.musica.get(), -1) == 0;
  }
  if (!ok) {
    std::cout << "[ERROR] No se pudo cargar la música: " << nombre_archivo << '\n'
              << Mix_GetError() << std::endl;
  }
}

void reproducir_musica(EstadoJuego& juego, const std::string& nombre_archivo) {
  reproducir_musica_desde(juego, nombre_archivo, resource_path(nombre_archivo));
}

void reproducir_musica_para_nivel(EstadoJuego& juego, int nivel) {
  reproducir_musica(juego, archivo_musica_para_nivel(nivel));
}

void detener_musica(EstadoJuego& juego) {
  // The halt comes first, so the mixer never holds a freed stream.
  Mix_HaltMusic();
  juego.musica.reset();
}

void reproducir_sonido_game_over(EstadoJuego& juego) {
  // The previous game-over sound ended long ago; replacing it frees it.
  juego.sonido_game_over = Sonido(Mix_LoadWAV(resource_path("game_over.mp3").c_str()));
  // A failed load leaves a null chunk, which is skipped; 0 means the sound plays once.
  if (juego.sonido_game_over) Mix_PlayChannel(-1, juego.sonido_game_over.get(), 0);
}

}  // namespace brumelio
