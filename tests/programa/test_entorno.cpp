// Without an audio device, or without a display, the game cannot run: it
// says so and ends with status 1, at once, without crashing and without
// opening a window first.

#include <optional>

#include "programa/comun.hpp"

namespace programa {
namespace {

using arnes::limite_espera;
using arnes::Ms;

struct Entorno {
  const char* nombre;
  std::map<std::string, std::string> poner;
  bool con_x;  // a display is there (only the sound is missing)
};

void PrintTo(const Entorno& e, std::ostream* os) { *os << e.nombre; }

class SinDispositivo : public ::testing::TestWithParam<Entorno> {};

TEST_P(SinDispositivo, TerminaConEstadoUnoYUnMensaje) {
  const Entorno& e = GetParam();
  const std::string dir = carpeta_de_prueba();
  std::optional<arnes::ServidorX> x;
  std::map<std::string, std::string> env{{"SDL_AUDIODRIVER", "dummy"}};
  std::vector<std::string> quitar{"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"};
  if (e.con_x) {
    x.emplace(1280, 1024);
    env = entorno_x(*x);
  }
  for (const auto& [k, v] : e.poner) env[k] = v;

  arnes::Proceso p(
      {.argv = {JUEGO}, .directorio = dir, .entorno = env, .sin_entorno = quitar, .salida = dir + "/juego"});
  // Watch the display while it runs: no window may open before it fails.
  // It fails at once; only a hung one meets the guard.
  bool ventana = false;
  const bool acabo = arnes::esperar_hasta(
      [&] {
        ventana = ventana || (x && x->ventana_a_pantalla_completa());
        return !p.vivo();
      },
      limite_espera(), Ms(10));
  ASSERT_TRUE(acabo) << "the game hung; " << p.resumen();
  EXPECT_EQ(p.senal(), 0) << p.resumen();
  EXPECT_EQ(p.codigo(), 1) << p.resumen();
  EXPECT_FALSE(ventana) << "a window opened before the failure";
  const std::string err = p.leer_errores();
  EXPECT_FALSE(err.empty()) << "no message on the error output";
  RecordProperty("mensaje", err.substr(0, 300));
  std::cout << "  message: " << err.substr(0, err.find('\n')) << "\n";
}

INSTANTIATE_TEST_SUITE_P(
    Casos, SinDispositivo,
    ::testing::Values(
        // No sound: a driver that does not exist, a sound server that is not
        // there, a sound card that is not there.
        Entorno{"driver_de_audio_inexistente", {{"SDL_AUDIODRIVER", "ninguno"}}, true},
        Entorno{"sin_servidor_de_sonido",
                {{"SDL_AUDIODRIVER", "pulseaudio"}, {"PULSE_SERVER", "unix:/nonexistent/pulse"}},
                true},
        Entorno{"sin_tarjeta_de_sonido", {{"SDL_AUDIODRIVER", "alsa"}, {"AUDIODEV", "hw:99,0"}}, true},
        // No display: nothing set, and a display number no server listens on.
        Entorno{"sin_display", {}, false},
        Entorno{"display_sin_servidor", {{"DISPLAY", ":9999"}, {"SDL_VIDEODRIVER", "x11"}}, false}),
    [](const auto& i) { return std::string(i.param.nombre); });

}  // namespace
}  // namespace programa
