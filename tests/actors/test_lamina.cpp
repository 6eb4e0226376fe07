// The brumelio-lamina tool: its command line and the sheet it writes.
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <cstdio>
#include <filesystem>
#include <sstream>
#include <string>

#include "actors/herramienta_lamina.hpp"
#include "base/recursos.hpp"
#include "comun.hpp"

namespace brumelio {
namespace {

// The sheet's ground colour, seen wherever a cell draws nothing.
constexpr Color FONDO{40, 40, 40, 255};

// The process id in the name keeps concurrent runs from sharing files.
std::filesystem::path temporal(const std::string& nombre) {
  return std::filesystem::temp_directory_path() /
         ("brumelio-lamina-" + std::to_string(getpid()) + "-" + nombre);
}

// The image is converted to RGB888 so pixels compare in one format, whatever the PNG held. Returns
// nullptr if the file does not load.
SuperficiePtr leer_png(const std::filesystem::path& p) {
  SuperficiePtr s(IMG_Load(p.c_str()));
  if (!s) return nullptr;
  return SuperficiePtr(SDL_ConvertSurfaceFormat(s.get(), SDL_PIXELFORMAT_RGB888, 0));
}

// The sheet's pixel (x, y) of cell i.
Color en(const SDL_Surface* s, int i, int x, int y) {
  // Cells sit side by side in one row, so only x is shifted, by the cell's index.
  return dib::get_pixel(s, i * LADO_CELDA_LAMINA + x, y);
}

TEST(HerramientaLamina, ArgumentosMalos) {
  const std::vector<std::pair<std::vector<std::string>, std::string>> malos = {
      {{}, "missing SALIDA.png"},
      {{"a.png", "b.png"}, "unexpected argument \"b.png\""},
      {{""}, "empty output name"},
      {{"-x.png"}, "output name must not start with '-': \"-x.png\""},
  };
  // Every bad argument list gives status 2, the reason plus the usage on err, and nothing on out.
  for (const auto& [args, motivo] : malos) {
    std::ostringstream out, err;
    EXPECT_EQ(herramienta_lamina(args, out, err), 2) << motivo;
    EXPECT_EQ(err.str(), "brumelio-lamina: " + motivo + "\nusage: brumelio-lamina SALIDA.png\n");
    EXPECT_EQ(out.str(), "");
  }
}

TEST(HerramientaLamina, NoPuedeEscribir) {
  std::ostringstream out, err;
  // A path that cannot be written gives status 1 and the system's reason.
  EXPECT_EQ(herramienta_lamina({"/nonexistent-folder/x/lamina.png"}, out, err), 1);
  EXPECT_EQ(err.str(),
            "brumelio-lamina: cannot write /nonexistent-folder/x/lamina.png: No such file or directory\n");
}

TEST(HerramientaLamina, LaHojaYSusCeldas) {
  const auto ruta = temporal("a.png");
  std::ostringstream out, err;
  ASSERT_EQ(herramienta_lamina({ruta.string()}, out, err), 0) << err.str();
  auto hoja = leer_png(ruta);
  // The file is removed before the checks, so a failed assertion leaves nothing behind.
  std::filesystem::remove(ruta);
  ASSERT_NE(hoja, nullptr) << IMG_GetError();
  // 768 wide is twelve 64-pixel cells in one 64-pixel row.
  ASSERT_EQ(hoja->w, 768);
  ASSERT_EQ(hoja->h, 64);
  const SDL_Surface* s = hoja.get();

  // Corners of every cell are ground; the blinking collector's cell is all ground.
  for (int i = 0; i < CELDAS_LAMINA; ++i)
    for (auto [x, y] : {std::pair{0, 0}, {63, 0}, {0, 63}, {63, 63}}) EXPECT_EQ(en(s, i, x, y), FONDO) << i;
  // Cell 3 must be entirely ground.
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 64; ++x) ASSERT_EQ(en(s, 3, x, y), FONDO) << x << "," << y;

  // Collectors: canvas (0, 0) on the cell's (12, 8). Handle on the left.
  for (int i : {0, 1, 2}) EXPECT_EQ(en(s, i, 12 + 8, 8 + 10), (Color{120, 90, 60, 255})) << i;
  EXPECT_EQ(en(s, 0, 12 + 20, 8 + 28), (Color{210, 210, 230, 255})) << "closed lid";
  EXPECT_EQ(en(s, 1, 12 + 20, 8 + 30), FONDO) << "open lid";
  EXPECT_EQ(en(s, 0, 12 + 14, 8 + 12), (Color{10, 10, 10, 255})) << "eye";
  EXPECT_EQ(en(s, 2, 12 + 14, 8 + 12), FONDO) << "no eyes while whistling";
  EXPECT_EQ(en(s, 2, 12 + 23, 8 + 22), (Color{0, 0, 0, 255})) << "sideways eye";

  // Rats: canvas (0, 0) on (12, 12). Eyes dark, bright, dark; the left one mirrored.
  EXPECT_EQ(en(s, 4, 12 + 26, 12 + 16), (Color{120, 0, 0, 255}));
  EXPECT_EQ(en(s, 5, 12 + 26, 12 + 16), (Color{255, 0, 0, 255}));
  // The mirrored cell's x is 39 - 26, mirroring the eye across the 39 used here.
  EXPECT_EQ(en(s, 6, 12 + 39 - 26, 12 + 16), (Color{120, 0, 0, 255}));
  EXPECT_EQ(en(s, 4, 12 + 15, 12 + 30), (Color{40, 40, 40, 255})) << "standing leg";

  // Rabbits: canvas (0, 0) on (2, 2), the berserk one 6 higher and mirrored.
  EXPECT_EQ(en(s, 7, 2 + 39, 2 + 24), (Color{0, 0, 0, 255}));
  EXPECT_EQ(en(s, 7, 2 + 41, 2 + 28), (Color{150, 120, 120, 255}));
  EXPECT_EQ(en(s, 8, 2 + 59 - 39, 2 + 24 - 6), (Color{220, 50, 50, 255}));

  // Notes: solid and half-faded yellow on the head.
  EXPECT_EQ(en(s, 9, 32, 32), (Color{255, 255, 0, 255}));
  // Half-faded yellow over the 40,40,40 ground: 40 + (255 - 40) / 2 ≈ 148 for red and green, and
  // 40 / 2 = 20 for blue.
  EXPECT_TRUE(prueba::cerca(en(s, 10, 32, 32), {148, 148, 20}, 1));

  // The text's letters.
  int rojos = 0;
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 64; ++x)
      if (en(s, 11, x, y) == (Color{255, 80, 80, 255})) ++rojos;
  // Over a hundred pixels in the text's exact red show that the letters were drawn.
  EXPECT_GT(rojos, 100);
}

TEST(HerramientaLamina, SiempreLaMismaHoja) {
  // Needed here because this test has no fixture to start SDL_ttf.
  ASSERT_EQ(TTF_Init(), 0);
  SuperficiePtr a, b;
  {
    // Each game is destroyed at its closing brace, before TTF_Quit runs.
    auto juego = prueba::juego_de_prueba(1);
    a = hacer_lamina(*juego);
  }
  {
    auto juego = prueba::juego_de_prueba(12345);
    b = hacer_lamina(*juego);
  }
  TTF_Quit();
  // Games seeded with 1 and 12345 give identical sheets, so the seed does not affect the sheet.
  EXPECT_TRUE(prueba::iguales(a.get(), b.get()));
}

TEST(HerramientaLamina, ElProgramaConstruido) {
  const std::filesystem::path aqui = std::filesystem::path(resource_path("x")).parent_path();
  // The built tool is looked for beside the resource folder's parent, under juego.
  const std::filesystem::path programa = aqui / ".." / "juego" / "brumelio-lamina";
  ASSERT_TRUE(std::filesystem::exists(programa)) << programa;

  const auto del_programa = temporal("p.png"), de_la_funcion = temporal("f.png");
  // The built program and the function write separate files, which must match pixel for pixel.
  const int estado = std::system((programa.string() + " " + del_programa.string()).c_str());
  ASSERT_TRUE(WIFEXITED(estado));
  EXPECT_EQ(WEXITSTATUS(estado), 0);
  std::ostringstream out, err;
  ASSERT_EQ(herramienta_lamina({de_la_funcion.string()}, out, err), 0);
  auto p = leer_png(del_programa), f = leer_png(de_la_funcion);
  std::filesystem::remove(del_programa);
  std::filesystem::remove(de_la_funcion);
  ASSERT_NE(p, nullptr);
  ASSERT_NE(f, nullptr);
  EXPECT_TRUE(prueba::iguales(p.get(), f.get()));

  // With no argument the program exits with 2. Its error text is discarded.
  const int malo = std::system((programa.string() + " 2>/dev/null").c_str());
  ASSERT_TRUE(WIFEXITED(malo));
  EXPECT_EQ(WEXITSTATUS(malo), 2);
}

}  // namespace
}  // namespace brumelio
