#pragma once
// Time seam: the millisecond tick counter and the frame clock. The game reads
// time only through a Reloj, so tests can hand it scripted milliseconds.

#include <cstdint>

namespace brumelio {

class Reloj {
 public:
  virtual ~Reloj() = default;
  // Milliseconds of the tick counter (monotonic, from the media layer's start).
  virtual uint32_t ticks() = 0;
  // Sleeps for about `ms` milliseconds.
  virtual void esperar(uint32_t ms) = 0;
};

// The media layer's own counter and sleep.
class RelojSDL final : public Reloj {
 public:
  uint32_t ticks() override;
  void esperar(uint32_t ms) override;
};

// Scripted time for tests: nothing moves unless the test or a wait moves it.
class RelojFalso final : public Reloj {
 public:
  uint32_t ahora = 0;
  uint32_t esperado_total = 0;  // all the milliseconds slept so far

  uint32_t ticks() override { return ahora; }
  void esperar(uint32_t ms) override {
    ahora += ms;
    esperado_total += ms;
  }
  void avanzar(uint32_t ms) { ahora += ms; }
};

// Paces a loop at a frame rate and tells the milliseconds between two ticks.
class RelojFotogramas {
 public:
  // Starts counting from now: the next tick measures from this moment.
  void reiniciar(Reloj& r);
  // Waits until 1/fps seconds have passed since the previous tick (no wait
  // when fps <= 0 or the frame already took longer) and returns the
  // milliseconds from the previous tick to this one, the wait included.
  uint32_t tick(Reloj& r, int fps = 0);

 private:
  uint32_t ultimo_ = 0;    // the tick counter at the previous tick
  double adelanto_ = 0.0;  // how far the schedule was due past ultimo_, in fractional ms
};

}  // namespace brumelio
