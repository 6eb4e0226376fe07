#pragma once
// A record with the audio output opened as the start-up opens it (the dummy
// driver in the tests), closed again at the end of each test.

#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include "audio/mezclador.hpp"
#include "comun/juego_prueba.hpp"
#include "record/estado.hpp"
#include "record/salida.hpp"

namespace brumelio {

using prueba::Salida;

inline bool audio_abierto() {
  int f = 0, c = 0;
  Uint16 fmt = 0;
  return Mix_QuerySpec(&f, &fmt, &c) != 0;
}

inline void cerrar_audio() {
  while (audio_abierto()) Mix_CloseAudio();
  SDL_Quit();
}

class ConAudio : public ::testing::Test {
 protected:
  void SetUp() override {
    // The whistle draws its melodies from the generator: the same on every run.
    juego.azar.sembrar(1);
    juego.clave_mapa = prueba::CLAVE_PRUEBA;
    prueba::reemplazar_salida(juego);
    abrir_salida_audio(juego);
  }
  void TearDown() override {
    detener_hilo_silbido(juego);
    if (audio_abierto()) {  // the mixer must not be touched once closed
      Mix_HaltChannel(-1);
      Mix_HaltMusic();
    }
    juego.musica.reset();
    cerrar_audio();
  }
  EstadoJuego juego;
};

}  // namespace brumelio
