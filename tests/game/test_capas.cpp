// The layers of the program, and a check that every #include of src/ points
// down (or stays in its own layer). This table is the one place the allowed
// directions are written; a newcomer reads it to know where code belongs.
//
//   rank  layer     files                          holds
//   0     base      src/base/                      saturating numbers, SDL owners, random, clock, asset paths
//   1     draw      src/draw/                      the 2-D drawing layer (knows nothing of the game)
//   1     level     src/level/                     maps, mazes, routes, paths (no SDL, no record)
//   2     record    src/record/                    the game-state record, EstadoJuego; the way out, here
//                                                  so every layer can end the program; the top-ten table
//   3     look      src/look/                      themes, textures, the level picture
//   3     actors    src/actors/                    collector, rabbit, rats, texts, notes, sparks
//   3     audio     src/audio/                     synthesis, whistle thread, music
//   3     render    src/render/                    the display and the render frame
//   4     partida   src/new_game/                  a new game and the per-game reset
//   5     screens   src/screens/                   menus, result screens, the top-ten panel
//   6     title     src/title/                     intro and title screens
//   7     top       src/game/, main                start-up, main loop and play, world view, score
//                                                  column
//
// A file may include files of its own layer and of any layer of lower rank;
// layers of the same rank do not include each other. The record names the
// actor classes without including them, and holds them in owners that know
// how to destroy them, so it is made and ended in its own layer.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

struct Capa {
  const char* nombre;
  int rango;
  std::vector<std::string> prefijos;  // paths under src/, the first match wins
};

const std::vector<Capa> CAPAS = {
    {"record", 2, {"record/"}},        {"render", 3, {"render/"}},   {"partida", 4, {"new_game/"}},
    {"top", 7, {"game/", "main.cpp"}}, {"base", 0, {"base/"}},       {"draw", 1, {"draw/"}},
    {"level", 1, {"level/"}},          {"look", 3, {"look/"}},       {"actors", 3, {"actors/"}},
    {"audio", 3, {"audio/"}},          {"screens", 5, {"screens/"}}, {"title", 6, {"title/"}},
};

const Capa* capa_de(const std::string& ruta) {
  for (const Capa& c : CAPAS)
    for (const std::string& p : c.prefijos)
      if (ruta.rfind(p, 0) == 0) return &c;
  return nullptr;
}

struct Inclusion {
  std::string desde, hacia;
  bool sdl;  // an angle-bracket include of an SDL header
};

std::vector<Inclusion> inclusiones_de(const fs::path& raiz) {
  std::vector<Inclusion> todas;
  const std::regex propia(R"re(^\s*#\s*include\s*"([^"]+)")re");
  const std::regex sdl(R"re(^\s*#\s*include\s*<(SDL[^>]*)>)re");
  for (const auto& e : fs::recursive_directory_iterator(raiz)) {
    const auto ext = e.path().extension();
    if (!e.is_regular_file() || (ext != ".cpp" && ext != ".hpp")) continue;
    const std::string desde = fs::relative(e.path(), raiz).generic_string();
    std::ifstream f(e.path());
    std::string linea;
    std::smatch m;
    while (std::getline(f, linea)) {
      if (std::regex_search(linea, m, propia)) todas.push_back({desde, m[1], false});
      if (std::regex_search(linea, m, sdl)) todas.push_back({desde, m[1], true});
    }
  }
  return todas;
}

TEST(Capas, CadaArchivoDeSrcTieneCapa) {
  const fs::path raiz = BRUMELIO_FUENTES;
  int archivos = 0;
  for (const auto& e : fs::recursive_directory_iterator(raiz)) {
    if (!e.is_regular_file()) continue;
    ++archivos;
    const std::string ruta = fs::relative(e.path(), raiz).generic_string();
    EXPECT_NE(capa_de(ruta), nullptr) << ruta << " lies in no layer: add its folder to the table";
  }
  EXPECT_GT(archivos, 50);
}

TEST(Capas, LasInclusionesBajan) {
  const auto todas = inclusiones_de(BRUMELIO_FUENTES);
  ASSERT_GT(todas.size(), 100u);
  for (const Inclusion& i : todas) {
    if (i.sdl) continue;
    const Capa* de = capa_de(i.desde);
    const Capa* a = capa_de(i.hacia);
    ASSERT_NE(de, nullptr) << i.desde;
    ASSERT_NE(a, nullptr) << i.desde << " includes \"" << i.hacia << "\", which is not a file of src/";
    EXPECT_TRUE(fs::exists(fs::path(BRUMELIO_FUENTES) / i.hacia)) << i.desde << " -> " << i.hacia;
    if (de == a) continue;
    EXPECT_LT(a->rango, de->rango) << i.desde << " (" << de->nombre << ") includes " << i.hacia << " ("
                                   << a->nombre << "): an include must point to a lower layer";
  }
}

TEST(Capas, ElNivelNoVeElMedio) {
  for (const Inclusion& i : inclusiones_de(BRUMELIO_FUENTES)) {
    if (capa_de(i.desde)->nombre != std::string("level")) continue;
    EXPECT_FALSE(i.sdl) << i.desde << " includes <" << i.hacia << ">: the level code knows nothing of SDL";
  }
}

// The check itself: a table that let everything through would pass the
// tests above, so try it on edges it must refuse and accept.
TEST(Capas, LaTablaRechazaLoQueSube) {
  const struct {
    const char* desde;
    const char* hacia;
    bool vale;
  } casos[] = {
      {"draw/formas.cpp", "base/numeros.hpp", true},
      {"level/mapa.cpp", "record/estado.hpp", false},
      {"record/estado.hpp", "actors/rata.hpp", false},
      {"actors/rata.cpp", "audio/mezclador.hpp", false},
      {"actors/rata.cpp", "record/estado.hpp", true},
      {"actors/rata.cpp", "record/salida.hpp", true},
      {"record/estado.hpp", "screens/tabla.hpp", false},
      {"record/salida.cpp", "actors/rata.hpp", false},
      {"screens/pausa.cpp", "render/render.hpp", true},
      {"screens/pausa.cpp", "game/arranque.hpp", false},
      {"title/titulo.cpp", "screens/menu.hpp", true},
      {"screens/menu.cpp", "title/titulo.hpp", false},
      {"screens/menu.cpp", "new_game/partida.hpp", true},
      {"render/render.cpp", "new_game/partida.hpp", false},
      {"draw/dibujo.hpp", "level/celda.hpp", false},
  };
  for (const auto& k : casos) {
    const Capa* de = capa_de(k.desde);
    const Capa* a = capa_de(k.hacia);
    ASSERT_TRUE(de && a) << k.desde << " -> " << k.hacia;
    EXPECT_EQ(de == a || a->rango < de->rango, k.vale) << k.desde << " -> " << k.hacia;
  }
}

}  // namespace
