#pragma once
// The start-up: what the game opens and makes, in order, before the first
// screen. Its twin, core/salida, closes the same things in reverse order.

namespace brumelio {

struct EstadoJuego;

}  // namespace brumelio
