#include "title/intro.hpp"

#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "audio/mezclador.hpp"
#include "base/numeros.hpp"
#include "base/recursos.hpp"
#include "draw/dibujo.hpp"
#include "record/estado.hpp"
#include "record/salida.hpp"
#include "render/render.hpp"
#include "screens/comun.hpp"

namespace brumelio {

namespace {

constexpr const char* ARCHIVO_LOGO = "logotipo.png";
constexpr const char* ARCHIVO_FUENTE = ARCHIVO_SHARE_TECH_MONO;
constexpr const char* TEXTO = "PRESENTA";
constexpr int TAM_FUENTE = 28;
constexpr int LADO_LOGO = 300;
constexpr int ELEVACION_LOGO = 40;  // the logo's centre above the display's
constexpr int SUBIDA_TEXTO = 10;    // the caption's top above the logo's bottom half-height
constexpr Color FONDO{0, 80, 200};
constexpr Color BLANCO{255, 255, 255};
constexpr int FPS = 60;

// The ping.
constexpr int MUESTRAS_PING = 6615;
constexpr double DURACION_PING = 0.15;  // seconds
constexpr double TONO_PING = 1400;      // Hz
constexpr double AMPLITUD_PING = 0.5;
constexpr double CAIDA_PING = 12;   // decay per second
constexpr double PUNTO_PING = 0.2;  // share of the sweep passed before it sounds

// The sweep band: 50 lines, 4 apart, fading towards the lower right.
constexpr int LINEAS_PASO = 4;
constexpr int LINEAS_FIN = 200;
constexpr int LINEAS_ANCHO = 8;
constexpr int LINEAS_ALFA = 180;
constexpr double LINEAS_MARGEN = 200;  // how far the lines reach past the display

// A display-size layer of the given kind, kept while the size holds.
SDL_Surface* capa(SuperficiePtr& s, int w, int h, bool alfa) {
  if (!s || s->w != w || s->h != h) s = alfa ? dib::new_alpha(w, h) : dib::new_opaque(w, h);
  return s.get();
}

}  // namespace

std::vector<int16_t> muestras_ping() {
  std::vector<int16_t> m(MUESTRAS_PING);
  for (int k = 0; k < MUESTRAS_PING; ++k) {
    const double t = k * DURACION_PING / MUESTRAS_PING;
    const double v = AMPLITUD_PING * std::sin(2 * M_PI * TONO_PING * t) * std::exp(-CAIDA_PING * t);
    m[k] = int16_t(a_entero(v * 32767));
  }
  return m;
}

int desplazamiento_barrido(uint32_t t, int w, int h) {
  const double progreso = t / double(INTRO_BARRIDO_MS);
  return a_entero(progreso * (double(w) + h) - h);
}

int alfa_fundido(uint32_t t) {
  return std::min(255, a_entero((double(t) - INTRO_DURACION_MS) / INTRO_FUNDIDO_MS * 255));
}

RecursosIntro cargar_intro(EstadoJuego& juego) {
  RecursosIntro r;
  // Whatever was made goes before the shutdown path closes the media layer.
  auto fallar = [&](const std::string& mensaje) {
    r = RecursosIntro{};
    fallo_fatal(juego, mensaje);
  };

  SuperficiePtr leido(IMG_Load(resource_path(ARCHIVO_LOGO).c_str()));
  if (!leido) fallar(std::string("No se pudo cargar ") + ARCHIVO_LOGO + ": " + IMG_GetError());
  SuperficiePtr convertido(SDL_ConvertSurfaceFormat(leido.get(), SDL_PIXELFORMAT_ARGB8888, 0));
  leido.reset();
  if (!convertido) fallar(std::string("No se pudo convertir ") + ARCHIVO_LOGO + ": " + SDL_GetError());
  r.logo = dib::scale(convertido.get(), LADO_LOGO, LADO_LOGO);
  convertido.reset();

  // The font serves this caption alone; no other font is open meanwhile.
  r.texto = dib::text(abrir_fuente(juego, ARCHIVO_FUENTE, TAM_FUENTE).get(), TEXTO, BLANCO);

  try {
    r.ping = chunk_de_muestras(muestras_ping());
  } catch (const ErrorAudio& e) {
    fallar(std::string("No se pudo crear el sonido de la intro: ") + e.what());
  }
  return r;
}

bool fotograma_intro(EstadoJuego& juego, SDL_Surface* pantalla, RecursosIntro& r, uint32_t t,
                     bool& sonido_lanzado) {
  const int sw = juego.SCREEN_W, sh = juego.SCREEN_H;
  dib::fill(pantalla, FONDO);

  const int64_t lx = centrado(sw, r.logo->w);
  const int64_t ly = centrado(sh, r.logo->h) - ELEVACION_LOGO;
  dib::blit(r.logo.get(), pantalla, {double(lx), double(ly)});
  const int64_t tx = centrado(sw, r.texto->w);
  const int64_t ty = div_suelo(sh, 2) + div_suelo(r.logo->h, 2) - SUBIDA_TEXTO;
  dib::blit(r.texto.get(), pantalla, {double(tx), double(ty)});

  if (t < INTRO_BARRIDO_MS) {
    if (t / double(INTRO_BARRIDO_MS) > PUNTO_PING && !sonido_lanzado) {
      if (juego.altavoz.reproducir) juego.altavoz.reproducir(r.ping);
      sonido_lanzado = true;
    }
    // Each line replaces what lies under it, so where they overlap the
    // later, fainter one wins and the last few clear the band's far edge.
    SDL_Surface* destello = capa(r.destello, sw, sh, true);
    dib::fill(destello, {0, 0, 0, 0});
    const int offset = desplazamiento_barrido(t, sw, sh);
    for (int i = 0; i < LINEAS_FIN; i += LINEAS_PASO) {
      const Color c{255, 255, 255, uint8_t(std::max(0, LINEAS_ALFA - i))};
      dib::line(destello, c, {-LINEAS_MARGEN + offset + i, sh + LINEAS_MARGEN},
                {sw + LINEAS_MARGEN + offset + i, -LINEAS_MARGEN}, LINEAS_ANCHO);
    }
    dib::blit(destello, pantalla, {0, 0});
  }

  if (t > INTRO_DURACION_MS) {
    const int alfa = alfa_fundido(t);
    SDL_Surface* velo = capa(r.velo, sw, sh, false);  // black from birth, never drawn on
    dib::set_alpha(velo, alfa);
    dib::blit(velo, pantalla, {0, 0});
    if (alfa >= 255) return false;
  }
  return true;
}

void splash_screen(EstadoJuego& juego) {
  const uint32_t inicio = juego.reloj->ticks();  // making the pictures counts too
  RecursosIntro r = cargar_intro(juego);
  bool sonido_lanzado = false;
  for (;;) {
    const uint32_t t = juego.reloj->ticks() - inicio;
    SDL_Surface* pantalla = pantalla_actual(juego);
    if (!fotograma_intro(juego, pantalla, r, t, sonido_lanzado)) return;
    presentar_pantalla(juego);
    juego.clock.tick(*juego.reloj, FPS);
  }
}

}  // namespace brumelio
