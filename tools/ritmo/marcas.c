// Preloaded beside a program (LD_PRELOAD), it notes the moment of every
// SDL_UpdateWindowSurface that succeeds: one line per present, the
// nanoseconds of CLOCK_MONOTONIC once the update has returned, appended to
// the file BRUMELIO_MARCAS names. Without that variable it only passes the
// call on.
#define _GNU_SOURCE
#include <dlfcn.h>
#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <time.h>
#include <unistd.h>

typedef struct SDL_Window SDL_Window;
typedef int (*ActualizarVentana)(SDL_Window*);

static ActualizarVentana real_;
static int fd_ = -2;  // not opened yet

static void abrir(void) {
  const char* ruta = getenv("BRUMELIO_MARCAS");
  fd_ = ruta && *ruta ? open(ruta, O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0666) : -1;
  if (ruta && *ruta && fd_ < 0) perror("brumelio-marcas: BRUMELIO_MARCAS");
}

int SDL_UpdateWindowSurface(SDL_Window* ventana) {
  if (!real_) {
    real_ = (ActualizarVentana)dlsym(RTLD_NEXT, "SDL_UpdateWindowSurface");
    if (!real_) {
      fprintf(stderr, "brumelio-marcas: SDL_UpdateWindowSurface not found: %s\n", dlerror());
      abort();
    }
  }
  const int r = real_(ventana);
  if (r != 0) return r;
  struct timespec t;
  clock_gettime(CLOCK_MONOTONIC, &t);
  if (fd_ == -2) abrir();
  if (fd_ >= 0) {
    // One write per line: whole lines even if the program is cut short.
    char linea[32];
    const int n = snprintf(linea, sizeof linea, "%lld\n", (long long)t.tv_sec * 1000000000LL + t.tv_nsec);
    if (write(fd_, linea, (size_t)n) != n) {
      close(fd_);
      fd_ = -1;
    }
  }
  return r;
}
