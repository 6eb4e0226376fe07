#include "title/portada.hpp"

#include <SDL_mixer.h>
#include <SDL_ttf.h>

#include <cmath>
#include <string>

#include "base/numeros.hpp"
#include "base/recursos.hpp"
#include "draw/dibujo.hpp"
#include "record/estado.hpp"
#include "record/salida.hpp"
#include "render/render.hpp"
#include "screens/comun.hpp"
#include "screens/overlay_records.hpp"
#include "title/rata_asomando.hpp"

namespace brumelio {

namespace {

// The background.
constexpr double VELOCIDAD_R = 0.6, VELOCIDAD_G = 0.7, VELOCIDAD_B = 0.8;  // radians per second
constexpr double FASE_G = 2, FASE_B = 4;
constexpr int ALFA_LINEA = 160;
constexpr double DERIVA = 60;  // lattice pixels per second
constexpr int PASO_REJILLA = 180;
constexpr int ANCHO_LINEA = 3;

// The texts.
constexpr Color AMARILLO{255, 255, 0};
constexpr Color BLANCO{255, 255, 255};
constexpr Color NEGRO_TEXTO{0, 0, 0};
constexpr double ALTURA_TITULO = 0.12;  // the title's top, down the canvas
constexpr double ALTURA_AVISO = 0.72;   // the prompt's top
constexpr double ONDA_VELOCIDAD = 3;    // radians per second, title wave and prompt pulse
constexpr double ONDA_DESFASE = 0.4;    // radians from one letter to the next
constexpr double ONDA_ALTURA = 6;       // pixels
constexpr int SEPARACION_CREDITO = 4;   // first credit line below the title font's height
constexpr int MARGEN_CREDITO = 20;      // second credit line above the bottom

constexpr const char* MUSICA = "musica_portada.mp3";
constexpr const char* FUENTE_TITULO = ARCHIVO_NUNITO_BLACK;
constexpr const char* FUENTE_TEXTOS = ARCHIVO_FIRA_MONO;
constexpr int TAM_TITULO = 64, TAM_AVISO = 32, TAM_CREDITO_1 = 28, TAM_CREDITO_2 = 20;

constexpr double ESCALA_RATA = 1.0;

}  // namespace

// ---- background ----

ColoresFondo colores_fondo(double t) {
  const int r = a_entero(128 + 127 * std::sin(VELOCIDAD_R * t));
  const int g = a_entero(128 + 127 * std::sin(VELOCIDAD_G * t + FASE_G));
  const int b = a_entero(128 + 127 * std::sin(VELOCIDAD_B * t + FASE_B));
  const int dx = a_entero(std::fmod(DERIVA * t, double(PASO_REJILLA)));
  return {{uint8_t(r), uint8_t(g), uint8_t(b)},
          {uint8_t(r / 3), uint8_t(g / 3), uint8_t(b / 3), uint8_t(ALFA_LINEA)},
          dx};
}

void FondoRejilla::dibujar(SDL_Surface* dest, double t) {
  const auto [relleno, linea, dx] = colores_fondo(t);
  const bool alfa = dib::has_alpha(dest);
  dib::fill(dest, relleno);

  // The blend of one line pixel over the fill, made by the blit itself.
  if (!linea_) linea_ = dib::new_alpha(1, 1);
  if (!bajo_ || dib::has_alpha(bajo_.get()) != alfa)
    bajo_ = alfa ? dib::new_alpha(1, 1) : dib::new_opaque(1, 1);
  dib::set_pixel(linea_.get(), 0, 0, linea);
  dib::set_pixel(bajo_.get(), 0, 0, relleno);
  dib::blit(linea_.get(), bajo_.get(), {0, 0});
  const Color mezcla = dib::get_pixel(bajo_.get(), 0, 0);

  const int w = dest->w, h = dest->h;
  for (int64_t x = -int64_t{w}; x < 2 * int64_t{w}; x += PASO_REJILLA) {
    dib::line(dest, mezcla, {double(x + dx), 0}, {double(x + dx + h), double(h)}, ANCHO_LINEA);
    dib::line(dest, mezcla, {double(x - dx), double(h)}, {double(x - dx + h), 0}, ANCHO_LINEA);
  }
}

// ---- texts ----

int desplazamiento_letra(double t, int i) {
  return a_entero(std::sin(ONDA_VELOCIDAD * t + ONDA_DESFASE * i) * ONDA_ALTURA);
}

int alfa_aviso(double t) { return a_entero((std::sin(ONDA_VELOCIDAD * t) * 0.5 + 0.5) * 255); }

// ---- overlay cycle ----

void avanzar_ciclo_records(CicloRecords& ciclo, double dt) {
  ciclo.hs_timer += dt;
  if (!ciclo.mostrar_hs && ciclo.hs_timer >= HS_INTERVALO_ESPERA) {
    ciclo.mostrar_hs = true;
    ciclo.hs_timer = 0;
  } else if (ciclo.mostrar_hs && ciclo.hs_timer >= HS_INTERVALO_VISIBLE) {
    ciclo.mostrar_hs = false;
    ciclo.hs_timer = 0;
  }
}

// ---- one run ----

void abrir_portada(EstadoJuego& juego, Portada& p) {
  // Full screen at the desktop's size, if start-up has not done it; the
  // sizes the game keeps stay as they are.
  if ((SDL_GetWindowFlags(juego.ventana.get()) & SDL_WINDOW_FULLSCREEN) == 0) {
    if (SDL_SetWindowFullscreen(juego.ventana.get(), SDL_WINDOW_FULLSCREEN_DESKTOP) != 0)
      fallo_sdl(juego, "SDL_SetWindowFullscreen");
    pantalla_actual(juego);
  }

  p.surface_portada = dib::new_opaque(juego.SCREEN_W, juego.SCREEN_H);

  // Every text is drawn once for the whole run, each font open only while
  // its own texts are made: a missing file then ends the program with no
  // other font left open.
  {
    const FuentePtr f = abrir_fuente(juego, FUENTE_TITULO, TAM_TITULO);
    for (const char letra : std::string(TITULO)) {
      p.letras.push_back(texto_con_borde(std::string(1, letra), f.get(), AMARILLO, NEGRO_TEXTO));
      p.ancho_titulo += p.letras.back()->w;
    }
    p.alto_fuente_titulo = TTF_FontHeight(f.get());
  }
  p.aviso = dib::text(abrir_fuente(juego, FUENTE_TEXTOS, TAM_AVISO).get(), AVISO, AMARILLO);
  p.credito_1 = dib::text(abrir_fuente(juego, FUENTE_TEXTOS, TAM_CREDITO_1).get(), CREDITO_1, BLANCO);
  p.credito_2 = texto_con_borde(CREDITO_2, abrir_fuente(juego, FUENTE_TEXTOS, TAM_CREDITO_2).get(), BLANCO,
                                NEGRO_TEXTO);

  MusicaPtr musica(Mix_LoadMUS(resource_path(MUSICA).c_str()));
  if (!musica)
    fallo_fatal(juego, std::string("No se pudo cargar la música: ") + MUSICA + "\n" + Mix_GetError());
  juego.musica = std::move(musica);  // frees any stream left playing
  Mix_VolumeMusic(MIX_MAX_VOLUME);
  if (Mix_PlayMusic(juego.musica.get(), -1) != 0)
    fallo_fatal(juego, std::string("No se pudo reproducir la música: ") + MUSICA + "\n" + Mix_GetError());

  p.escena = nueva_escena(juego);
  p.t_global = 0;
  p.records = {};
  p.reloj.reiniciar(*juego.reloj);
}

void empezar_fotograma(Portada& p, double dt) {
  p.dt = dt;
  p.t_global += dt;
  avanzar_ciclo_records(p.records, dt);
}

void pintar_portada(EstadoJuego& juego, Portada& p, SDL_Surface* lienzo) {
  const int w = lienzo->w, h = lienzo->h;
  const double t = p.t_global;

  p.fondo.dibujar(lienzo, t);
  avanzar_escena(juego, p.escena, p.dt, t);

  const EscenaPortada& e = p.escena;
  dibujar_cacas(lienzo, e.conejo);
  if (e.fase == Fase::CONEJO)
    p.conejo_gigante.dibujar(lienzo, e.conejo.x, e.conejo.y, e.conejo.escala, t, e.conejo.oreja_doblada,
                             e.conejo.guino);
  dibujar_rata_asomando(lienzo, e.rata.lado, t, ESCALA_RATA, e.rata.estado, e.rata.timer);
  p.figura_prota.dibujar(lienzo, e.prota.x, e.prota.y, e.prota.dir, e.prota.boca_abierta);

  // The title, each letter on the travelling wave.
  const int titulo_y = a_entero(h * ALTURA_TITULO);
  int x = centrado(w, p.ancho_titulo);
  for (size_t i = 0; i < p.letras.size(); ++i) {
    dib::blit(p.letras[i].get(), lienzo, {double(x), double(titulo_y + desplazamiento_letra(t, int(i)))});
    x += p.letras[i]->w;
  }

  dib::blit(
      p.credito_1.get(), lienzo,
      {double(centrado(w, p.credito_1->w)), double(titulo_y + p.alto_fuente_titulo + SEPARACION_CREDITO)});
  dib::set_alpha(p.aviso.get(), alfa_aviso(t));
  dib::blit(p.aviso.get(), lienzo, {double(centrado(w, p.aviso->w)), double(a_entero(h * ALTURA_AVISO))});
  dib::blit(p.credito_2.get(), lienzo,
            {double(centrado(w, p.credito_2->w)), double(h - p.credito_2->h - MARGEN_CREDITO)});
}

void fotograma_portada(EstadoJuego& juego, Portada& p, SDL_Surface* pantalla) {
  SDL_Surface* lienzo = p.surface_portada.get();
  if (pantalla->w == lienzo->w && pantalla->h == lienzo->h && !dib::has_alpha(pantalla)) {
    pintar_portada(juego, p, pantalla);
  } else {
    pintar_portada(juego, p, lienzo);
    // Stretched to the whole display, whatever its shape: no letterbox.
    juego.escalador.scale_onto(lienzo, pantalla, {0, 0, pantalla->w, pantalla->h});
  }
  if (p.records.mostrar_hs) dibujar_highscores_overlay(juego, pantalla);
}

}  // namespace brumelio
