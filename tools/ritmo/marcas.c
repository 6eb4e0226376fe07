// Preloaded beside a program (LD_PRELOAD), it notes the moment of every
// SDL_UpdateWindowSurface that succeeds: one line per present, the
// nanoseconds of CLOCK_MONOTONIC once the update has returned, appended to
// the file BRUMELIO_MARCAS names. With BRUMELIO_MARCAS_EVENTOS it also notes,
// in that file, the end of every event step: a call that finds the event
// queue empty (SDL_PeepEvents taking events, or SDL_PollEvent, returning
// none). Without those variables it only passes the calls on.
#define _GNU_SOURCE
#include <dlfcn.h>
#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <time.h>
#include <unistd.h>

typedef struct SDL_Window SDL_Window;
typedef union SDL_Event SDL_Event;
typedef int (*ActualizarVentana)(SDL_Window*);
typedef int (*MirarEventos)(SDL_Event*, int, int, unsigned, unsigned);
typedef int (*SacarEvento)(SDL_Event*);

enum { SDL_GETEVENT = 2 };  // SDL_eventaction's value for taking events

// A file of stamps, opened on its first stamp.
typedef struct {
  const char* variable;
  int fd;  // -2: not opened yet; -1: none
} Marcas;

static Marcas presentes_ = {"BRUMELIO_MARCAS", -2};
static Marcas eventos_ = {"BRUMELIO_MARCAS_EVENTOS", -2};

static void* real(const char* nombre) {
  void* f = dlsym(RTLD_NEXT, nombre);
  if (!f) {
    fprintf(stderr, "brumelio-marcas: %s not found: %s\n", nombre, dlerror());
    abort();
  }
  return f;
}

static void marcar(Marcas* m) {
  struct timespec t;
  clock_gettime(CLOCK_MONOTONIC, &t);
  if (m->fd == -2) {
    const char* ruta = getenv(m->variable);
    m->fd = ruta && *ruta ? open(ruta, O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0666) : -1;
    if (ruta && *ruta && m->fd < 0) perror(m->variable);
  }
  if (m->fd < 0) return;
  // One write per line: whole lines even if the program is cut short.
  char linea[32];
  const int n = snprintf(linea, sizeof linea, "%lld\n", (long long)t.tv_sec * 1000000000LL + t.tv_nsec);
  if (write(m->fd, linea, (size_t)n) != n) {
    close(m->fd);
    m->fd = -1;
  }
}

int SDL_UpdateWindowSurface(SDL_Window* ventana) {
  static ActualizarVentana real_;
  if (!real_) real_ = (ActualizarVentana)real("SDL_UpdateWindowSurface");
  const int r = real_(ventana);
  if (r == 0) marcar(&presentes_);
  return r;
}

int SDL_PeepEvents(SDL_Event* eventos, int cuantos, int accion, unsigned desde, unsigned hasta) {
  static MirarEventos real_;
  if (!real_) real_ = (MirarEventos)real("SDL_PeepEvents");
  const int r = real_(eventos, cuantos, accion, desde, hasta);
  if (accion == SDL_GETEVENT && r <= 0) marcar(&eventos_);
  return r;
}

int SDL_PollEvent(SDL_Event* evento) {
  static SacarEvento real_;
  if (!real_) real_ = (SacarEvento)real("SDL_PollEvent");
  const int r = real_(evento);
  if (r == 0) marcar(&eventos_);
  return r;
}
