/*
 * Turns the two fixed-size pictures of play into the visible frame. init_render opens the window
 * and makes surface_game and surface_hud, which each frame draws into in game coordinates.
 * componer_final puts them on the window surface, copied unscaled in a window or scaled through
 * disposicion_pantalla and the shared escalador in full screen, shaken while TEMBLOR_FRAMES lasts;
 * presentar_pantalla then flips it. The window surface is fetched again through pantalla_actual on
 * each compose and after each size change, because SDL may replace it. toggle_fullscreen keeps
 * SCREEN_W x SCREEN_H at the display's size for the layout.
 */
#include "render/render.hpp"

#include <algorithm>
#include <string>
#include <string_view>

#include "base/numeros.hpp"
#include "draw/dibujo.hpp"
#include "record/estado.hpp"
#include "record/salida.hpp"

namespace brumelio {

namespace {

constexpr int TEMBLOR_MAX = 6;  // shake shift, display pixels either way
constexpr Color NEGRO_PANTALLA{0, 0, 0};

}  // namespace

// Example at 2016 x 1344: the world view may use 1904 of the width, and ratios 2.125 and 2 give
// scale 2, so it is 1792 x 1344. The column, at the same height scale, is 224 wide, so the pair is
// exactly 2016 wide, offset_x is 0 and the column starts at x = 1792.
Disposicion disposicion_pantalla(int sw, int sh) {
  const int available_game_w = sw - HUD_W;
  const double scale_game_w = double(available_game_w) / GAME_W;
  const double scale_game_h = double(sh) / GAME_H;
  const double scale_game = std::min(scale_game_w, scale_game_h);
  const int scaled_game_w = a_entero(GAME_W * scale_game);
  const int scaled_game_h = a_entero(GAME_H * scale_game);
  const double scale_hud = double(sh) / GAME_H;
  const int scaled_hud_w = a_entero(HUD_W * scale_hud);
  const int scaled_hud_h = sh;
  const int total_w = scaled_game_w + scaled_hud_w;
  // The column is sized by the height alone, so a narrow display can push total_w past sw, and
  // scale_game is 0 or less when sw is no wider than HUD_W. At 1280 x 1024 the pair would be about
  // 1339 wide. Both cases drop to the narrow layout below.
  if (scale_game > 0 && total_w <= sw) {
    const int offset_x = int(div_suelo(sw - total_w, 2));
    return {{offset_x, int(div_suelo(sh - scaled_game_h, 2)), scaled_game_w, scaled_game_h},
            {offset_x + scaled_game_w, 0, scaled_hud_w, scaled_hud_h}};
  }
  // Narrow display: the pair, 1008 wide, fitted to the width.
  const double f = double(sw) / (GAME_W + HUD_W);
  const int game_w = a_entero(GAME_W * f), game_h = a_entero(GAME_H * f);
  const int hud_w = a_entero(HUD_W * f), hud_h = a_entero(GAME_H * f);
  return {{0, int(div_suelo(sh - game_h, 2)), game_w, game_h},
          {game_w, int(div_suelo(sh - hud_h, 2)), hud_w, hud_h}};
}

bool framebuffer_del_sistema(const char* driver) {
  return driver != nullptr && std::string_view(driver) == "x11";
}

SDL_Surface* pantalla_actual(EstadoJuego& juego) {
  SDL_Surface* s = SDL_GetWindowSurface(juego.ventana.get());
  if (!s) fallo_sdl(juego, "SDL_GetWindowSurface");
  // Both formats keep red, green and blue in bits 16, 8 and 0 of a 32-bit pixel, the layout
  // CapaTranslucida::mezclar writes into directly.
  const Uint32 f = s->format->format;
  if (f != SDL_PIXELFORMAT_RGB888 && f != SDL_PIXELFORMAT_ARGB8888)
    fallo_fatal(juego, std::string("display pixel format not supported: ") + SDL_GetPixelFormatName(f));
  juego.screen = s;
  return s;
}

void presentar_pantalla(EstadoJuego& juego) {
  if (SDL_UpdateWindowSurface(juego.ventana.get()) != 0) fallo_sdl(juego, "SDL_UpdateWindowSurface");
}

void init_render(EstadoJuego& juego) {
  juego.fullscreen = false;
  // Every frame is drawn in software: on X11 present it straight through
  // the system's framebuffer (shared memory) rather than through a GL
  // texture, which would load a whole GL stack for nothing. Other drivers
  // (Wayland, KMSDRM) have no framebuffer of their own: forbidding the
  // texture there would leave the window without a surface.
  if (framebuffer_del_sistema(SDL_GetCurrentVideoDriver()))
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  juego.ventana.reset(SDL_CreateWindow("", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, juego.SCREEN_W,
                                       juego.SCREEN_H, 0));
  if (!juego.ventana) fallo_sdl(juego, "SDL_CreateWindow");
  pantalla_actual(juego);
  try {
    juego.surface_game = dib::new_opaque(GAME_W, GAME_H);
    juego.surface_hud = dib::new_opaque(HUD_W, GAME_H);
  } catch (const dib::Error& e) {
    fallo_fatal(juego, e.what());
  }
}

void toggle_fullscreen(EstadoJuego& juego) {
  juego.fullscreen = !juego.fullscreen;
  SDL_Window* v = juego.ventana.get();
  if (juego.fullscreen) {
    if (SDL_SetWindowFullscreen(v, SDL_WINDOW_FULLSCREEN_DESKTOP) != 0)
      fallo_sdl(juego, "SDL_SetWindowFullscreen");
    const SDL_Surface* s = pantalla_actual(juego);
    juego.SCREEN_W = s->w;
    juego.SCREEN_H = s->h;
    if (SDL_ShowCursor(SDL_DISABLE) < 0) fallo_sdl(juego, "SDL_ShowCursor");
  } else {
    // The window size is set after leaving full screen, and the surface is fetched only then,
    // since SDL replaces it when the size changes.
    juego.SCREEN_W = GAME_W + HUD_W;
    juego.SCREEN_H = GAME_H;
    if (SDL_SetWindowFullscreen(v, 0) != 0) fallo_sdl(juego, "SDL_SetWindowFullscreen");
    SDL_SetWindowSize(v, juego.SCREEN_W, juego.SCREEN_H);
    pantalla_actual(juego);
    if (SDL_ShowCursor(SDL_ENABLE) < 0) fallo_sdl(juego, "SDL_ShowCursor");
  }
}

void componer_pantalla(SDL_Surface* pantalla, const SDL_Surface* game, const SDL_Surface* hud,
                       const Disposicion& d, int dx, int dy, dib::Scaler& escalador) {
  SDL_Rect g = d.game, h = d.hud;
  g.x += dx;
  g.y += dy;
  h.x += dx;
  h.y += dy;
  // One pass: both pictures scaled into place, black wherever they are not.
  const dib::Scaler::Job trabajos[] = {{game, pantalla, g}, {hud, pantalla, h}};
  escalador.run(trabajos, NEGRO_PANTALLA);
}

void render_final(EstadoJuego& juego) {
  componer_final(juego);
  presentar_pantalla(juego);
}

void componer_final(EstadoJuego& juego) {
  int dx = 0, dy = 0;
  // One frame of shake is used up per call; at 0 both shifts stay 0.
  if (juego.TEMBLOR_FRAMES > 0) {
    --juego.TEMBLOR_FRAMES;
    dx = int(juego.azar.entero(-TEMBLOR_MAX, TEMBLOR_MAX));
    dy = int(juego.azar.entero(-TEMBLOR_MAX, TEMBLOR_MAX));
  }
  SDL_Surface* pantalla = pantalla_actual(juego);
  if (juego.fullscreen) {
    componer_pantalla(pantalla, juego.surface_game.get(), juego.surface_hud.get(),
                      disposicion_pantalla(juego.SCREEN_W, juego.SCREEN_H), dx, dy, juego.escalador);
  } else {
    dib::blit(juego.surface_game.get(), pantalla, {double(dx), double(dy)});
    dib::blit(juego.surface_hud.get(), pantalla, {double(GAME_W + dx), double(dy)});
  }
}

SuperficiePtr texto_con_borde(std::string_view texto, TTF_Font* fuente, Color color_texto,
                              Color color_borde) {
  auto frente = dib::text(fuente, texto, color_texto);
  auto borde = dib::text(fuente, texto, color_borde);  // one picture, blended eight times
  auto surf = dib::new_alpha(frente->w + 6, frente->h + 6);
  // Outline copies land at offsets 1 to 3 and the text at (2, 2). A 40 x 20 text gives a 46 x 26
  // surface whose outline spans (1, 1) to (43, 23).
  for (int dx = -1; dx <= 1; ++dx)
    for (int dy = -1; dy <= 1; ++dy)
      if (dx != 0 || dy != 0) dib::blit(borde.get(), surf.get(), {double(dx + 2), double(dy + 2)});
  dib::blit(frente.get(), surf.get(), {2, 2});
  return surf;
}

}  // namespace brumelio
