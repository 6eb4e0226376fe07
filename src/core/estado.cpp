#include "core/estado.hpp"

#include <cstdlib>

#include "actors/conejo.hpp"
#include "actors/mensaje_flotante.hpp"
#include "actors/nota_musical.hpp"
#include "actors/rata.hpp"
#include "actors/recogedor.hpp"

namespace brumelio {

std::string_view nombre(Estado e) {
  switch (e) {
    case Estado::TITULO: return "TITULO";
    case Estado::SEMBRANDO: return "SEMBRANDO";
    case Estado::LIMPIANDO: return "LIMPIANDO";
    case Estado::BERSERKER: return "BERSERKER";
  }
  return "TITULO";
}

EstadoJuego::EstadoJuego()
    : reloj(std::make_unique<RelojSDL>()), salir([](int codigo) { std::exit(codigo); }) {}

EstadoJuego::~EstadoJuego() {
  // A whistle still playing must not outlive the record it reads.
  silbido_activo = false;
  if (hilo_silbido.joinable()) hilo_silbido.join();
}

}  // namespace brumelio
