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

RelojAcompasado::RelojAcompasado(uint32_t inicio) : bucle_(std::this_thread::get_id()), ahora_(inicio) {}

uint32_t RelojAcompasado::ticks() {
  std::lock_guard<std::mutex> l(m_);
  return static_cast<uint32_t>(ahora_);
}

bool RelojAcompasado::quietos() const {
  return despiertos_.empty() && (fines_.empty() || *fines_.begin() > ahora_);
}

void RelojAcompasado::esperar(uint32_t ms) {
  const auto yo = std::this_thread::get_id();
  if (yo == bucle_) {
    std::unique_lock<std::mutex> l(m_);
    auto listo = [&] {
      // Told to stop, the others are on their way out and run beside the
      // loop, even one the time woke before it saw it was told.
      if (!en_marcha_()) {
        despiertos_.clear();
        return true;
      }
      if (!quietos()) return false;
      if (!acompanado || !acompanado()) return true;
      return !fines_.empty();  // the thread due here sleeps
    };
    // Wait for the others to be still, then move the time on to the next end
    // a sleeper is due at, as a real clock would pass it, and so on to the
    // end of this wait: each sleeper wakes at its own end, not later.
    const uint64_t fin = ahora_ + ms;
    for (;;) {
      const auto limite = std::chrono::steady_clock::now() + plazo;
      // The other thread's flag is not ours to be told of: look at it often.
      while (!listo()) {
        if (std::chrono::steady_clock::now() >= limite) {
          // Given up on: those it waited for are not waited for again.
          ++atascos_;
          despiertos_.clear();
          break;
        }
        cambio_.wait_for(l, std::chrono::milliseconds(1));
      }
      if (ahora_ >= fin) break;
      // Past the ends already reached: a thread let go may not have left yet.
      const auto siguiente = fines_.upper_bound(ahora_);
      ahora_ = siguiente == fines_.end() ? fin : std::min(fin, *siguiente);
      movido_.notify_all();
    }
    l.unlock();
    if (al_esperar) al_esperar();
    return;
  }
  std::unique_lock<std::mutex> l(m_);
  despiertos_.erase(yo);
  const uint64_t fin = ahora_ + ms;
  const auto marca = fines_.insert(fin);
  cambio_.notify_all();
  bool soltado = false;
  while (ahora_ < fin) {
    if (!en_marcha_()) {
      soltado = true;
      break;
    }
    movido_.wait_for(l, std::chrono::milliseconds(1));
  }
  fines_.erase(marca);
  // Woken by the time, it runs until its next wait and the loop waits for
  // it; let go, it is on its way out and runs beside the loop. Told to stop
  // while asleep, it is let go too, even when the time woke it before it
  // looked: it will not sleep here again.
  if (!soltado && en_marcha_()) despiertos_.insert(yo);
  cambio_.notify_all();
}

int RelojAcompasado::atascos() {
  std::lock_guard<std::mutex> l(m_);
  return atascos_;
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
