#pragma once
// Scripted time in fractions of a millisecond, as the system's monotonic
// clock gives the frame clock, and when each picture was shown on it.

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "base/reloj.hpp"
#include "comun/presentados.hpp"
#include "record/estado.hpp"

namespace brumelio::prueba {

// Nothing moves the time but the test and the waits. A wait to a deadline
// ends there, `tarde` after it (a busy machine's late wake). Every wait is
// noted, and `al_esperar` runs as it begins.
class RelojFino final : public Reloj {
 public:
  static constexpr uint64_t UN_MS = uint64_t{1} << 32;
  uint64_t ahora = 0;
  uint64_t tarde = 0;
  std::vector<uint64_t> plazos;     // every deadline slept to
  std::function<void()> al_esperar;

  uint32_t ticks() override { return uint32_t(ahora >> 32); }
  void esperar(uint32_t ms) override {
    ADD_FAILURE() << "a sleep in whole milliseconds";
    ahora += ms * UN_MS;
  }
  uint64_t ticks_finos() override { return ahora; }
  void esperar_hasta(uint64_t fin) override {
    if (al_esperar) al_esperar();
    plazos.push_back(fin);
    if (int64_t(fin - ahora) > 0) ahora = fin;
    ahora += tarde;
  }
  void avanzar_us(uint64_t us) { ahora += us * UN_MS / 1000; }
};

// In its units: 1/60 s, rounded up as the frame clock rounds it, and play's
// least lead, which is its lead on scripted time, where work takes none.
inline constexpr uint64_t INTERVALO_60 = (1000 * RelojFino::UN_MS + 59) / 60;
inline constexpr uint64_t ADELANTO_SUELO = uint64_t{ADELANTO_MIN_MS} << 32;

// A RelojFino at `inicio` in place of the record's clock, the frame clock
// started afresh on it.
inline RelojFino& poner_reloj_fino(EstadoJuego& juego, uint64_t inicio) {
  auto fino = std::make_unique<RelojFino>();
  RelojFino& r = *fino;
  r.ahora = inicio;
  juego.reloj = std::move(fino);
  juego.clock.reiniciar(r);
  return r;
}

// The moment each picture was shown on a RelojFino. Its time moves only in
// waits, so a picture presented between two waits was shown when the first
// of them ended: noting the pictures shown so far as each wait begins (and
// once more at the end) gives every picture's moment.
class MomentosPresentados {
 public:
  explicit MomentosPresentados(RelojFino& r) : reloj_(r) {}

  // Notes the pictures presented since the last call, at the time now.
  void anotar() {
    for (const size_t n = presentados_.cuantos(); momentos_.size() < n;) momentos_.push_back(reloj_.ahora);
  }
  // Every picture's moment, the last ones noted now.
  const std::vector<uint64_t>& momentos() {
    anotar();
    return momentos_;
  }
  const FotogramasPresentados& presentados() const { return presentados_; }

 private:
  RelojFino& reloj_;
  FotogramasPresentados presentados_;
  std::vector<uint64_t> momentos_;
};

}  // namespace brumelio::prueba
