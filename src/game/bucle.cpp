#include "game/bucle.hpp"

#include "actors/nota_musical.hpp"
#include "game/entrada.hpp"
#include "game/final.hpp"
#include "game/jugada.hpp"
#include "game/marcador.hpp"
#include "game/siembra.hpp"
#include "game/vista.hpp"
#include "new_game/partida.hpp"
#include "record/estado.hpp"
#include "record/salida.hpp"
#include "render/render.hpp"
#include "screens/comun.hpp"

namespace brumelio {

namespace {

// The pause path: on "menu" the game is abandoned, without the top ten, and
// the title screen runs until a new one has been started.
void abrir_pausa(EstadoJuego& juego) {
  juego.clock.sin_medir();  // the time in the menu is no frame's work
  if (juego.pantallas.pausa(juego) != "menu") return;
  reset_estado_global_brumelio(juego);
  juego.pantallas.titulo(juego);
  juego.estado = Estado::SEMBRANDO;
}

}  // namespace

void bucle_principal(EstadoJuego& juego) {
  EntradaSDL entrada(juego);
  for (;;) fotograma(juego, entrada);
}

void manejar_evento(EstadoJuego& juego, const SDL_Event& e) {
  switch (e.type) {
    case SDL_QUIT: terminar(juego, 0);
    case SDL_KEYDOWN:
      // A held key repeats: only the press itself counts.
      if (e.key.keysym.sym == SDLK_ESCAPE && !e.key.repeat) abrir_pausa(juego);
      break;
    case SDL_JOYBUTTONDOWN:
      if (e.jbutton.button >= PRIMER_BOTON_PAUSA && e.jbutton.button <= ULTIMO_BOTON_PAUSA)
        abrir_pausa(juego);
      break;
    case SDL_JOYHATMOTION: {
      const PosicionHat h = leer_hat(e.jhat.value);
      juego.jx = h.x;
      juego.jy = -h.y;
      break;
    }
    case SDL_JOYAXISMOTION:
      if (e.jaxis.axis == 0) juego.jx = fuera_de_zona_muerta(valor_eje(e.jaxis.value));
      if (e.jaxis.axis == 1) juego.jy = fuera_de_zona_muerta(valor_eje(e.jaxis.value));
      break;
    default: break;
  }
}

void manejar_eventos(EstadoJuego& juego) {
  // The whole batch first, then each event: the pause menu and the title
  // screen that an event may open read the queue themselves.
  for (const SDL_Event& e : tomar_eventos()) manejar_evento(juego, e);
}

void mover_notas(EstadoJuego& juego) {
  for (NotaMusical& nota : juego.NOTAS) nota.update();
  erase_if(juego.NOTAS, [](const NotaMusical& n) { return n.alpha <= 0; });
}

void fotograma(EstadoJuego& juego, Entrada& entrada) {
  // The frame starts a lead before its deadline, so that the keys it reads
  // move the picture shown on that deadline.
  juego.dt = juego.clock.tick(*juego.reloj, FPS_JUEGO) / 1000.0;
  juego.t_parpadeo += juego.dt;

  manejar_eventos(juego);
  if (const auto mando = entrada.mando()) {
    const Direccion2 d = direccion_mando(*mando);
    juego.jx = d.jx;
    juego.jy = d.jy;
  }
  mover_notas(juego);

  switch (juego.estado) {
    case Estado::SEMBRANDO: paso_siembra(juego); break;
    case Estado::BERSERKER: paso_berserker(juego, entrada.teclas()); break;
    default:
      if (paso_limpieza(juego, entrada.teclas())) return;  // a new game: this frame is done
      if (juego.cagadas.empty()) fin_de_nivel(juego);
      break;
  }

  dibujar_vista(juego);
  dibujar_marcador(juego);
  // Composed as part of the frame's work, shown on its deadline.
  componer_final(juego);
  juego.clock.esperar_plazo(*juego.reloj);
  presentar_pantalla(juego);
}

}  // namespace brumelio
