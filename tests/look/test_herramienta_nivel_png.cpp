// The brumelio-nivel-png tool: its command line, the picture it writes and
// what it says when it cannot write it.
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>

#include "comun.hpp"
#include "level/generador.hpp"
#include "level/nivel.hpp"
#include "look/herramienta_nivel_png.hpp"
#include "look/textura_muro.hpp"

namespace brumelio {
namespace {

namespace fs = std::filesystem;
using prueba::pixel;

const char* const CLAVE = "000102030405060708090a0b0c0d0e0f";
const ClaveSip CLAVE_SIP{0x0706050403020100ULL, 0x0f0e0d0c0b0a0908ULL};

struct Resultado {
  int estado;
  std::string out, err;
};

Resultado correr(const std::vector<std::string>& args) {
  auto juego = prueba::juego_de_prueba(1);
  std::ostringstream out, err;
  const int estado = herramienta_nivel_png(*juego, args, out, err);
  return {estado, out.str(), err.str()};
}

class HerramientaNivelPng : public testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("brumelio-nivel-png-" + std::to_string(getpid()));
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  std::string ruta(const std::string& nombre) const { return (dir_ / nombre).string(); }

  // The written picture as an opaque surface.
  static SuperficiePtr leer(const std::string& ruta) {
    SuperficiePtr crudo(IMG_Load(ruta.c_str()));
    if (!crudo) return nullptr;
    return SuperficiePtr(SDL_ConvertSurfaceFormat(crudo.get(), SDL_PIXELFORMAT_RGB888, 0));
  }

  fs::path dir_;
};

TEST_F(HerramientaNivelPng, ArgumentosMalos) {
  const std::string png = ruta("x.png");
  // Each bad command line and what the message names.
  const std::vector<std::pair<std::vector<std::string>, std::string>> malos = {
      {{}, "missing NIVEL"},
      {{"3"}, "missing SALIDA.png"},
      {{"0", png}, "bad NIVEL \"0\""},
      {{"-3", png}, "bad NIVEL \"-3\""},
      {{"tres", png}, "bad NIVEL \"tres\""},
      {{"2147483647", png}, "bad NIVEL \"2147483647\""},
      {{"3", ""}, "empty output name"},
      {{"3", "--bonus"}, "output name must not start with '-': \"--bonus\""},
      {{"3", "-x.png"}, "output name must not start with '-': \"-x.png\""},
      {{"3", png, "--clave"}, "--clave needs a value"},
      {{"3", png, "--clave", "0011"}, "bad --clave value \"0011\""},
      {{"3", png, "--inicio", "-1"}, "bad --inicio value \"-1\""},
      {{"3", png, "--inicio", "x"}, "bad --inicio value \"x\""},
      {{"3", png, "--clave", CLAVE, "--inicio", "5"}, "--inicio cannot go with --clave"},
      {{"3", png, "--inicio", "5", "--inicio", "6"}, "--inicio given twice"},
      {{"3", png, "--bonus"}, "--bonus needs a value"},
      {{"3", png, "--bonus", "-5"}, "bad --bonus value \"-5\""},
      {{"3", png, "--bonus", "1", "--bonus", "2"}, "--bonus given twice"},
      {{"3", png, "--otra"}, "unknown option \"--otra\""},
      {{"3", png, "extra"}, "unexpected argument \"extra\""},
  };
  for (const auto& [args, motivo] : malos) {
    std::string linea;
    for (const auto& a : args) linea += a + ' ';
    SCOPED_TRACE(linea);
    const Resultado r = correr(args);
    EXPECT_EQ(r.estado, 2);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err.rfind("brumelio-nivel-png: " + motivo, 0), 0u) << r.err;
    EXPECT_TRUE(r.err.ends_with(
        "\nusage: brumelio-nivel-png NIVEL SALIDA.png [--clave HEX32 | --inicio N] [--bonus T]\n"))
        << r.err;
    EXPECT_FALSE(fs::exists(png));
  }
}

// The whole level picture of level 1 under a key: its size, black wall rings,
// the maze's start printed.
TEST_F(HerramientaNivelPng, ImagenDelNivel) {
  const std::string png = ruta("n1.png");
  const Resultado r = correr({"1", png, "--clave", CLAVE});
  ASSERT_EQ(r.estado, 0) << r.err;
  EXPECT_EQ(r.out, "inicio " + std::to_string(inicio_de_nivel(CLAVE_SIP, SEMILLA_USUARIO, 1)) + "\n");
  const auto s = leer(png);
  ASSERT_NE(s, nullptr) << IMG_GetError();
  EXPECT_EQ(s->w, 1120);
  EXPECT_EQ(s->h, 672);
  // Cell (0, 0) is border wall: ring black, inside the wall texture's bevel.
  EXPECT_EQ(pixel(s.get(), 0, 0), (Color{0, 0, 0}));
  EXPECT_EQ(pixel(s.get(), 27, 14), (Color{0, 0, 0}));
  EXPECT_EQ(pixel(s.get(), 1, 14), colores_muro(1).brillo);
}

// --inicio builds the same maze as the key that gives that start.
TEST_F(HerramientaNivelPng, InicioComoClave) {
  const uint32_t inicio = inicio_de_nivel(CLAVE_SIP, SEMILLA_USUARIO, 12);
  const Resultado a = correr({"12", ruta("a.png"), "--clave", CLAVE});
  const Resultado b = correr({"12", ruta("b.png"), "--inicio", std::to_string(inicio)});
  ASSERT_EQ(a.estado, 0) << a.err;
  ASSERT_EQ(b.estado, 0) << b.err;
  EXPECT_EQ(a.out, b.out);
  const auto sa = leer(ruta("a.png")), sb = leer(ruta("b.png"));
  const MapaNivel n = construir_mapa_nivel(12, inicio);
  for (int f = 0; f < n.filas; ++f) {
    for (int c = 0; c < n.cols; ++c) {
      // A wall's ring is black in both; floor is never black on level 12.
      const bool negro_a = pixel(sa.get(), c * 28, f * 28 + 14) == Color{0, 0, 0};
      const bool negro_b = pixel(sb.get(), c * 28, f * 28 + 14) == Color{0, 0, 0};
      ASSERT_EQ(negro_a, n.mapa[f][c] == CELDA_PARED) << f << ", " << c;
      ASSERT_EQ(negro_b, negro_a) << f << ", " << c;
    }
  }
}

// --bonus draws the wave at that tick with the camera at (0, 0), and only on
// bonus levels.
TEST_F(HerramientaNivelPng, OlaDeBonus) {
  ASSERT_EQ(correr({"11", ruta("b0.png"), "--clave", CLAVE, "--bonus", "0"}).estado, 0);
  ASSERT_EQ(correr({"11", ruta("b1.png"), "--clave", CLAVE, "--bonus", "130"}).estado, 0);
  ASSERT_EQ(correr({"11", ruta("sin.png"), "--clave", CLAVE}).estado, 0);
  ASSERT_EQ(correr({"12", ruta("no.png"), "--clave", CLAVE, "--bonus", "0"}).estado, 0);
  EXPECT_EQ(pixel(leer(ruta("b0.png")).get(), 14, 14), (Color{180, 40, 40}));
  EXPECT_EQ(pixel(leer(ruta("b1.png")).get(), 14, 14), (Color{40, 180, 40}));
  EXPECT_EQ(pixel(leer(ruta("b0.png")).get(), 32 * 28 + 14, 14), (Color{180, 40, 40}));  // 32 + 0 + 0 is red
  EXPECT_NE(pixel(leer(ruta("b0.png")).get(), 33 * 28 + 14, 14), (Color{40, 180, 40}));
  // Without the wave: the wall texture, its ground or a speckle of it.
  for (const char* nombre : {"sin.png", "no.png"}) {
    const int nivel = nombre[0] == 's' ? 11 : 12;
    const Color p = pixel(leer(ruta(nombre)).get(), 14, 20), fondo = colores_muro(nivel).fondo;
    EXPECT_LE(std::abs(p.r - fondo.r), 25) << nombre;
    EXPECT_EQ(p.r - fondo.r, p.b - fondo.b) << nombre;
  }
}

TEST_F(HerramientaNivelPng, NoSePuedeEscribir) {
  const std::string png = ruta("no/existe/n1.png");
  const Resultado r = correr({"1", png, "--clave", CLAVE});
  EXPECT_EQ(r.estado, 1);
  EXPECT_EQ(r.err, "brumelio-nivel-png: cannot write " + png + ": No such file or directory\n");
}

}  // namespace
}  // namespace brumelio
