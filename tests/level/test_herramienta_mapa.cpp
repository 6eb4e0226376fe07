// The brumelio-mapa tool: its command line and its exact output.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "base/recursos.hpp"
#include "level/a_star.hpp"
#include "level/camino.hpp"
#include "level/generador.hpp"
#include "level/herramienta_mapa.hpp"
#include "level/nivel.hpp"

namespace brumelio {
namespace {

// Passed as --clave; MapaGenerado compares its output against the ClaveSip pair the tool is
// expected to read from this text.
const char* const CLAVE = "000102030405060708090a0b0c0d0e0f";

struct Resultado {
  int estado;
  std::string out, err;
};

// Runs herramienta_mapa in process with "BRUMELIO2026" as the level text and string streams for
// output, so the tests see the exact exit status and text. The last test checks that the built
// program prints the same bytes.
Resultado correr(const std::vector<std::string>& args) {
  std::ostringstream out, err;
  const int estado = herramienta_mapa(args, "BRUMELIO2026", out, err);
  return {estado, out.str(), err.str()};
}

// getline drops the final newline, so the size is the number of printed lines.
std::vector<std::string> lineas(const std::string& s) {
  std::vector<std::string> v;
  std::istringstream in(s);
  for (std::string l; std::getline(in, l);) v.push_back(l);
  return v;
}

// Every bad command line must give status 2, an empty standard output and exactly two error lines:
// "brumelio-mapa: " followed by the reason, then the usage line. "+3" is refused, so a sign is not
// accepted. "2147483647" fits in an int but is still refused. "4294967296" is one past the largest
// 32-bit value and is refused for --inicio.
TEST(HerramientaMapa, ArgumentosMalos) {
  // Each bad command line and what the message names.
  const std::vector<std::pair<std::vector<std::string>, std::string>> malos = {
      {{}, "missing NIVEL"},
      {{"0"}, "bad NIVEL \"0\""},
      {{"-3"}, "bad NIVEL \"-3\""},
      {{"+3"}, "bad NIVEL \"+3\""},
      {{"tres"}, "bad NIVEL \"tres\""},
      {{"3x"}, "bad NIVEL \"3x\""},
      {{"99999999999"}, "bad NIVEL \"99999999999\""},
      {{"2147483647"}, "bad NIVEL \"2147483647\""},  // a map too wide to exist
      {{"--ruta"}, "bad NIVEL \"--ruta\""},
      {{"1", "--clave"}, "--clave needs a value"},
      {{"1", "--clave", "0011"}, "bad --clave value \"0011\""},
      {{"1", "--clave", "000102030405060708090a0b0c0d0e0g"},
       "bad --clave value \"000102030405060708090a0b0c0d0e0g\""},
      {{"1", "--inicio"}, "--inicio needs a value"},
      {{"1", "--inicio", "-1"}, "bad --inicio value \"-1\""},
      {{"1", "--inicio", "4294967296"}, "bad --inicio value \"4294967296\""},
      {{"1", "--inicio", "12a"}, "bad --inicio value \"12a\""},
      {{"1", "--inicio", "5", "--clave", CLAVE}, "--clave cannot go with --inicio"},
      {{"1", "--clave", CLAVE, "--clave", CLAVE}, "--clave given twice"},
      {{"1", "--camino", "1", "1", "2"}, "--camino needs four numbers"},
      {{"1", "--camino", "1", "1", "2", "x"}, "bad --camino value \"x\""},
      {{"1", "--camino", "1", "1", "2", "2", "--camino", "1", "1", "2", "2"}, "--camino given twice"},
      {{"1", "--ruta", "--ruta"}, "--ruta given twice"},
      {{"1", "--reconstruido", "--reconstruido"}, "--reconstruido given twice"},
      {{"1", "--otra"}, "unknown option \"--otra\""},
      {{"1", "2"}, "unexpected argument \"2\""},
  };
  for (const auto& [args, motivo] : malos) {
    const Resultado r = correr(args);
    std::string todo;
    for (const auto& a : args) todo += a + ' ';
    EXPECT_EQ(r.estado, 2) << todo;
    EXPECT_TRUE(r.out.empty()) << todo;
    const auto l = lineas(r.err);
    ASSERT_EQ(l.size(), 2u) << todo;
    // rfind with position 0 only matches at the start, so this is a prefix test and the message
    // may go on after the reason.
    EXPECT_EQ(l[0].rfind("brumelio-mapa: " + motivo, 0), 0u) << todo << "\n" << r.err;
    EXPECT_EQ(l[1],
              "usage: brumelio-mapa NIVEL [--clave HEX32 | --inicio N] [--reconstruido] [--ruta] "
              "[--camino F1 C1 F2 C2]")
        << todo;
  }
}

// -h or --help anywhere prints the usage and the help on standard output and
// does nothing else.
TEST(HerramientaMapa, Ayuda) {
  // Help wins even with an invalid level such as "0" or with other options present. "inicio 0"
  // must not appear in the output, so no map is printed.
  for (const std::vector<std::string>& args :
       std::vector<std::vector<std::string>>{{"-h"}, {"--help"}, {"3", "--ruta", "--help"}, {"0", "-h"}}) {
    const Resultado r = correr(args);
    EXPECT_EQ(r.estado, 0);
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(r.out.rfind("usage: brumelio-mapa NIVEL [--clave HEX32 | --inicio N]", 0), 0u) << r.out;
    EXPECT_NE(r.out.find("--camino F1 C1 F2 C2  the path"), std::string::npos) << r.out;
    EXPECT_EQ(r.out.find("inicio 0"), std::string::npos);
  }
}

TEST(HerramientaMapa, MapaGenerado) {
  const Resultado r = correr({"6", "--inicio", "1"});
  ASSERT_EQ(r.estado, 0) << r.err;
  const auto l = lineas(r.out);
  // The first line is "inicio N", followed by one line per map row; level 6 has 24 rows, which
  // makes 25 lines.
  ASSERT_EQ(l.size(), 25u);
  EXPECT_EQ(l[0], "inicio 1");
  const Mapa m = generar_mapa_con_inicio(6, 1);
  for (int f = 0; f < 24; ++f) {
    std::string esperado;
    for (uint8_t v : m[f]) esperado += v == CELDA_PASILLO ? '.' : '#';
    EXPECT_EQ(l[f + 1], esperado);
  }
  // With a key the start value is the level's hash.
  const Resultado k = correr({"3", "--clave", CLAVE});
  ASSERT_EQ(k.estado, 0);
  const ClaveSip clave{0x0706050403020100ULL, 0x0f0e0d0c0b0a0908ULL};
  EXPECT_EQ(lineas(k.out)[0], "inicio " + std::to_string(inicio_de_nivel(clave, "BRUMELIO2026", 3)));
  // Without either, a fresh random key; the start value is still printed.
  const Resultado a = correr({"2"});
  ASSERT_EQ(a.estado, 0);
  EXPECT_EQ(lineas(a.out)[0].rfind("inicio ", 0), 0u);
  EXPECT_EQ(lineas(a.out).size(), 25u);
}

TEST(HerramientaMapa, Reconstruido) {
  // Level 5 with its carrot; floor cells outside acc print as 'o'.
  const Resultado r = correr({"5", "--inicio", "0", "--reconstruido"});
  ASSERT_EQ(r.estado, 0) << r.err;
  const auto l = lineas(r.out);
  // After the 24 rows, --reconstruido adds three lines: the floor count, the count of acc, and the
  // carrot line, which reads "-" at level 1.
  ASSERT_EQ(l.size(), 1u + 24u + 3u);
  const MapaNivel n = construir_mapa_nivel(5, 0);
  int suelo = 0;
  for (int f = 0; f < 24; ++f) {
    for (int c = 0; c < 40; ++c) {
      const char ch = l[f + 1][c];
      if (n.mapa[f][c] != CELDA_PASILLO) {
        EXPECT_EQ(ch, '#');
      } else {
        ++suelo;
        EXPECT_EQ(ch, n.acc.count({f, c}) ? '.' : 'o');
      }
    }
  }
  EXPECT_EQ(l[25], "suelo " + std::to_string(suelo));
  EXPECT_EQ(l[26], "accesibles " + std::to_string(n.acc.size()));
  EXPECT_EQ(l[27], "zanahoria 574 350");

  const auto uno = lineas(correr({"1", "--inicio", "0", "--reconstruido"}).out);
  EXPECT_EQ(uno[25], "suelo 207");
  EXPECT_EQ(uno[26], "accesibles 207");
  EXPECT_EQ(uno[27], "zanahoria -");

  // A room that no corridor reaches shows up as 'o'.
  bool alguna_o = false;
  for (uint32_t s = 0; s < 200 && !alguna_o; ++s) {
    const auto out = correr({"4", "--inicio", std::to_string(s), "--reconstruido"}).out;
    alguna_o = out.find('o') < out.find("suelo");
  }
  EXPECT_TRUE(alguna_o);
}

TEST(HerramientaMapa, RutaYCamino) {
  const Resultado r = correr({"1", "--inicio", "0", "--ruta", "--camino", "1", "1", "22", "38"});
  ASSERT_EQ(r.estado, 0) << r.err;
  const auto l = lineas(r.out);
  const MapaNivel n = construir_mapa_nivel(1, 0);
  const auto ruta = generar_camino_total(n.acc);
  // Index 25 skips the header and the 24 map rows. The route's first cell must be 1 1.
  size_t i = 25;
  ASSERT_EQ(l[i++], "ruta " + std::to_string(ruta.size()));
  EXPECT_EQ(l[i], "1 1");
  for (const Celda& k : ruta) ASSERT_EQ(l[i++], std::to_string(k.f) + ' ' + std::to_string(k.c));
  const auto camino = *a_star(n.mapa, {1, 1}, {22, 38});
  ASSERT_EQ(l[i++], "camino " + std::to_string(camino.size()));
  // From (1, 1) to (22, 38) the distance in rows plus columns is 21 + 37 = 58, so this path takes
  // no detour.
  EXPECT_EQ(camino.size(), 58u);
  for (const Celda& k : camino) ASSERT_EQ(l[i++], std::to_string(k.f) + ' ' + std::to_string(k.c));
  // Nothing may follow the path lines.
  EXPECT_EQ(i, l.size());

  // The path searches the rebuilt map: the opened zone is walkable.
  EXPECT_EQ(lineas(correr({"1", "--inicio", "0", "--camino", "1", "1", "10", "18"}).out).back(), "10 18");
  // A start equal to the goal prints "camino 0", an empty path. A goal that a_star cannot reach,
  // whether in the map or at (-4, 99) outside it, prints "camino ninguno".
  EXPECT_EQ(lineas(correr({"1", "--inicio", "0", "--camino", "3", "3", "3", "3"}).out).back(), "camino 0");
  EXPECT_EQ(lineas(correr({"1", "--inicio", "0", "--camino", "1", "1", "2", "2"}).out).back(),
            "camino ninguno");
  EXPECT_EQ(lineas(correr({"1", "--inicio", "0", "--camino", "1", "1", "-4", "99"}).out).back(),
            "camino ninguno");
}

TEST(HerramientaMapa, ElProgramaConstruidoDaLaMismaSalida) {
  // The built tool lives in the program folder, beside this one's.
  const std::filesystem::path aqui = std::filesystem::path(resource_path("x")).parent_path();
  // The program is found next to the folder that resource_path uses, under ../juego.
  const std::filesystem::path programa = aqui / ".." / "juego" / "brumelio-mapa";
  ASSERT_TRUE(std::filesystem::exists(programa)) << programa;

  // The command passes --clave, so no random key is involved and the output must match the
  // in-process run byte for byte.
  const std::string orden =
      programa.string() + " 6 --clave " + CLAVE + " --reconstruido --ruta --camino 1 1 12 30";
  FILE* tubo = popen(orden.c_str(), "r");
  ASSERT_NE(tubo, nullptr);
  std::string salida;
  char bufer[4096];
  // Reads until fread returns 0. pclose then returns the child's wait status, which is 0 only for
  // a normal exit with code 0.
  for (size_t n; (n = fread(bufer, 1, sizeof bufer, tubo)) > 0;) salida.append(bufer, n);
  const int estado = pclose(tubo);
  EXPECT_EQ(estado, 0);
  EXPECT_EQ(
      salida,
      correr({"6", "--clave", CLAVE, "--reconstruido", "--ruta", "--camino", "1", "1", "12", "30"}).out);

  const std::string mala = programa.string() + " 0 2>/dev/null";
  // std::system also returns a wait status; WIFEXITED and WEXITSTATUS turn it into the exit code,
  // which must be 2 for level "0". Standard error is sent to /dev/null.
  const int estado_malo = std::system(mala.c_str());
  ASSERT_TRUE(WIFEXITED(estado_malo));
  EXPECT_EQ(WEXITSTATUS(estado_malo), 2);
}

}  // namespace
}  // namespace brumelio
