// The harness tried on a stand-in for the game before it is trusted with
// the game: full screen under the window manager, the screen read back at
// exact pixels, keys reaching the program, CPU time, and the time bound.

#include <X11/keysym.h>
#include <signal.h>

#include <algorithm>
#include <iostream>

#include "programa/comun.hpp"

namespace programa {
namespace {

using arnes::Ms;
using arnes::Rgb;

constexpr Rgb FONDO{40, 90, 160}, MARCO{255, 128, 0}, MARCA{255, 255, 0}, MARCA_PULSADA{255, 0, 255};

struct Tamano {
  int w, h;
};

void PrintTo(const Tamano& t, std::ostream* os) { *os << t.w << "x" << t.h; }

class ArnesFigurante : public ::testing::TestWithParam<Tamano> {};

TEST_P(ArnesFigurante, PantallaCompletaColoresTeclasYSalida) {
  const auto [W, H] = GetParam();
  const std::string dir = carpeta_de_prueba();
  arnes::ServidorX x(W, H);
  arnes::Proceso p({.argv = {FIGURANTE}, .entorno = entorno_x(x), .salida = dir + "/figurante"});

  // Full screen: the frame along the display's own edges.
  arnes::Captura c;
  const bool a_pantalla = arnes::esperar_hasta(
      [&] {
        c = x.capturar();
        return c.en(0, 0) == MARCO && c.en(W - 1, H - 1) == MARCO && c.en(W / 2, H / 2) == FONDO;
      },
      Ms(15000));
  ASSERT_TRUE(a_pantalla) << p.resumen() << guardar(c, dir, "pantalla");
  EXPECT_TRUE(x.ventana_a_pantalla_completa());
  EXPECT_NE(p.leer_salida().find("pantalla " + std::to_string(W) + "x" + std::to_string(H)),
            std::string::npos)
      << p.leer_salida();
  // Exact pixels at the edges of each drawn shape.
  EXPECT_EQ(c.en(3, 3), MARCO);
  EXPECT_EQ(c.en(4, 4), FONDO);
  EXPECT_EQ(c.en(W - 4, H / 2), MARCO);
  EXPECT_EQ(c.en(W - 5, H / 2), FONDO);
  EXPECT_EQ(c.en(16, 16), MARCA);
  EXPECT_EQ(c.en(79, 79), MARCA);
  EXPECT_EQ(c.en(80, 79), FONDO);
  EXPECT_EQ(c.en(15, 16), FONDO);
  EXPECT_EQ((c.caja_de({0, 0, W, H}, [](Rgb v) { return v == MARCA; })), (arnes::Caja{16, 16, 64, 64}));

  // A key reaches the program and changes what it shows.
  x.tecla(XK_Return);
  EXPECT_TRUE(arnes::esperar_hasta([&] { return x.capturar().en(40, 40) == MARCA_PULSADA; }, Ms(5000)))
      << guardar(x.capturar(), dir, "tras_return");
  EXPECT_NE(p.leer_salida().find("tecla Return"), std::string::npos) << p.leer_salida();

  x.tecla(XK_Escape);
  ASSERT_TRUE(p.esperar(Ms(10000))) << "Escape did not end the stand-in";
  EXPECT_EQ(p.codigo(), 0) << p.resumen();
}

INSTANTIATE_TEST_SUITE_P(Tamanos, ArnesFigurante, ::testing::Values(Tamano{1920, 1080}, Tamano{1280, 1024}),
                         [](const auto& i) {
                           return std::to_string(i.param.w) + "x" + std::to_string(i.param.h);
                         });

// The CPU share follows what the program does: a paced loop costs little,
// a busy one many times more (all of a core on an idle machine; less when
// other tests share the cores).
TEST(Arnes, CuotaDeCpuDeUnBuclePausadoYDeUnoOcupado) {
  const std::string dir = carpeta_de_prueba();
  arnes::ServidorX x(1280, 1024);
  double cuotas[2] = {};
  for (const bool gira : {false, true}) {
    std::vector<std::string> argv{FIGURANTE};
    if (gira) argv.push_back("--gira");
    arnes::Proceso p({.argv = argv, .entorno = entorno_x(x), .salida = dir + (gira ? "/gira" : "/pausado")});
    ASSERT_TRUE(arnes::esperar_hasta([&] { return x.capturar().en(640, 512) == FONDO; }, Ms(15000)))
        << p.resumen();
    cuotas[gira] = arnes::cuota_cpu(p, Ms(2000));
    x.tecla(XK_Escape);
    ASSERT_TRUE(p.esperar(Ms(10000)));
    EXPECT_EQ(p.codigo(), 0) << p.resumen();
  }
  std::cout << "[ cifra    ] stand-in: paced " << cuotas[0] << ", busy " << cuotas[1] << " of a core\n";
  EXPECT_LT(cuotas[0], 0.25) << "a loop paced at 60 frames a second";
  EXPECT_GT(cuotas[1], std::max(0.15, 3 * cuotas[0])) << "a busy loop";
}

// A program that does not answer is cut at its bound, with its group.
TEST(Arnes, UnProgramaQueNoAcabaSeCortaEnSuLimite) {
  const std::string dir = carpeta_de_prueba();
  arnes::ServidorX x(1280, 1024);
  arnes::Proceso p({.argv = {FIGURANTE, "--sordo"}, .entorno = entorno_x(x), .salida = dir + "/sordo"});
  ASSERT_TRUE(arnes::esperar_hasta([&] { return x.capturar().en(640, 512) == FONDO; }, Ms(15000)))
      << p.resumen();
  x.tecla(XK_Escape);
  EXPECT_FALSE(p.esperar(Ms(1000)));
  EXPECT_TRUE(p.vivo());
  p.matar();
  EXPECT_FALSE(p.vivo());
  EXPECT_EQ(p.senal(), SIGKILL);
}

}  // namespace
}  // namespace programa
