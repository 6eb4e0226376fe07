#pragma once
// The electrocution: the death sequence, and the game-over screen after the
// last life.

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "actors/chispa.hpp"
#include "draw/color.hpp"

namespace brumelio {

struct EstadoJuego;
class Recogedor;
class Azar;
class CapaTranslucida;

// The exclamations, one of which rises over the view after a death.
inline constexpr std::array<std::string_view, 6> MENSAJES_BOOM = {
    "¡AY, VAYA HOSTIAZO!", "¡AY, QUE ME HAN MATAO!",          "¡BOOM!",
    "¡AY, MIS CABLES!",    "¡AY, QUE ME HAN PARTÍO EL ALMA!", "¡HUELE A KEBAB!"};
inline constexpr Color COLOR_EXCLAMACION{255, 200, 50};

constexpr int DURACION_MUERTE_MS = 2000;  // counted from the call, set-up included
constexpr int FPS_MUERTE = 60;
constexpr int FRAMES_DESTELLO = 8;  // white-washed frames at the start
constexpr Color COLOR_DESTELLO{255, 255, 255, 200};
constexpr int CHISPAS_POR_FRAME = 20;
constexpr double DISPERSION_CHISPAS = 5.0;  // birth place: +-5 pixels about the collector
constexpr int RADIO_ARO_CHISPA = 6;
constexpr int RADIO_CHISPA = 3;
constexpr Color COLOR_ARO_CHISPA{255, 255, 255};
constexpr Color COLOR_MARCADOR_MUERTE{20, 20, 20};  // the blanked score column

// The blocking death sequence (about 2 s); takes one life. "menu" after the
// last life (the game-over screen has been shown), else "continuar".
std::string animacion_electrocutado(EstadoJuego& juego, Recogedor& recogedor);

// One frame of sparks: twenty are born about (x, y), every spark moves
// once, and the spent ones leave the list (the others keep their order).
void avanzar_chispas(Azar& azar, double x, double y, std::vector<Chispa>& chispas);

// One frame's pictures: the level picture's window at the frozen camera with
// the sparks over it, washed white through `destello` when given, and a blank
// score column.
void dibujar_muerte(EstadoJuego& juego, double cam_x, double cam_y, const std::vector<Chispa>& chispas,
                    CapaTranslucida* destello);

}  // namespace brumelio
