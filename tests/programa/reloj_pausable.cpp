// Preloaded into a program the harness starts (LD_PRELOAD): the media
// layer's tick counter and sleep, SDL_GetTicks, SDL_GetTicks64 and SDL_Delay,
// and on the main thread the monotonic clock and its sleep, clock_gettime
// and clock_nanosleep (which the frames are paced on), read the clock the
// test shares with the program (reloj_compartido.hpp), named by ARNES_RELOJ.
// Running, it is real time; stopped, the counters stand still and every
// sleep waits until the test lets the clock run again. The program is
// otherwise untouched; the media layer's own threads keep the real clock, as
// its calls inside itself do not come here, and so do the other threads'
// reads of the monotonic clock.

#include <dlfcn.h>
#include <fcntl.h>
#include <sys/mman.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>

#include <cstdio>
#include <cstdlib>

#include "programa/reloj_compartido.hpp"

namespace {

arnes::RelojCompartido& reloj() {
  static arnes::RelojCompartido* r = [] {
    const char* ruta = std::getenv("ARNES_RELOJ");
    const int fd = ruta ? open(ruta, O_RDWR | O_CLOEXEC) : -1;
    void* p = fd < 0
                  ? MAP_FAILED
                  : mmap(nullptr, sizeof(arnes::RelojCompartido), PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
    if (p == MAP_FAILED) {
      std::fprintf(stderr, "reloj pausable: cannot map the clock named by ARNES_RELOJ (%s)\n",
                   ruta ? ruta : "unset");
      std::abort();
    }
    close(fd);
    return static_cast<arnes::RelojCompartido*>(p);
  }();
  return *r;
}

bool hilo_principal() { return syscall(SYS_gettid) == getpid(); }

constexpr int64_t NS_POR_S = 1000000000;

// Sleeps until the shared clock reads `fin` (nanoseconds).
void dormir_hasta(int64_t fin) {
  arnes::RelojCompartido& r = reloj();
  const bool principal = hilo_principal();
  if (principal) r.esperas.fetch_add(1);
  for (;;) {
    const arnes::Lectura l = arnes::leer(r);
    if (l.t >= fin) return;
    if (l.parado) {
      // Said before sleeping, so the test that sees it knows every picture
      // presented before this wait is on the display. (Play waits twice a
      // frame: a lead before the deadline, its last picture shown; then for
      // the deadline, the frame's own picture drawn but shown only once the
      // clock runs on. Either way the display holds a whole frame of play.)
      if (principal) r.bucle_parado_en.store(l.t);
      arnes::dormir_si(r, l.cambios, -1);  // until the test changes the clock
      if (principal) r.bucle_parado_en.store(-1);
      continue;
    }
    // Awake when the end it was let run to falls due, to stand right there.
    const int64_t hasta = l.hasta >= 0 && l.hasta < fin ? l.hasta : fin;
    arnes::dormir_si(r, l.cambios, hasta - l.t);
  }
}

template <typename F>
F real(const char* nombre) {
  return reinterpret_cast<F>(dlsym(RTLD_NEXT, nombre));
}

}  // namespace

extern "C" {

uint32_t SDL_GetTicks(void) { return static_cast<uint32_t>(arnes::tiempo(reloj()) / 1000000); }

uint64_t SDL_GetTicks64(void) { return static_cast<uint64_t>(arnes::tiempo(reloj()) / 1000000); }

void SDL_Delay(uint32_t ms) { dormir_hasta(arnes::tiempo(reloj()) + int64_t{ms} * 1000000); }

int clock_gettime(clockid_t reloj_id, timespec* t) {
  if (reloj_id != CLOCK_MONOTONIC || !hilo_principal()) {
    static const auto original = real<int (*)(clockid_t, timespec*)>("clock_gettime");
    return original(reloj_id, t);
  }
  const int64_t ns = arnes::tiempo(reloj());
  t->tv_sec = time_t(ns / NS_POR_S);
  t->tv_nsec = long(ns % NS_POR_S);
  return 0;
}

int clock_nanosleep(clockid_t reloj_id, int opciones, const timespec* plazo, timespec* resto) {
  if (reloj_id != CLOCK_MONOTONIC || !hilo_principal()) {
    static const auto original =
        real<int (*)(clockid_t, int, const timespec*, timespec*)>("clock_nanosleep");
    return original(reloj_id, opciones, plazo, resto);
  }
  if (plazo->tv_nsec < 0 || plazo->tv_nsec >= NS_POR_S) return EINVAL;
  const int64_t ns = int64_t(plazo->tv_sec) * NS_POR_S + plazo->tv_nsec;
  dormir_hasta((opciones & TIMER_ABSTIME) ? ns : arnes::tiempo(reloj()) + ns);
  return 0;
}

}  // extern "C"
