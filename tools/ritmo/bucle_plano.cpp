// The yardstick for the game's frame pacing: a window made as the game makes
// its own (full screen at the desktop's size, presented straight through the
// system's framebuffer), the whole surface filled and presented 60 times a
// second, sleeping to absolute deadlines of 1/60 s on the monotonic clock.
// Nothing else: so its intervals are as even as the machine allows.
//
//   brumelio-bucle-plano
//
// Runs until Escape or a quit request; status 0, or 1 when the window
// cannot be made.

#include <SDL.h>
#include <time.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>

namespace {

constexpr int64_t NS_POR_SEGUNDO = 1000000000;
constexpr int64_t FPS = 60;

int64_t ahora_ns() {
  timespec t{};
  clock_gettime(CLOCK_MONOTONIC, &t);
  return int64_t(t.tv_sec) * NS_POR_SEGUNDO + t.tv_nsec;
}

void dormir_hasta(int64_t ns) {
  const timespec fin{time_t(ns / NS_POR_SEGUNDO), long(ns % NS_POR_SEGUNDO)};
  while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &fin, nullptr) == EINTR) {
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc > 1) {
    std::fprintf(stderr, "brumelio-bucle-plano: takes no arguments\nusage: brumelio-bucle-plano\n");
    return 2;
  }
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    std::fprintf(stderr, "brumelio-bucle-plano: SDL_Init: %s\n", SDL_GetError());
    return 1;
  }
  SDL_Window* ventana = SDL_CreateWindow("", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, 1008, 672, 0);
  if (!ventana || SDL_SetWindowFullscreen(ventana, SDL_WINDOW_FULLSCREEN_DESKTOP) != 0) {
    std::fprintf(stderr, "brumelio-bucle-plano: window: %s\n", SDL_GetError());
    SDL_Quit();
    return 1;
  }
  SDL_ShowCursor(SDL_DISABLE);

  const int64_t inicio = ahora_ns();
  int codigo = -1;
  for (int64_t n = 1; codigo < 0; ++n) {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
      if (e.type == SDL_QUIT) codigo = 0;
      if (e.type == SDL_KEYDOWN && e.key.keysym.sym == SDLK_ESCAPE) codigo = 0;
    }
    // Fetched afresh each time: SDL replaces the surface when the window
    // changes size.
    SDL_Surface* s = SDL_GetWindowSurface(ventana);
    if (!s) {
      std::fprintf(stderr, "brumelio-bucle-plano: SDL_GetWindowSurface: %s\n", SDL_GetError());
      codigo = 1;
      break;
    }
    const Uint8 v = Uint8(n * 4);
    SDL_FillRect(s, nullptr, SDL_MapRGB(s->format, v, Uint8(255 - v), 96));
    if (SDL_UpdateWindowSurface(ventana) != 0) {
      std::fprintf(stderr, "brumelio-bucle-plano: SDL_UpdateWindowSurface: %s\n", SDL_GetError());
      codigo = 1;
      break;
    }
    // The n-th deadline from the start, in whole nanoseconds: no drift.
    dormir_hasta(inicio + n * NS_POR_SEGUNDO / FPS);
  }
  SDL_DestroyWindow(ventana);
  SDL_Quit();
  return codigo;
}
