#include "core/reloj.hpp"

#include <SDL.h>

namespace brumelio {

uint32_t RelojSDL::ticks() { return SDL_GetTicks(); }
void RelojSDL::esperar(uint32_t ms) { SDL_Delay(ms); }

void RelojFotogramas::reiniciar(Reloj& r) {
  ultimo_ = r.ticks();
  objetivo_ = ultimo_;
}

uint32_t RelojFotogramas::tick(Reloj& r, int fps) {
  uint32_t ahora = r.ticks();
  if (fps > 0) {
    const double intervalo = 1000.0 / fps;
    // Keep the fractional part of 1000/fps so that the average rate is exact;
    // after a long frame start afresh instead of racing to catch up.
    objetivo_ += intervalo;
    if (objetivo_ < static_cast<double>(ahora) - intervalo) objetivo_ = ahora;
    if (static_cast<double>(ahora) < objetivo_) {
      r.esperar(static_cast<uint32_t>(objetivo_ - ahora));
      ahora = r.ticks();
    }
  }
  const uint32_t pasado = ahora - ultimo_;  // wraps correctly after 49 days
  ultimo_ = ahora;
  return pasado;
}

}  // namespace brumelio
