#include "screens/game_over.hpp"

#include "base/numeros.hpp"
#include "base/recursos.hpp"
#include "draw/dibujo.hpp"
#include "record/estado.hpp"
#include "record/salida.hpp"
#include "render/render.hpp"
#include "screens/comun.hpp"

namespace brumelio {

namespace {

constexpr const char* FUENTE_GAME_OVER = ARCHIVO_FIRA_MONO;
constexpr int TAMANO_GAME_OVER = 72;

}  // namespace

bool termina_game_over(const SDL_Event& e) {
  return (e.type == SDL_KEYDOWN && !e.key.repeat) || e.type == SDL_JOYBUTTONDOWN ||
         e.type == SDL_JOYHATMOTION;
}

void pantalla_game_over(EstadoJuego& juego) {
  SDL_Surface* pantalla = pantalla_actual(juego);
  const int sw = pantalla->w, sh = pantalla->h;
  const double scale = double(sh) / juego.SCREEN_H;
  SuperficiePtr texto;
  try {
    texto = dib::text(fuente(juego, FUENTE_GAME_OVER, a_entero(TAMANO_GAME_OVER * scale)), "GAME OVER",
                      COLOR_GAME_OVER);
  } catch (const dib::Error& e) {
    fallo_fatal(juego, e.what());
  }
  const dib::Pt en{double(centrado(sw, texto->w)), double(centrado(sh, texto->h))};
  CapaTranslucida capa;
  // Past a few passes the layer has taken everything around the words as
  // dark as it goes, and laying it there again would change no pixel: from
  // then on only the words' box is laid again. (The words' own soft edges
  // keep meeting the layer, so that box is never spent.)
  const int asentada = dib::has_alpha(pantalla) ? 0 : capa.pasadas_hasta_asentar(COLOR_OSCURECER_GAME_OVER);
  const SDL_Rect caja_palabras{int(en.x), int(en.y), texto->w, texto->h};
  SDL_Surface* oscurecida = nullptr;
  int pasadas = 0;
  Reloj& reloj = *juego.reloj;
  const uint32_t inicio = reloj.ticks();
  Ritmo ritmo(juego);
  while (reloj.ticks() - inicio < uint32_t(DURACION_GAME_OVER_MS)) {
    pantalla = pantalla_actual(juego);
    if (pantalla != oscurecida) pasadas = 0;  // a new display surface starts afresh
    oscurecida = pantalla;
    // Laid again on every pass: what lies beneath keeps darkening, while
    // the words, drawn after it, stay bright.
    const bool gastada = asentada > 0 && pasadas >= asentada;
    capa.mezclar(pantalla, COLOR_OSCURECER_GAME_OVER, gastada ? caja_palabras : SDL_Rect{0, 0, sw, sh});
    ++pasadas;
    dib::blit(texto.get(), pantalla, en);
    presentar_pantalla(juego);
    for (const SDL_Event& e : tomar_eventos()) {
      if (e.type == SDL_QUIT) terminar(juego, 0);
      if (termina_game_over(e)) return;  // the rest of the batch is dropped
    }
    ritmo.esperar();
  }
}

}  // namespace brumelio
