// The layers of the program, one folder of src/ each, and a check that every
// #include of src/ points down (or stays in its own folder), so that no
// folder includes one that includes it back. This table is the one place
// the allowed directions are written; a newcomer reads it to know where code
// belongs, and reads a file's layer from its path.
//
//   rank  folder      holds
//   0     base/       saturating numbers, SDL owners and the mixer's channels, owners of classes only
//                     named, random, clock, asset paths, fonts, PNG files, the tools' command lines
//   1     draw/       the 2-D drawing layer (knows nothing of the game)
//   1     level/      maps, mazes, routes, paths (no SDL, no record)
//   2     record/     the game-state record, EstadoJuego; the way out, here so every layer can end
//                     the program; the top-ten table
//   3     look/       themes, textures, the level picture
//   3     actors/     collector, rabbit, rats, texts, notes, sparks
//   3     audio/      synthesis, whistle thread, music
//   3     render/     the display and the render frame
//   4     new_game/   a new game and the per-game reset
//   5     screens/    menus, result screens, the top-ten panel
//   6     title/      intro and title screens
//   7     game/       start-up, main loop and input, sowing, play, level end, world view, score column;
//                     with it main.cpp, which only starts the game
//
// A file may include files of its own folder and of any folder of lower
// rank; folders of the same rank do not include each other. The record names
// the actor classes without including them, and holds them in owners that
// know how to destroy them, so it is made and ended in its own layer.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

struct Capa {
  const char* carpeta;  // under src/
  int rango;
};

const std::vector<Capa> CAPAS = {
    {"base", 0},  {"draw", 1},   {"level", 1},    {"record", 2},  {"look", 3},  {"actors", 3},
    {"audio", 3}, {"render", 3}, {"new_game", 4}, {"screens", 5}, {"title", 6}, {"game", 7},
};

// The folder of a path under src/. main.cpp, the one file above the folders,
// only starts the game: it counts as the top's.
std::string carpeta_de(const std::string& ruta) {
  if (ruta == "main.cpp") return "game";
  return ruta.substr(0, ruta.find('/'));
}

const Capa* capa_de(const std::string& ruta) {
  const std::string carpeta = carpeta_de(ruta);
  for (const Capa& c : CAPAS)
    if (carpeta == c.carpeta && carpeta != ruta) return &c;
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
  for (const Capa& c : CAPAS)
    EXPECT_TRUE(fs::exists(raiz / c.carpeta)) << c.carpeta << " is in the table only";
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
    EXPECT_LT(a->rango, de->rango) << i.desde << " (rank " << de->rango << ") includes " << i.hacia
                                   << " (rank " << a->rango << "): an include must point to a lower layer";
  }
}

TEST(Capas, ElNivelNoVeElMedio) {
  for (const Inclusion& i : inclusiones_de(BRUMELIO_FUENTES)) {
    if (carpeta_de(i.desde) != "level") continue;
    EXPECT_FALSE(i.sdl) << i.desde << " includes <" << i.hacia << ">: the level code knows nothing of SDL";
  }
}

// Which folders each folder includes.
using Grafo = std::map<std::string, std::set<std::string>>;

// A cycle of `g` as the folders along it, the first again at the end; empty
// when there is none. A depth-first walk: a folder met again while it is
// still on the walk's path closes a cycle.
std::vector<std::string> ciclo_de(const Grafo& g) {
  std::map<std::string, int> estado;  // 0 unseen, 1 on the path, 2 done
  std::vector<std::string> camino, ciclo;
  std::function<bool(const std::string&)> visitar = [&](const std::string& n) {
    estado[n] = 1;
    camino.push_back(n);
    if (const auto it = g.find(n); it != g.end())
      for (const std::string& m : it->second) {
        if (estado[m] == 1) {
          ciclo.assign(std::find(camino.begin(), camino.end(), m), camino.end());
          ciclo.push_back(m);
          return true;
        }
        if (estado[m] == 0 && visitar(m)) return true;
      }
    camino.pop_back();
    estado[n] = 2;
    return false;
  };
  for (const auto& [n, _] : g)
    if (estado[n] == 0 && visitar(n)) return ciclo;
  return {};
}

std::string unir(const std::vector<std::string>& v) {
  std::string s;
  for (const std::string& x : v) s += (s.empty() ? "" : " -> ") + x;
  return s;
}

// Said on its own, without the ranks: whatever the table says, no folder
// reaches itself through the includes of others.
TEST(Capas, LasCarpetasNoSeIncluyenEnCirculo) {
  Grafo g;
  for (const Inclusion& i : inclusiones_de(BRUMELIO_FUENTES))
    if (!i.sdl && carpeta_de(i.desde) != carpeta_de(i.hacia))
      g[carpeta_de(i.desde)].insert(carpeta_de(i.hacia));
  ASSERT_GE(g.size(), 10u) << "the walk found too few folders to prove anything";
  EXPECT_EQ(unir(ciclo_de(g)), "") << "folders that include one another round";
}

// The checks themselves: a table or a walk that let everything through would
// pass the tests above, so try them on what they must refuse and accept.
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
      {"record/salida.cpp", "actors/rata.hpp", false},
      {"record/estado.cpp", "screens/pausa.hpp", false},
      {"screens/pausa.cpp", "render/render.hpp", true},
      {"screens/pausa.cpp", "game/arranque.hpp", false},
      {"title/titulo.cpp", "screens/menu.hpp", true},
      {"screens/menu.cpp", "title/titulo.hpp", false},
      {"screens/menu.cpp", "new_game/partida.hpp", true},
      {"render/render.cpp", "new_game/partida.hpp", false},
      {"draw/dibujo.hpp", "level/celda.hpp", false},
      {"main.cpp", "game/arranque.hpp", true},
      {"game/bucle.cpp", "record/tabla_records.hpp", true},
  };
  for (const auto& k : casos) {
    const Capa* de = capa_de(k.desde);
    const Capa* a = capa_de(k.hacia);
    ASSERT_TRUE(de && a) << k.desde << " -> " << k.hacia;
    EXPECT_EQ(de == a || a->rango < de->rango, k.vale) << k.desde << " -> " << k.hacia;
  }
  EXPECT_EQ(capa_de("core/estado.hpp"), nullptr) << "a folder not in the table";
  EXPECT_EQ(capa_de("otro.cpp"), nullptr) << "a file at the top other than main.cpp";
}

TEST(Capas, ElBuscadorDeCiclosLosVe) {
  const struct {
    Grafo g;
    std::string ciclo;
  } casos[] = {
      {{}, ""},
      {{{"a", {"b"}}, {"b", {"c"}}}, ""},
      {{{"a", {"b", "c"}}, {"b", {"d"}}, {"c", {"d"}}}, ""},  // two ways down to one folder
      {{{"a", {"b"}}, {"b", {"a"}}}, "a -> b -> a"},
      {{{"a", {"b"}}, {"b", {"c"}}, {"c", {"d"}}, {"d", {"b"}}}, "b -> c -> d -> b"},
  };
  for (const auto& k : casos) EXPECT_EQ(unir(ciclo_de(k.g)), k.ciclo);
}

}  // namespace
