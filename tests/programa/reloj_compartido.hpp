#pragma once
// The clock a program runs on under the harness, shared between the test and
// the program on one page of memory both map. The program reads its time and
// sleeps on it through the preloaded library (reloj_pausable.cpp), which
// stands in for the media layer's tick counter and sleep; the test stops it,
// lets it run to a given time, and sees when the program's main thread waits
// on the stopped clock. While the clock runs, its time is real time.
//
// Times are nanoseconds of the program's clock.

#include <linux/futex.h>
#include <sys/syscall.h>
#include <time.h>
#include <unistd.h>

#include <atomic>
#include <cstdint>

namespace arnes {

struct RelojCompartido {
  static constexpr uint32_t CORRE = 0, PARADO = 1;

  std::atomic<uint32_t> estado;          // CORRE or PARADO; the sleepers' futex word
  std::atomic<int64_t> desfase;          // running: the time is CLOCK_MONOTONIC less this
  std::atomic<int64_t> parado_en;        // stopped: the time, frozen
  std::atomic<int64_t> parar_en;         // running: it stops by itself on reaching this; < 0 never
  std::atomic<int64_t> bucle_parado_en;  // the time the main thread waits at, stopped; < 0 when it does not
  std::atomic<uint64_t> esperas;         // waits the main thread began: one a frame
};

static_assert(std::atomic<int64_t>::is_always_lock_free && std::atomic<uint32_t>::is_always_lock_free,
              "the clock is shared between two processes");

// Straight from the kernel: in the program, the library that stands in for
// clock_gettime reads its real time through here.
inline int64_t monotono_ns() {
  timespec t;
  syscall(SYS_clock_gettime, CLOCK_MONOTONIC, &t);
  return int64_t(t.tv_sec) * 1000000000 + t.tv_nsec;
}

// The futex calls on the state word, shared between processes (not PRIVATE).
inline void despertar_todos(RelojCompartido& r) {
  syscall(SYS_futex, reinterpret_cast<uint32_t*>(&r.estado), FUTEX_WAKE, INT32_MAX, nullptr, nullptr, 0);
}
// Sleeps while the state word holds `visto`, at most `espera_ns` (< 0: no bound).
inline void dormir_si(RelojCompartido& r, uint32_t visto, int64_t espera_ns) {
  timespec t{espera_ns / 1000000000, espera_ns % 1000000000};
  syscall(SYS_futex, reinterpret_cast<uint32_t*>(&r.estado), FUTEX_WAIT, visto, espera_ns < 0 ? nullptr : &t,
          nullptr, 0);
}

// The time now. Running past the stop it was given, the clock stops there
// (whichever side reads it first).
inline int64_t tiempo(RelojCompartido& r) {
  for (;;) {
    if (r.estado.load() == RelojCompartido::PARADO) return r.parado_en.load();
    const int64_t t = monotono_ns() - r.desfase.load();
    const int64_t p = r.parar_en.load();
    if (p < 0 || t < p) return t;
    r.parado_en.store(p);  // every thread that gets here stores the same
    uint32_t corre = RelojCompartido::CORRE;
    if (r.estado.compare_exchange_strong(corre, RelojCompartido::PARADO)) despertar_todos(r);
  }
}

}  // namespace arnes
