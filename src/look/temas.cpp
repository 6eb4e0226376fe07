#include "look/temas.hpp"

#include "base/numeros.hpp"

namespace brumelio {

namespace {
constexpr int NIVELES_POR_TEMA = 5;
constexpr int TEMAS_EN_CICLO = 8;  // every theme but the bonus one
constexpr int CADA_BONUS = 11;
}  // namespace

int obtener_tema(int nivel) {
  if (nivel % CADA_BONUS == 0) return TEMA_BONUS;
  return static_cast<int>(mod_suelo(div_suelo(int64_t{nivel} - 1, NIVELES_POR_TEMA), TEMAS_EN_CICLO));
}

}  // namespace brumelio
