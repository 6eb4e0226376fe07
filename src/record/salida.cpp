#include "record/salida.hpp"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_mixer.h>
#include <SDL_ttf.h>

#include <cstdio>
#include <cstdlib>
#include <iostream>

#include "base/canales.hpp"
#include "record/estado.hpp"

namespace brumelio {

void detener_hilo_silbido(EstadoJuego& juego) {
  juego.silbido_activo = false;
  if (juego.hilo_silbido.joinable() && juego.hilo_silbido.get_id() != std::this_thread::get_id()) {
    juego.hilo_silbido.join();
  }
}

void terminar(EstadoJuego& juego, int codigo) {
  // The whistle thread plays on the mixer: it must be gone before the mixer.
  detener_hilo_silbido(juego);

  if (mezclador_abierto()) {
    Mix_HaltMusic();
    Mix_HaltChannel(-1);  // every channel, on purpose
  }
  juego.musica.reset();
  juego.sonido_canica.liberar();
  juego.sonido_metal.liberar();
  juego.sonido_eructo.liberar();
  juego.sonido_pum.liberar();
  juego.sonido_vida_extra.liberar();
  juego.sonido_game_over.liberar();
  juego.sonido_boom.liberar();

  juego.font_grande.reset();
  juego.font_mediana.reset();
  juego.font_mensajes.reset();
  juego.fuentes.clear();
  juego.memoria = MemoriaFotograma{};  // its fonts and rendered texts
  if (TTF_WasInit()) TTF_Quit();

  // Mix_OpenAudio may have been called more than once; close every opening.
  while (mezclador_abierto()) Mix_CloseAudio();
  Mix_Quit();

  // Everything that holds a surface goes before the media layer: the
  // actors' canvases, the floating texts and the notes; the scaler's
  // workers stop too.
  vaciar_actores(juego);
  juego.escalador.stop();
  juego.panel_records.panel.reset();
  juego.surface_mapa.reset();
  juego.texture_suelo.reset();
  juego.texture_muro.reset();
  juego.surface_game.reset();
  juego.surface_hud.reset();
  juego.screen = nullptr;
  juego.ventana.reset();
  juego.joystick.reset();
  IMG_Quit();
  SDL_Quit();

  std::fflush(stdout);
  std::fflush(stderr);
  juego.salir(codigo);
  std::_Exit(codigo);  // only when a replaced `salir` returned
}

void fallo_fatal(EstadoJuego& juego, const std::string& mensaje) {
  std::cerr << mensaje << std::endl;
  terminar(juego, 1);
}

void fallo_sdl(EstadoJuego& juego, const std::string& que) {
  fallo_fatal(juego, que + ": " + SDL_GetError());
}

}  // namespace brumelio
