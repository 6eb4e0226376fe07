#include "core/arranque.hpp"

#include <cstdlib>

#include "actors/conejo.hpp"
#include "actors/mensaje_flotante.hpp"
#include "actors/nota_musical.hpp"
#include "actors/rata.hpp"
#include "actors/recogedor.hpp"
#include "audio/mezclador.hpp"
#include "core/estado.hpp"

namespace brumelio {

// The record is born here, where every piece it owns is known; its seams
// start on the real thing (the media layer's clock, the mixer, the process
// exit) and tests replace them.
EstadoJuego::EstadoJuego()
    : reloj(std::make_unique<RelojSDL>()),
      altavoz{[](const Sonido& s) { reproducir_efecto(s); }, [](int canal) { callar_canal(canal); }},
      salir([](int codigo) { std::exit(codigo); }) {}

}  // namespace brumelio
