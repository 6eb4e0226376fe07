// The real game from end to end under an X server with a window manager, at
// 1920 x 1080 and at 1280 x 1024, played as a player plays it: the intro,
// the title, the difficulty menu, a game with a few moves, the pause, back
// to the title, out. The screens are checked at the places the game's rules
// fix, and the CPU share of the screens that wait for the player is
// measured over 5 s of the game's own time, on its clock in the test's hand:
// under a quarter of a core on a menu, the pause, the game-over screen and
// the initials entry, under half a core on the animated title at
// 1920 x 1080. Those limits are real time by nature; their margins were
// measured with the test's two CPUs kept busy (see the limits).

#include <SDL.h>
#include <SDL_image.h>

#include <iomanip>
#include <sstream>

#include "programa/comun.hpp"
#include "programa/partida.hpp"

namespace programa {
namespace {

using arnes::Ms;

// Measured over the game's own time, ten runs with the test's two CPUs kept
// busy by two spinning loops: a menu 6-10.4 %, the pause 4.2-6.4 %, the
// game-over screen 2.7-5.3 %, the initials entry 10.8-13.8 % of a core
// (limit 25 %); the animated title at 1920 x 1080 17.2-23 % (limit 50 %).
constexpr Ms VENTANA_CPU{5000};
constexpr double CUOTA_PANTALLA_QUIETA = 0.25;
constexpr double CUOTA_TITULO = 0.5;

// A figure for the closing note: on the test's output and in its record.
void cifra(const std::string& que, const std::string& valor) {
  std::cout << "[ cifra    ] " << que << ": " << valor << std::endl;
  std::string clave = que;
  for (char& c : clave)
    if (c == ' ') c = '_';
  ::testing::Test::RecordProperty(clave, valor);
}

std::string porcentaje(double cuota) {
  std::ostringstream s;
  s << std::fixed << std::setprecision(1) << cuota * 100 << " % of a core";
  return s.str();
}

// The logo as the game reads it, to compare with the screen pixel for pixel
// (it is drawn at its own size, 300 x 300, so nothing is resampled).
struct Logo {
  int w = 0, h = 0;
  std::vector<SDL_Color> px;
};

Logo leer_logo() {
  Logo l;
  SDL_Surface* s = IMG_Load((DIR_JUEGO + "/logotipo.png").c_str());
  if (!s) return l;
  SDL_Surface* a = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ABGR8888, 0);
  SDL_FreeSurface(s);
  if (!a) return l;
  l.w = a->w;
  l.h = a->h;
  for (int y = 0; y < a->h; ++y) {
    const auto* f = reinterpret_cast<const SDL_Color*>(static_cast<const Uint8*>(a->pixels) + y * a->pitch);
    l.px.insert(l.px.end(), f, f + a->w);
  }
  SDL_FreeSurface(a);
  return l;
}

// The intro between its sweep and its fade: ground everywhere but on the
// logo's box and the caption's picture.
bool intro_quieta(const Captura& c, const Intro& i, const Caja& leyenda) {
  for (int y = 0; y < c.h(); y += 4)
    for (int x = 0; x < c.w(); x += 4) {
      const bool en_logo = x >= i.logo_x && x < i.logo_x + 300 && y >= i.logo_y && y < i.logo_y + 300;
      const bool en_leyenda =
          x >= leyenda.x && x < leyenda.derecha() && y >= leyenda.y && y < leyenda.abajo();
      if (!en_logo && !en_leyenda && !(c.en(x, y) == FONDO_INTRO)) return false;
    }
  return true;
}

// The intro as the road holds it, one second in.
void comprobar_intro(Partida& j, int sw, int sh) {
  const Intro i = intro_en(sw, sh);
  const Tinta leyenda = medir_texto("ShareTechMono-regular.ttf", 28, "PRESENTA", 0.8);
  const int lx = sw / 2 - leyenda.w / 2;
  const Caja dibujo_leyenda{lx, i.texto_y, leyenda.w, leyenda.h};
  const Captura c = j.ultima();
  ASSERT_TRUE(intro_quieta(c, i, dibujo_leyenda)) << j.fallo(
      "one second in, the intro's ground is not plain around the logo at (" + std::to_string(i.logo_x) +
      ", " + std::to_string(i.logo_y) + ") and the caption at " + texto(dibujo_leyenda));
  // The logo, pixel for pixel where it is opaque.
  const Logo logo = leer_logo();
  ASSERT_EQ(logo.w, 300);
  ASSERT_EQ(logo.h, 300);
  int opacos = 0, iguales = 0;
  for (int y = 0; y < 300; y += 3)
    for (int x = 0; x < 300; x += 3) {
      const SDL_Color p = logo.px[size_t(y) * 300 + x];
      if (p.a != 255) continue;
      ++opacos;
      const Rgb v = c.en(i.logo_x + x, i.logo_y + y);
      iguales += std::abs(v.r - p.r) <= 3 && std::abs(v.g - p.g) <= 3 && std::abs(v.b - p.b) <= 3;
    }
  EXPECT_GT(opacos, 5000);
  EXPECT_GE(iguales, opacos * 99 / 100)
      << j.fallo("the logo is not at (" + std::to_string(i.logo_x) + ", " + std::to_string(i.logo_y) + ")");
  // The caption, white, centred, its top at the middle plus 140.
  const Caja vista = c.caja_de({0, i.logo_y + 300, sw, sh - i.logo_y - 300}, blanco);
  EXPECT_TRUE(casi_igual(vista, tinta_en(leyenda, lx, i.texto_y), 1)) << j.fallo(
      "\"PRESENTA\" inked at " + texto(vista) + ", expected " + texto(tinta_en(leyenda, lx, i.texto_y)));
}

struct Tamano {
  int w, h;
};

void PrintTo(const Tamano& t, std::ostream* os) { *os << t.w << "x" << t.h; }

class ExtremoAExtremo : public ::testing::TestWithParam<Tamano> {};

TEST_P(ExtremoAExtremo, DeLaIntroALaSalida) {
  const auto [W, H] = GetParam();
  const std::string tam = std::to_string(W) + "x" + std::to_string(H);
  const std::string dir = carpeta_de_prueba();
  arnes::ServidorX x(W, H);
  Partida j(x, dir, JUEGO, {}, {}, true);
  int pantallas = 0;

  const Paso alcanzado = recorrer(j, [&](Paso paso, const Captura& c) {
    ++pantallas;
    guardar(c, dir, nombre(paso));
    switch (paso) {
      case Paso::Intro: comprobar_intro(j, W, H); break;
      case Paso::Titulo: {
        const double cuota = j.cuota_cpu(VENTANA_CPU);
        cifra("CPU title " + tam, porcentaje(cuota));
        if (W == 1920 && H == 1080) {
          EXPECT_LT(cuota, CUOTA_TITULO) << "the animated title";
        }
        break;
      }
      case Paso::Menu:
      case Paso::Pausa: {
        const double cuota = j.cuota_cpu(VENTANA_CPU);
        cifra(std::string("CPU ") + nombre(paso) + " " + tam, porcentaje(cuota));
        EXPECT_LT(cuota, CUOTA_PANTALLA_QUIETA) << nombre(paso);
        // Still the same screen after the measure, and still settled.
        EXPECT_TRUE(paso == Paso::Menu ? es_menu(x.capturar(), 2) : es_pausa(x.capturar()));
        break;
      }
      case Paso::Juego: {
        // The whole score column inside the display, on a narrow one too.
        const Juego g = juego_en(W, H);
        EXPECT_GE(g.columna.x, 0);
        EXPECT_LE(g.columna.derecha(), W);
        EXPECT_TRUE(columna_visible(c, g));
        break;
      }
      default: break;
    }
  });
  if (alcanzado != Paso::Salida) {
    j.salir_con_escape();
    FAIL() << j.fallo(std::string("the road stopped after: ") + nombre(alcanzado));
  }
  EXPECT_EQ(j.proceso().senal(), 0) << j.fallo("crash");
  EXPECT_EQ(j.proceso().codigo(), 0) << j.fallo("exit status");
  cifra("screens checked " + tam, std::to_string(pantallas));
}

INSTANTIATE_TEST_SUITE_P(Tamanos, ExtremoAExtremo, ::testing::Values(Tamano{1920, 1080}, Tamano{1280, 1024}),
                         [](const auto& i) {
                           return std::to_string(i.param.w) + "x" + std::to_string(i.param.h);
                         });

// A lost game: the game-over screen and the initials entry wait for the
// player without spending a core; then out through the title.
TEST(ExtremoAExtremo, PartidaPerdidaEnReposo) {
  const std::string dir = carpeta_de_prueba();
  arnes::ServidorX x(1920, 1080);
  Partida j(x, dir, JUEGO, {}, {}, true);
  const Fin fin = jugar_hasta_perder(j, [&](Fin f, const Captura& c) {
    guardar(c, dir, nombre(f));
    if (f == Fin::GameOver) {
      // The screen stays 2.5 s; held within a tenth of a second of its
      // start, 1.5 s of it are measured.
      const double cuota = j.cuota_cpu(Ms(1500));
      cifra("CPU game over 1920x1080", porcentaje(cuota));
      EXPECT_LT(cuota, CUOTA_PANTALLA_QUIETA) << "game over";
    }
    if (f == Fin::Iniciales) {
      const double cuota = j.cuota_cpu(VENTANA_CPU);
      cifra("CPU initials entry 1920x1080", porcentaje(cuota));
      EXPECT_LT(cuota, CUOTA_PANTALLA_QUIETA) << "initials entry";
      EXPECT_TRUE(es_iniciales(x.capturar()));
    }
  });
  if (fin != Fin::Salida) {
    j.salir_con_escape();
    FAIL() << j.fallo(std::string("the lost game stopped at: ") + nombre(fin));
  }
  EXPECT_EQ(j.proceso().codigo(), 0) << j.fallo("exit status");
}

}  // namespace
}  // namespace programa
