#pragma once
// The clock a program runs on under the harness, shared between the test and
// the program on one page of memory both map. The program reads its time and
// sleeps on it through the preloaded library (reloj_pausable.cpp), which
// stands in for the media layer's tick counter and sleep; the test stops it,
// lets it run to a given time, and sees when the program's main thread waits
// on the stopped clock. While the clock runs, its time is real time.
//
// Only the test changes the clock, and it changes it whole: `cambios` is odd
// while a change is being written, and a reader whose read spanned a change
// (the counter moved, or was odd) reads again. So a read is all before a
// change or all after it, and the time never steps back: a stop freezes the
// time it reads inside the change, later than any read that finished before.
// A clock let run to a set end stands there by itself, by the readers'
// arithmetic alone, with nothing written.
//
// Times are nanoseconds of the program's clock.

#include <linux/futex.h>
#include <sched.h>
#include <sys/syscall.h>
#include <time.h>
#include <unistd.h>

#include <atomic>
#include <cstdint>

namespace arnes {

struct RelojCompartido {
  std::atomic<uint32_t> cambios;         // changes written; odd during one; the sleepers' futex word
  std::atomic<uint32_t> parado;          // 1: stopped at parado_en, by the test
  std::atomic<int64_t> desfase;          // running: the time is CLOCK_MONOTONIC less this
  std::atomic<int64_t> parado_en;        // stopped: the time, frozen
  std::atomic<int64_t> parar_en;         // running: it stands still on reaching this; < 0 never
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

// The futex calls on the change counter, shared between processes (not
// PRIVATE): every change wakes the sleepers.
inline void despertar_todos(RelojCompartido& r) {
  syscall(SYS_futex, reinterpret_cast<uint32_t*>(&r.cambios), FUTEX_WAKE, INT32_MAX, nullptr, nullptr, 0);
}
// Sleeps while no change follows the one numbered `visto`, at most
// `espera_ns` (< 0: no bound).
inline void dormir_si(RelojCompartido& r, uint32_t visto, int64_t espera_ns) {
  timespec t{espera_ns / 1000000000, espera_ns % 1000000000};
  syscall(SYS_futex, reinterpret_cast<uint32_t*>(&r.cambios), FUTEX_WAIT, visto, espera_ns < 0 ? nullptr : &t,
          nullptr, 0);
}

// One consistent reading of the clock.
struct Lectura {
  int64_t t;         // the time now
  bool parado;       // stopped by the test, or standing at the end it was let run to
  int64_t hasta;     // running: where it will stand; < 0 never
  uint32_t cambios;  // the change it was read after
};

inline Lectura leer(const RelojCompartido& r) {
  for (;;) {
    const uint32_t c = r.cambios.load();
    if (c & 1) {  // the test is writing a change
      sched_yield();
      continue;
    }
    const bool parado = r.parado.load() != 0;
    const int64_t en = r.parado_en.load(), desfase = r.desfase.load(), hasta = r.parar_en.load();
    // Read inside the check, so that a stop written after this read freezes
    // a later time than this one.
    const int64_t ahora = monotono_ns();
    if (r.cambios.load() != c) continue;
    if (parado) return {en, true, -1, c};
    const int64_t t = ahora - desfase;
    if (hasta >= 0 && t >= hasta) return {hasta, true, -1, c};
    return {t, false, hasta, c};
  }
}

// The time now.
inline int64_t tiempo(const RelojCompartido& r) { return leer(r).t; }

// How the test writes a change (it alone writes, from one thread).
template <class F>
void cambiar(RelojCompartido& r, F escribir) {
  r.cambios.fetch_add(1);
  escribir();
  r.cambios.fetch_add(1);
  despertar_todos(r);
}

}  // namespace arnes
