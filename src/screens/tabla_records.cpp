#include "screens/tabla_records.hpp"

#include <stdexcept>

namespace brumelio {

// Not built yet: the screen replaces this.
bool es_record_top10(const EstadoJuego&, int) { throw std::logic_error("es_record_top10: not built yet"); }
void registrar_highscore(EstadoJuego&, const std::string&, int, int) {
  throw std::logic_error("registrar_highscore: not built yet");
}

}  // namespace brumelio
