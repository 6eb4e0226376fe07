#include "base/reloj.hpp"

#include <SDL.h>

namespace brumelio {

uint32_t RelojSDL::ticks() { return SDL_GetTicks(); }
void RelojSDL::esperar(uint32_t ms) { SDL_Delay(ms); }

void RelojFotogramas::reiniciar(Reloj& r) {
  ultimo_ = r.ticks();
  adelanto_ = 0.0;
}

uint32_t RelojFotogramas::tick(Reloj& r, int fps) {
  uint32_t ahora = r.ticks();
  // Everything is measured from the previous tick: the counter wraps after
  // about 49 days, and unsigned differences stay right across the wrap.
  uint32_t pasado = ahora - ultimo_;
  if (fps > 0) {
    const double intervalo = 1000.0 / fps;
    // Keep the fractional part of 1000/fps so that the average rate is exact;
    // after a long frame start afresh instead of racing to catch up.
    double debido = adelanto_ + intervalo;
    if (debido < static_cast<double>(pasado) - intervalo) debido = pasado;
    if (static_cast<double>(pasado) < debido) {
      r.esperar(static_cast<uint32_t>(debido - pasado));
      ahora = r.ticks();
      pasado = ahora - ultimo_;
    }
    adelanto_ = debido - pasado;
  }
  ultimo_ = ahora;
  return pasado;
}

}  // namespace brumelio
