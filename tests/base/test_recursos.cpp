/*
 * Checks that resource_path names a file beside the running executable, not in the working
 * directory, without looking at the file, and that the three bundled fonts open through it with
 * SDL_ttf.
 */
#include <SDL_ttf.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "base/recursos.hpp"

namespace brumelio {
namespace {

// Runs a body from another working directory and comes back.
template <typename F>
void desde_otra_carpeta(F cuerpo) {
  // The working directory is saved first and restored after, so later tests run where they
  // started; a failed ASSERT in the body only returns from the lambda, so the restore still runs.
  auto antes = std::filesystem::current_path();
  std::filesystem::current_path(std::filesystem::temp_directory_path());
  cuerpo();
  std::filesystem::current_path(antes);
}

TEST(ResourcePath, CarpetaDelProgramaNoLaDeTrabajo) {
  std::string ruta;
  desde_otra_carpeta([&] { ruta = resource_path("Nunito-Black.ttf"); });
  std::filesystem::path p(ruta);
  EXPECT_TRUE(p.is_absolute());
  EXPECT_EQ(p.filename(), "Nunito-Black.ttf");
  // /proc/self/exe, resolved by canonical, is the Linux path of the running test binary.
  EXPECT_EQ(p.parent_path(), std::filesystem::canonical("/proc/self/exe").parent_path());
  EXPECT_TRUE(std::filesystem::exists(p)) << ruta;
}

TEST(ResourcePath, NoFallaNiMiraElFichero) {
  std::string ruta = resource_path("no-existe.png");
  EXPECT_EQ(std::filesystem::path(ruta).filename(), "no-existe.png");
  EXPECT_FALSE(std::filesystem::exists(ruta));
}

TEST(Fuentes, LasTresSeAbren) {
  ASSERT_EQ(TTF_Init(), 0) << TTF_GetError();
  desde_otra_carpeta([] {
    for (const char* nombre : {"Nunito-Black.ttf", "FiraMono-regular.ttf", "ShareTechMono-regular.ttf"}) {
      TTF_Font* f = TTF_OpenFont(resource_path(nombre).c_str(), 28);
      ASSERT_NE(f, nullptr) << nombre << ": " << TTF_GetError();
      EXPECT_GT(TTF_FontHeight(f), 20) << nombre;
      TTF_CloseFont(f);
    }
  });
  TTF_Quit();
}

TEST(Fuentes, NunitoEsLaNegra) {
  ASSERT_EQ(TTF_Init(), 0);
  TTF_Font* f = TTF_OpenFont(resource_path("Nunito-Black.ttf").c_str(), 28);
  ASSERT_NE(f, nullptr);
  EXPECT_STREQ(TTF_FontFaceStyleName(f), "Black");
  TTF_CloseFont(f);
  TTF_Quit();
}

}  // namespace
}  // namespace brumelio
