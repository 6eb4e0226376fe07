#include "screens/muerte.hpp"

#include <algorithm>

#include "actors/mensaje_flotante.hpp"
#include "actors/recogedor.hpp"
#include "audio/electrocucion.hpp"
#include "audio/musica.hpp"
#include "base/numeros.hpp"
#include "draw/dibujo.hpp"
#include "record/estado.hpp"
#include "record/salida.hpp"
#include "render/render.hpp"
#include "screens/comun.hpp"
#include "screens/game_over.hpp"

namespace brumelio {

namespace {

// Twenty born a frame, each living at most 14 frames.
constexpr size_t MAX_CHISPAS = CHISPAS_POR_FRAME * 14;

}  // namespace

void avanzar_chispas(Azar& azar, double x, double y, std::vector<Chispa>& chispas) {
  for (int k = 0; k < CHISPAS_POR_FRAME; ++k) {
    const double u = azar.uniforme(-DISPERSION_CHISPAS, DISPERSION_CHISPAS);
    const double v = azar.uniforme(-DISPERSION_CHISPAS, DISPERSION_CHISPAS);
    chispas.emplace_back(azar, x + u, y + v);
  }
  // A newborn spark moves once before it is first drawn.
  for (Chispa& c : chispas) c.actualizar();
  std::erase_if(chispas, [](const Chispa& c) { return c.vida <= 0; });
}

void dibujar_muerte(EstadoJuego& juego, double cam_x, double cam_y, const std::vector<Chispa>& chispas,
                    CapaTranslucida* destello) {
  SDL_Surface* game = juego.surface_game.get();
  dib::fill(game, NEGRO);
  // The window the main loop shows for this camera, nothing of play over it.
  const SDL_Rect ventana{a_entero(cam_x), a_entero(cam_y), ANCHO_VISIBLE, ALTO_VISIBLE};
  dib::blit(juego.surface_mapa.get(), game, {0, 0}, &ventana);
  for (const Chispa& c : chispas) {
    const dib::Pt p{double(a_entero(c.x - cam_x)), double(a_entero(c.y - cam_y))};
    dib::circle(game, COLOR_ARO_CHISPA, p, RADIO_ARO_CHISPA, 1);
    dib::circle(game, c.color, p, RADIO_CHISPA);
  }
  if (destello) destello->mezclar(game, COLOR_DESTELLO, {0, 0, GAME_W, GAME_H});
  dib::fill(juego.surface_hud.get(), COLOR_MARCADOR_MUERTE);
}

std::string animacion_electrocutado(EstadoJuego& juego, Recogedor& recogedor) {
  Reloj& reloj = *juego.reloj;
  // Everything from here on, the synthesis included, counts toward the 2 s.
  const uint32_t inicio = reloj.ticks();
  const double cam_x = juego.off_x, cam_y = juego.off_y;

  sonar_boom(juego);
  // Shown by play afterwards, rising from the middle of the view.
  juego.MENSAJES.emplace_back(juego, std::string(juego.azar.elegir(MENSAJES_BOOM)), GAME_W / 2, GAME_H / 2,
                              COLOR_EXCLAMACION, ModoTexto::mundo);
  Zumbido zumbido = sonar_zumbido(juego);

  int flash_frames = FRAMES_DESTELLO;
  std::vector<Chispa> chispas;
  chispas.reserve(MAX_CHISPAS);
  CapaTranslucida destello;

  while (reloj.ticks() - inicio < uint32_t(DURACION_MUERTE_MS)) {
    // Input is taken and dropped: it neither shortens the sequence nor
    // reaches the game-over screen. Only a quit request counts.
    for (const SDL_Event& e : tomar_eventos()) {
      if (e.type == SDL_QUIT) terminar(juego, 0);
    }
    avanzar_chispas(juego.azar, recogedor.x, recogedor.y, chispas);
    juego.TEMBLOR_FRAMES = 2;  // the composition takes one: every frame shakes, and one of play after
    const bool blanco = flash_frames > 0;
    if (blanco) --flash_frames;
    dibujar_muerte(juego, cam_x, cam_y, chispas, blanco ? &destello : nullptr);
    // Shown on the frame's deadline, as play shows its frames (the first on
    // that of the frame the touch came in), and up until the next: the
    // sequence keeps play's even pace on the way in and out.
    componer_final(juego);
    juego.clock.esperar_plazo(reloj);
    presentar_pantalla(juego);
    juego.clock.tick(reloj, FPS_MUERTE);
  }

  callar_zumbido(zumbido);
  recogedor.vidas -= 1;
  if (recogedor.vidas <= 0) {
    detener_musica(juego);
    reproducir_sonido_game_over(juego);  // kept by the record: it plays on over the screens after
    pantalla_game_over(juego);
    return "menu";
  }
  recogedor.reset();
  return "continuar";
}

}  // namespace brumelio
