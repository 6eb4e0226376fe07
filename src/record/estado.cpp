#include "record/estado.hpp"

#include <cstdlib>

#include "base/canales.hpp"
#include "record/salida.hpp"

namespace brumelio {

// The seams start on the real thing, all of it below the record: the media
// layer's clock, the mixer, the process exit. Play's screens are above it:
// the start-up plugs them in.
EstadoJuego::EstadoJuego()
    : reloj(std::make_unique<RelojSDL>()),
      altavoz{[](const Sonido& s) { reproducir_efecto(s); }, [](int canal) { callar_canal(canal); }},
      salir([](int codigo) { std::exit(codigo); }) {}

EstadoJuego::~EstadoJuego() {
  // A whistle still playing must not outlive the record it reads.
  detener_hilo_silbido(*this);
}

void vaciar_actores(EstadoJuego& juego) {
  juego.recogedor.reset();
  juego.conejo.reset();
  juego.ratas.clear();
  juego.NOTAS.clear();
  juego.MENSAJES.clear();
}

void pantalla_sin_enchufar(EstadoJuego& juego, std::string_view nombre) {
  fallo_fatal(juego, "play's screen '" + std::string(nombre) +
                         "' was called, but the start-up never plugged it in (abrir_juego)");
}

std::string_view nombre(Estado e) {
  switch (e) {
    case Estado::TITULO: return "TITULO";
    case Estado::SEMBRANDO: return "SEMBRANDO";
    case Estado::LIMPIANDO: return "LIMPIANDO";
    case Estado::BERSERKER: return "BERSERKER";
  }
  return "TITULO";
}

}  // namespace brumelio
