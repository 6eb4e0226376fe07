#include "game/marcador.hpp"

#include <string>

#include "actors/recogedor.hpp"
#include "base/recursos.hpp"
#include "draw/dibujo.hpp"
#include "record/estado.hpp"
#include "screens/comun.hpp"

namespace brumelio {

namespace {

constexpr Color COLOR_FONDO{20, 20, 20};
constexpr Color COLOR_PANEL{0, 0, 0, 120};  // lands opaque: the column has no alpha
constexpr Color COLOR_MARCO{255, 255, 0};
constexpr Color COLOR_ETIQUETA{180, 180, 180};
constexpr Color COLOR_VALOR{255, 255, 0};
constexpr int MARGEN_PANEL = 4;  // the panel is inset at the left and top only
constexpr int RADIO_ESQUINAS = 8;
constexpr int ANCHO_MARCO = 3;
constexpr int TAMANO_ETIQUETAS = 14;
constexpr int TAMANO_VALORES = 20;
constexpr const char* FUENTE_ETIQUETAS = ARCHIVO_FIRA_MONO;
constexpr const char* FUENTE_VALORES = ARCHIVO_SHARE_TECH_MONO;
constexpr const char* ETIQUETAS[4] = {"MEJOR", "PUNTOS", "NIVEL", "VIDAS"};

}  // namespace

long long mejor_puntuacion(const EstadoJuego& juego) {
  const long long score = juego.recogedor->score;
  if (juego.HIGHSCORES.empty()) return score;
  const long long mejor = juego.HIGHSCORES.front().puntos;
  return score > mejor ? score : mejor;
}

void dibujar_marcador(EstadoJuego& juego) {
  MemoriaFotograma& m = juego.memoria;
  // Both fonts are opened once for the run, on the first frame of play.
  if (!m.font_peque) m.font_peque = fuente(juego, FUENTE_ETIQUETAS, TAMANO_ETIQUETAS);
  if (!m.font_num) m.font_num = fuente(juego, FUENTE_VALORES, TAMANO_VALORES);

  // The background, the panel and the frame are the same on every frame:
  // painted once, then copied.
  if (!m.fondo_marcador) {
    m.fondo_marcador = dib::new_opaque(HUD_W, GAME_H);
    SDL_Surface* f = m.fondo_marcador.get();
    dib::fill(f, COLOR_FONDO);
    dib::rect(f, COLOR_PANEL, {MARGEN_PANEL, MARGEN_PANEL, HUD_W - MARGEN_PANEL, GAME_H - MARGEN_PANEL}, 0,
              RADIO_ESQUINAS);
    dib::rect(f, COLOR_MARCO, {0, 0, HUD_W, GAME_H}, ANCHO_MARCO, RADIO_ESQUINAS);
  }
  SDL_Surface* s = juego.surface_hud.get();
  dib::blit(m.fondo_marcador.get(), s, {0, 0});

  const Recogedor& r = *juego.recogedor;
  const long long valores[4] = {mejor_puntuacion(juego), r.score, juego.nivel, r.vidas};
  int fila = PRIMERA_FILA_MARCADOR;
  for (int i = 0; i < 4; ++i) {
    // Labels never change and values only now and then: each is rendered
    // again only when its number does.
    if (!m.etiquetas[i]) m.etiquetas[i] = dib::text(m.font_peque, ETIQUETAS[i], COLOR_ETIQUETA);
    dib::blit(m.etiquetas[i].get(), s, {double(MARGEN_MARCADOR), double(fila)});
    fila += ESPACIO_TITULO;
    MemoriaFotograma::Valor& v = m.valores[i];
    if (!v.imagen || v.mostrado != valores[i]) {
      v.imagen = dib::text(m.font_num, std::to_string(valores[i]), COLOR_VALOR);
      v.mostrado = valores[i];
    }
    dib::blit(v.imagen.get(), s, {double(HUD_W - v.imagen->w - MARGEN_MARCADOR), double(fila)});
    fila += ESPACIO_BLOQUE;
  }
}

}  // namespace brumelio
