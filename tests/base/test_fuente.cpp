// A font file is opened whole or not at all: missing, or cut short (it still
// opens, its lost letters drawing nothing), it is refused with a reason.

#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "base/fuente.hpp"
#include "base/recursos.hpp"

namespace brumelio {
namespace {

class AbrirFuente : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_EQ(TTF_Init(), 0) << TTF_GetError(); }
  void TearDown() override { TTF_Quit(); }
};

TEST_F(AbrirFuente, EnteraSeAbre) {
  for (const char* f : {"Nunito-Black.ttf", "FiraMono-regular.ttf", "ShareTechMono-regular.ttf"}) {
    std::string por_que;
    EXPECT_TRUE(abrir_fuente_entera(resource_path(f), 24, por_que)) << f << ": " << por_que;
  }
}

TEST_F(AbrirFuente, QueFaltaSeRechazaConSuRazon) {
  std::string por_que;
  EXPECT_FALSE(abrir_fuente_entera(resource_path("no-hay-tal.ttf"), 24, por_que));
  EXPECT_FALSE(por_que.empty());
}

TEST_F(AbrirFuente, CortadaSeRechazaAunqueAbra) {
  const auto corta = std::filesystem::temp_directory_path() / "brumelio-fuente-cortada.ttf";
  for (const char* f : {"Nunito-Black.ttf", "FiraMono-regular.ttf", "ShareTechMono-regular.ttf"}) {
    std::ifstream in(resource_path(f), std::ios::binary);
    const std::string todo{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    ASSERT_FALSE(todo.empty()) << f;
    std::ofstream(corta, std::ios::binary).write(todo.data(), std::streamsize(todo.size() / 2));
    // SDL_ttf itself takes the half file.
    TTF_Font* crudo = TTF_OpenFont(corta.c_str(), 24);
    EXPECT_NE(crudo, nullptr) << f;
    if (crudo) TTF_CloseFont(crudo);
    std::string por_que;
    EXPECT_FALSE(abrir_fuente_entera(corta.string(), 24, por_que)) << f;
    EXPECT_NE(por_que.find("dañado"), std::string::npos) << por_que;
  }
  std::filesystem::remove(corta);
}

}  // namespace
}  // namespace brumelio
