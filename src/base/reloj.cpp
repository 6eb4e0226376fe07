#include "base/reloj.hpp"

#include <SDL.h>

#include <algorithm>
#include <iterator>

namespace brumelio {

uint32_t RelojSDL::ticks() { return SDL_GetTicks(); }
void RelojSDL::esperar(uint32_t ms) { SDL_Delay(ms); }

uint32_t RelojGuiado::ticks() {
  std::lock_guard<std::mutex> l(m_);
  return static_cast<uint32_t>(ahora_);
}

void RelojGuiado::esperar(uint32_t ms) {
  std::unique_lock<std::mutex> l(m_);
  if (suelto_) {
    ahora_ += ms;
    return;
  }
  const uint64_t fin = ahora_ + ms;
  const auto yo = fines_.insert(fin);
  dormido_.notify_all();
  movido_.wait(l, [&] { return ahora_ >= fin || suelto_; });
  fines_.erase(yo);
}

void RelojGuiado::avanzar(uint32_t ms) {
  std::lock_guard<std::mutex> l(m_);
  ahora_ += ms;
  movido_.notify_all();
}

int RelojGuiado::durmiendo_ya() const {
  return static_cast<int>(std::distance(fines_.upper_bound(ahora_), fines_.end()));
}

int RelojGuiado::durmiendo() {
  std::lock_guard<std::mutex> l(m_);
  return durmiendo_ya();
}

bool RelojGuiado::hasta_que_duerma(std::chrono::milliseconds plazo) {
  std::unique_lock<std::mutex> l(m_);
  return dormido_.wait_for(l, plazo, [&] { return durmiendo_ya() > 0; });
}

void RelojGuiado::soltar() {
  std::lock_guard<std::mutex> l(m_);
  if (!fines_.empty()) ahora_ = std::max(ahora_, *fines_.rbegin());
  suelto_ = true;
  movido_.notify_all();
}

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
