#pragma once
// The animated title screen, from which every game starts.

#include <SDL.h>

#include <functional>
#include <optional>
#include <span>
#include <string>

namespace brumelio {

struct EstadoJuego;

// Blocks until the difficulty menu has started a new game; answers
// "SEMBRANDO". Escape or a quit request ends the program with status 0.
std::string pantalla_titulo(EstadoJuego& juego);

// ---- its pieces, for the tests and the benchmark ----

// What one event means to the title. Only the joystick events count for a
// controller (never their game-controller twins), so one press counts once.
enum class EventoPortada { nada, inicio, salir };
EventoPortada clasificar_evento(const SDL_Event& e);

// The difficulty menu as the title calls it: "SEMBRANDO" once a game has
// started, no value after Escape.
using MenuDificultad = std::function<std::optional<std::string>(EstadoJuego&)>;

// What a batch of events leaves the title to do.
enum class RespuestaPortada { seguir, partida, salir };

// Handles a batch in order: each start input opens the menu and keeps its
// answer in DIFICULTAD; a started game or an Escape or quit request ends the
// batch at once, the rest of it unread.
RespuestaPortada atender_eventos(EstadoJuego& juego, std::span<const SDL_Event> lote,
                                 const MenuDificultad& menu);

}  // namespace brumelio
