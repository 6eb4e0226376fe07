#include "title/titulo.hpp"

#include <cmath>
#include <memory>
#include <vector>

#include "audio/musica.hpp"
#include "core/estado.hpp"
#include "core/render.hpp"
#include "core/salida.hpp"
#include "screens/menu_dificultad.hpp"
#include "title/portada.hpp"

namespace brumelio {

namespace {

constexpr int FPS = 60;
constexpr double UMBRAL_EJE = 0.5;  // half the travel: beyond it a stick starts

std::vector<SDL_Event> leer_eventos() {
  std::vector<SDL_Event> lote;
  SDL_Event e;
  while (SDL_PollEvent(&e)) lote.push_back(e);
  return lote;
}

}  // namespace

EventoPortada clasificar_evento(const SDL_Event& e) {
  switch (e.type) {
    case SDL_QUIT: return EventoPortada::salir;
    case SDL_KEYDOWN:
      switch (e.key.keysym.sym) {
        case SDLK_ESCAPE: return EventoPortada::salir;
        case SDLK_SPACE:
        case SDLK_RETURN:
        case SDLK_KP_ENTER: return EventoPortada::inicio;
        default: return EventoPortada::nada;
      }
    case SDL_JOYBUTTONDOWN:
    case SDL_MOUSEBUTTONDOWN: return EventoPortada::inicio;
    case SDL_JOYHATMOTION:
      return e.jhat.value != SDL_HAT_CENTERED ? EventoPortada::inicio : EventoPortada::nada;
    case SDL_JOYAXISMOTION:
      return std::abs(e.jaxis.value / 32768.0) > UMBRAL_EJE ? EventoPortada::inicio : EventoPortada::nada;
    default: return EventoPortada::nada;
  }
}

RespuestaPortada atender_eventos(EstadoJuego& juego, std::span<const SDL_Event> lote,
                                 const MenuDificultad& menu) {
  for (const SDL_Event& e : lote) {
    switch (clasificar_evento(e)) {
      case EventoPortada::salir: return RespuestaPortada::salir;
      case EventoPortada::inicio:
        // The menu blocks over the last frame shown, reading its own events.
        if (menu(juego)) return RespuestaPortada::partida;
        break;
      case EventoPortada::nada: break;
    }
  }
  return RespuestaPortada::seguir;
}

std::string pantalla_titulo(EstadoJuego& juego) {
  auto p = std::make_unique<Portada>();
  abrir_portada(juego, *p);
  for (;;) {
    empezar_fotograma(*p, p->reloj.tick(*juego.reloj, FPS) / 1000.0);
    switch (atender_eventos(juego, leer_eventos(), menu_dificultad)) {
      case RespuestaPortada::seguir: break;
      case RespuestaPortada::partida: detener_musica(juego); return "SEMBRANDO";
      case RespuestaPortada::salir:
        p.reset();  // the run's pictures go before the media layer
        terminar(juego, 0);
    }
    pintar_portada(juego, *p);
    componer_portada(juego, *p, pantalla_actual(juego));
    presentar_pantalla(juego);
  }
}

}  // namespace brumelio
