// A test helper, never shipped: opens the audio output as the game's
// start-up does and, for each argument, does what the game does when a level
// starts (a level number: its track) or a game is lost ("game_over": the
// game-over sound), saying on standard output whether something plays.
// Placed in a copy of the program folder, it meets that folder's files the
// way the game would at a level it cannot reach in a short run.
//
//   brumelio-prueba-musica NIVEL|game_over...

#include <SDL.h>
#include <SDL_mixer.h>

#include <exception>
#include <iostream>
#include <memory>
#include <string>

#include "audio/musica.hpp"
#include "record/estado.hpp"
#include "record/salida.hpp"

int main(int argc, char** argv) {
  using namespace brumelio;
  auto juego = std::make_unique<EstadoJuego>();
  try {
    if (SDL_Init(SDL_INIT_AUDIO) != 0) fallo_sdl(*juego, "SDL_Init");
    if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 512) != 0) fallo_sdl(*juego, "Mix_OpenAudio");
    for (int i = 1; i < argc; ++i) {
      const std::string arg = argv[i];
      if (arg == "game_over") {
        reproducir_sonido_game_over(*juego);
        std::cout << "game_over: " << (Mix_Playing(-1) > 0 ? "suena" : "calla") << std::endl;
        Mix_HaltChannel(-1);
      } else {
        const int nivel = std::stoi(arg);
        reproducir_musica_para_nivel(*juego, nivel);
        std::cout << "nivel " << nivel << ": " << (Mix_PlayingMusic() ? "suena" : "calla") << std::endl;
        detener_musica(*juego);
      }
    }
    terminar(*juego, 0);
  } catch (const std::exception& e) {
    fallo_fatal(*juego, e.what());
  }
}
