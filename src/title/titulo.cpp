/*
 * Runs the title screen loop: each frame advances the scene clock at a 60 FPS target and reads the
 * pending events. It then either keeps going, starts a game or quits, and otherwise draws and
 * presents the frame. clasificar_evento maps one SDL event to nada, inicio or salir.
 * atender_eventos walks a batch through it and runs the difficulty menu on each start input.
 */
#include "title/titulo.hpp"

#include <memory>
#include <variant>

#include "audio/musica.hpp"
#include "record/estado.hpp"
#include "record/salida.hpp"
#include "render/render.hpp"
#include "screens/comun.hpp"
#include "screens/menu_dificultad.hpp"
#include "title/portada.hpp"

namespace brumelio {

namespace {

constexpr int FPS = 60;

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
      // A hat reading equal to a default PosicionHat is nothing; any other position is a start.
      return leer_hat(e.jhat.value) == PosicionHat{} ? EventoPortada::nada : EventoPortada::inicio;
    case SDL_JOYAXISMOTION:  // beyond half its travel, either way
      return paso_eje(e.jaxis.value) != 0 ? EventoPortada::inicio : EventoPortada::nada;
    default: return EventoPortada::nada;
  }
}

RespuestaPortada atender_eventos(EstadoJuego& juego, std::span<const SDL_Event> lote,
                                 const MenuDificultad& menu) {
  for (const SDL_Event& e : lote) {
    switch (clasificar_evento(e)) {
      case EventoPortada::salir: return RespuestaPortada::salir;
      case EventoPortada::inicio: {
        // The menu blocks over the last frame shown, reading its own events.
        const std::optional<std::string> respuesta = menu(juego);
        if (respuesta) {
          juego.DIFICULTAD = *respuesta;
          return RespuestaPortada::partida;
        }
        // After an Escape in the menu the difficulty is cleared and the rest of the batch is still
        // read.
        juego.DIFICULTAD = std::monostate{};
        break;
      }
      case EventoPortada::nada: break;
    }
  }
  return RespuestaPortada::seguir;
}

std::string pantalla_titulo(EstadoJuego& juego) {
  auto p = std::make_unique<Portada>();
  abrir_portada(juego, *p);
  for (;;) {
    // The clock's milliseconds become seconds for the scene time.
    empezar_fotograma(*p, p->reloj.tick(*juego.reloj, FPS) / 1000.0);
    switch (atender_eventos(juego, tomar_eventos(), menu_dificultad)) {
      case RespuestaPortada::seguir: break;
      // The title music is stopped before the next screen's name is returned.
      case RespuestaPortada::partida: detener_musica(juego); return "SEMBRANDO";
      case RespuestaPortada::salir:
        p.reset();  // the run's pictures go before the media layer
        terminar(juego, 0);
    }
    // The display surface is asked for anew each frame.
    fotograma_portada(juego, *p, pantalla_actual(juego));
    presentar_pantalla(juego);
  }
}

}  // namespace brumelio
