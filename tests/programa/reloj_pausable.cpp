// Preloaded into a program the harness starts (LD_PRELOAD): the media
// layer's tick counter and sleep, SDL_GetTicks, SDL_GetTicks64 and SDL_Delay,
// read the clock the test shares with the program (reloj_compartido.hpp),
// named by ARNES_RELOJ. Running, it is real time; stopped, the counter stands
// still and every sleep waits until the test lets the clock run again. The
// program is otherwise untouched; the media layer's own threads keep the
// real clock, as its calls inside itself do not come here.

#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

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

}  // namespace

extern "C" {

uint32_t SDL_GetTicks(void) { return static_cast<uint32_t>(arnes::tiempo(reloj()) / 1000000); }

uint64_t SDL_GetTicks64(void) { return static_cast<uint64_t>(arnes::tiempo(reloj()) / 1000000); }

void SDL_Delay(uint32_t ms) {
  using arnes::RelojCompartido;
  RelojCompartido& r = reloj();
  const bool principal = hilo_principal();
  if (principal) r.esperas.fetch_add(1);
  const int64_t fin = arnes::tiempo(r) + int64_t{ms} * 1000000;
  for (;;) {
    const int64_t t = arnes::tiempo(r);
    if (t >= fin) return;
    if (r.estado.load() == RelojCompartido::PARADO) {
      // Said before sleeping, so the test that sees it knows the frame
      // before this wait has been shown.
      if (principal) r.bucle_parado_en.store(t);
      arnes::dormir_si(r, RelojCompartido::PARADO, -1);
      if (principal) r.bucle_parado_en.store(-1);
      continue;
    }
    // Awake when the stop falls due, to stop right there.
    int64_t resto = fin - t;
    const int64_t p = r.parar_en.load();
    if (p >= 0 && p - t < resto) resto = p - t;
    arnes::dormir_si(r, RelojCompartido::CORRE, resto);
  }
}

}  // extern "C"
