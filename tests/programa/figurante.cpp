// A stand-in for the game, to try the whole-program harness on: a window that
// goes full screen at the desktop's size, draws known colours at known
// places, answers keys, and ends with status 0 on Escape or a quit request.
//
//   brumelio-figurante [--gira] [--sordo]
//     --gira   draws as fast as it can (a busy loop) instead of 60 times a
//              second, while a second thread spins beside it
//     --sordo  ignores Escape and quit requests: it never ends by itself
//
// What it draws, on a surface of the display's size W x H:
//   the whole surface (40, 90, 160); a 4-pixel frame along its edges
//   (255, 128, 0); a 64 x 64 square at (16, 16) in (255, 255, 0), turned to
//   (255, 0, 255) by each odd Return and back by each even one.
// It prints "pantalla WxH" whenever its surface changes size, "tecla NAME"
// for every key, and on the key C "cpu SECONDS", the CPU time its threads
// have used so far by its own count.

#include <SDL.h>
#include <time.h>

#include <atomic>
#include <cstdio>
#include <cstring>
#include <thread>

namespace {

constexpr SDL_Color FONDO{40, 90, 160, 255};
constexpr SDL_Color MARCO{255, 128, 0, 255};
constexpr SDL_Color MARCA{255, 255, 0, 255};
constexpr SDL_Color MARCA_PULSADA{255, 0, 255, 255};

void rellenar(SDL_Surface* s, SDL_Rect r, SDL_Color c) {
  SDL_FillRect(s, &r, SDL_MapRGB(s->format, c.r, c.g, c.b));
}

void dibujar(SDL_Surface* s, bool pulsada) {
  const int w = s->w, h = s->h;
  rellenar(s, {0, 0, w, h}, MARCO);
  rellenar(s, {4, 4, w - 8, h - 8}, FONDO);
  rellenar(s, {16, 16, 64, 64}, pulsada ? MARCA_PULSADA : MARCA);
}

}  // namespace

int main(int argc, char** argv) {
  bool gira = false, sordo = false;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--gira") == 0)
      gira = true;
    else if (std::strcmp(argv[i], "--sordo") == 0)
      sordo = true;
    else {
      std::fprintf(stderr, "brumelio-figurante: unknown argument %s\n", argv[i]);
      return 2;
    }
  }
  // As the game: a software surface goes to X straight, not through GL.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    std::fprintf(stderr, "brumelio-figurante: SDL_Init: %s\n", SDL_GetError());
    return 1;
  }
  SDL_Window* ventana = SDL_CreateWindow("", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, 1008, 672, 0);
  if (!ventana || SDL_SetWindowFullscreen(ventana, SDL_WINDOW_FULLSCREEN_DESKTOP) != 0) {
    std::fprintf(stderr, "brumelio-figurante: window: %s\n", SDL_GetError());
    SDL_Quit();
    return 1;
  }
  SDL_ShowCursor(SDL_DISABLE);

  std::atomic<bool> fin{false};
  std::thread otro_hilo;
  if (gira)
    otro_hilo = std::thread([&fin] {
      volatile unsigned long n = 0;
      while (!fin.load(std::memory_order_relaxed)) n = n + 1;
    });

  bool pulsada = false;
  int ancho = 0, alto = 0;
  int codigo = -1;
  while (codigo < 0) {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
      if (e.type == SDL_QUIT && !sordo) codigo = 0;
      if (e.type != SDL_KEYDOWN || e.key.repeat) continue;
      std::printf("tecla %s\n", SDL_GetKeyName(e.key.keysym.sym));
      std::fflush(stdout);
      if (e.key.keysym.sym == SDLK_ESCAPE && !sordo) codigo = 0;
      if (e.key.keysym.sym == SDLK_RETURN) pulsada = !pulsada;
      if (e.key.keysym.sym == SDLK_c) {
        timespec t;
        clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
        std::printf("cpu %.6f\n", double(t.tv_sec) + t.tv_nsec / 1e9);
        std::fflush(stdout);
      }
    }
    // The window's surface is fetched afresh: SDL replaces it on a resize.
    SDL_Surface* s = SDL_GetWindowSurface(ventana);
    if (!s) {
      std::fprintf(stderr, "brumelio-figurante: surface: %s\n", SDL_GetError());
      codigo = 1;
      break;
    }
    dibujar(s, pulsada);
    if (SDL_UpdateWindowSurface(ventana) != 0) {
      std::fprintf(stderr, "brumelio-figurante: present: %s\n", SDL_GetError());
      codigo = 1;
      break;
    }
    if (s->w != ancho || s->h != alto) {
      ancho = s->w;
      alto = s->h;
      std::printf("pantalla %dx%d\n", ancho, alto);
      std::fflush(stdout);
    }
    if (!gira) SDL_Delay(16);
  }
  fin = true;
  if (otro_hilo.joinable()) otro_hilo.join();
  SDL_DestroyWindow(ventana);
  SDL_Quit();
  return codigo;
}
