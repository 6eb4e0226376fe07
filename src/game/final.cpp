#include "game/final.hpp"

#include <SDL.h>

#include "actors/conejo.hpp"
#include "actors/mensaje_flotante.hpp"
#include "actors/rata.hpp"
#include "actors/recogedor.hpp"
#include "audio/musica.hpp"
#include "draw/dibujo.hpp"
#include "game/bucle.hpp"
#include "game/jugada.hpp"
#include "look/regenerar_nivel.hpp"
#include "new_game/partida.hpp"
#include "record/estado.hpp"
#include "record/salida.hpp"
#include "record/tabla_records.hpp"
#include "render/render.hpp"
#include "screens/comun.hpp"

namespace brumelio {

namespace {

constexpr Color COLOR_ERUCTO{255, 255, 0};
constexpr Color NEGRO_PANTALLA{0, 0, 0};

}  // namespace

void fin_de_nivel(EstadoJuego& juego) {
  // A run that the last dropping cut short must not whistle on into the
  // next level.
  cortar_silbido(juego);
  if (juego.nivel % CADA_NIVEL_BONUS == 0) pausa_bonus(juego);
  Recogedor& r = *juego.recogedor;
  juego.clock.sin_medir();  // the time on the summary is no frame's work
  juego.pantallas.resumen(juego, juego.nivel, r.score, r.vidas);
  detener_musica(juego);
  siguiente_nivel(juego);
}

void siguiente_nivel(EstadoJuego& juego) {
  ++juego.nivel;
  juego.ES_BONUS = juego.nivel % CADA_NIVEL_BONUS == 0;
  regenerar_nivel(juego, juego.nivel);
  juego.camino_total = generar_camino_total(juego, juego.acc);
  juego.conejo = std::make_unique<Conejo>(*juego.camino_total, juego.nivel);
  juego.cagadas.clear();
  juego.ratas.clear();
  juego.estado = Estado::SEMBRANDO;
  juego.recogedor->reset();
}

void pausa_bonus(EstadoJuego& juego) {
  // Nothing is drawn during the pause but the burp: the last picture of play,
  // with the text over it, is shown again on every pass.
  MensajeFlotante& eructo = juego.MENSAJES.emplace_back(juego, "¡BUUURP!", GAME_W / 2, GAME_H / 2,
                                                        COLOR_ERUCTO, ModoTexto::central);
  eructo.dibujar(juego.surface_game.get());
  juego.altavoz.reproducir(juego.sonido_eructo);
  juego.TEMBLOR_FRAMES = TEMBLOR_PAUSA_BONUS;
  juego.clock.sin_medir();  // the frame that opened the pause: the burp is no work of play
  const uint32_t inicio = juego.reloj->ticks();
  while (juego.reloj->ticks() - inicio < DURACION_PAUSA_BONUS) {
    for (const SDL_Event& e : tomar_eventos())
      if (e.type == SDL_QUIT) terminar(juego, 0);  // every other event is dropped
    if (juego.TEMBLOR_FRAMES > 0) --juego.TEMBLOR_FRAMES;
    // Shown on the frame's deadline, as play shows its frames (the first on
    // that of the frame that cleared the level), and up until the next.
    componer_final(juego);
    juego.clock.esperar_plazo(*juego.reloj);
    presentar_pantalla(juego);
    juego.clock.tick(*juego.reloj, FPS_JUEGO);
  }
  juego.TEMBLOR_FRAMES = 0;
  juego.MENSAJES.clear();
}

bool gestionar_resultado(EstadoJuego& juego, const std::string& resultado) {
  if (resultado != "menu") return false;
  const int score = juego.recogedor->score;
  if (es_record_top10(juego, score)) {
    dib::fill(pantalla_actual(juego), NEGRO_PANTALLA);
    presentar_pantalla(juego);
    const std::string iniciales = juego.pantallas.iniciales(juego, true);
    registrar_highscore(juego, iniciales, score, juego.nivel);
  }
  reset_estado_global_brumelio(juego);
  juego.pantallas.titulo(juego);
  juego.estado = Estado::SEMBRANDO;
  return true;
}

}  // namespace brumelio
