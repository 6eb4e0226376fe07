// Every file the game reads, missing and then cut to half its size, in a
// copy of the program folder. A font, the logo or the title music that
// cannot be read ends the program with status 1 and a message naming the
// file, before or at the screen that needs it; a level track costs only the
// music (two lines on standard output, the level plays on); the game-over
// sound costs only itself, silently. Never a crash, never a hang: every run
// is bounded.

#include <filesystem>
#include <fstream>

#include "programa/comun.hpp"
#include "programa/partida.hpp"

namespace programa {
namespace {

namespace fs = std::filesystem;
using arnes::Ms;

enum class Modo { Falta, Mitad };

// Where a file is first needed.
enum class Uso {
  Arranque,  // the start-up, before any window opens
  Intro,     // the intro, before its first frame
  Titulo,    // the title screen, before its first frame
  Nivel,     // a level's track, when the level starts
  GameOver,  // the lost game's sound
};

struct Caso {
  const char* archivo;
  Uso uso;
  Modo modo;
};

std::string nombre_caso(const Caso& c) {
  std::string n = c.archivo;
  for (char& ch : n)
    if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
  return n + (c.modo == Modo::Falta ? "_falta" : "_mitad");
}

void PrintTo(const Caso& c, std::ostream* os) { *os << nombre_caso(c); }

// A copy of the program folder with `danado` missing or cut to half: the
// programs linked in hard (a program finds its files beside its own path),
// the other files as symbolic links, the damaged one as a real file.
std::string copiar_carpeta(const std::string& destino, const std::string& danado, Modo modo) {
  const fs::path dst = fs::path(destino) / "juego";
  fs::create_directories(dst);
  for (const auto& e : fs::directory_iterator(DIR_JUEGO)) {
    const std::string n = e.path().filename().string();
    const fs::path a = dst / n;
    if (n == danado) {
      if (modo == Modo::Mitad) {
        const std::string todo = arnes::leer_archivo(e.path().string());
        std::ofstream(a, std::ios::binary).write(todo.data(), std::streamsize(todo.size() / 2));
      }
    } else if ((fs::status(e.path()).permissions() & fs::perms::owner_exec) != fs::perms::none) {
      std::error_code ec;
      fs::create_hard_link(e.path(), a, ec);
      if (ec) fs::copy_file(e.path(), a);
    } else {
      fs::create_symlink(e.path(), a);
    }
  }
  std::error_code ec;
  fs::create_hard_link(BRUMELIO_PRUEBA_MUSICA, dst / "brumelio-prueba-musica", ec);
  if (ec) fs::copy_file(BRUMELIO_PRUEBA_MUSICA, dst / "brumelio-prueba-musica");
  return dst.string();
}

bool contiene(const std::string& s, const std::string& t) { return s.find(t) != std::string::npos; }

class RecursoDanado : public ::testing::TestWithParam<Caso> {};

TEST_P(RecursoDanado, FallaComoDiceElJuegoSinColgarseNiRomperse) {
  const Caso& caso = GetParam();
  const std::string dir = carpeta_de_prueba();
  const std::string carpeta = copiar_carpeta(dir, caso.archivo, caso.modo);
  const std::string juego = carpeta + "/brumelio";

  if (caso.uso == Uso::Nivel || caso.uso == Uso::GameOver) {
    // The level start and the lost game, alone, for every track: only the
    // damaged file may fail, with the two lines for a track and in silence
    // for the game-over sound.
    const bool es_nivel = caso.uso == Uso::Nivel;
    std::vector<std::string> argv{carpeta + "/brumelio-prueba-musica"};
    for (const char* n : {"1", "2", "3", "4", "5", "7", "11", "13"}) argv.push_back(n);
    argv.push_back("game_over");
    arnes::Proceso p({.argv = argv,
                      .directorio = dir,
                      .entorno = {{"SDL_AUDIODRIVER", "dummy"}},
                      .salida = dir + "/musica"});
    ASSERT_TRUE(p.esperar(limite_espera())) << "the level start hung";
    ASSERT_EQ(p.codigo(), 0) << p.resumen();
    const std::string out = p.leer_salida();
    const std::string aviso = std::string("[ERROR] No se pudo cargar la música: ") + caso.archivo + "\n";
    const std::string nivel_danado =
        std::string(caso.archivo).substr(4, std::string(caso.archivo).find('.') - 4);
    for (const char* n : {"1", "2", "3", "4", "5", "7", "11", "13"}) {
      const std::string linea = std::string("nivel ") + n + ": ";
      if (es_nivel && nivel_danado == n) {
        // Missing: the two lines and silence. Half a track may still load.
        if (caso.modo == Modo::Falta || contiene(out, aviso)) {
          const auto i = out.find(aviso);
          ASSERT_NE(i, std::string::npos) << out;
          const auto fin_razon = out.find('\n', i + aviso.size());
          EXPECT_GT(fin_razon, i + aviso.size()) << "the reason line is missing or empty:\n" << out;
          EXPECT_TRUE(contiene(out, linea + "calla")) << out;
        } else {
          EXPECT_TRUE(contiene(out, linea + "suena")) << out;
        }
      } else {
        EXPECT_TRUE(contiene(out, linea + "suena")) << out;
      }
    }
    if (es_nivel) {
      EXPECT_TRUE(contiene(out, "game_over: suena")) << out;
    } else {
      if (caso.modo == Modo::Falta) {
        EXPECT_TRUE(contiene(out, "game_over: calla")) << out;
      }
      EXPECT_FALSE(contiene(out + p.leer_errores(), "game_over.mp3")) << "the game-over sound is silent\n"
                                                                      << out;
    }
    EXPECT_FALSE(contiene(out, "[ERROR]") && !es_nivel) << out;
    // The real game reaches only level 1's track in a short run.
    if (std::string(caso.archivo) != "tema1.mp3") return;
  }

  // The program itself, on the road a player takes.
  arnes::ServidorX x(1280, 1024);
  Partida j(x, dir, juego, {}, {}, true);
  bool intro = false, titulo = false, menu = false;
  const Paso alcanzado = recorrer(j, [&](Paso p, const Captura&) {
    intro = intro || p == Paso::Intro;
    titulo = titulo || p == Paso::Titulo;
    menu = menu || p == Paso::Menu;
  });
  if (alcanzado != Paso::Salida) {
    // A program that fails ends at once; one still running after the
    // harness's guard is stuck. Its clock runs freely meanwhile.
    if (j.con_reloj()) j.seguir();
    j.proceso().esperar(limite_espera());
    if (j.proceso().vivo()) {
      // Stuck somewhere on the road: try to leave, then cut it.
      j.salir_con_escape();
      j.proceso().matar();
      FAIL() << j.fallo(std::string("the game stopped answering at: ") + nombre(alcanzado));
    }
  }
  auto& p = j.proceso();
  ASSERT_EQ(p.senal(), 0) << j.fallo("the game crashed");
  const std::string dicho = p.leer_salida() + p.leer_errores();
  const bool fallo_nombrado = p.codigo() == 1 && contiene(dicho, caso.archivo);

  switch (caso.uso) {
    case Uso::Arranque:
    case Uso::Intro:
    case Uso::Titulo:
      if (caso.modo == Modo::Falta) {
        EXPECT_TRUE(fallo_nombrado) << j.fallo("expected status 1 and a message naming the file");
        // Before, or at, the screen that needs the file.
        if (caso.uso == Uso::Arranque) {
          EXPECT_FALSE(intro) << "the intro showed before the failure";
        }
        if (caso.uso == Uso::Intro) {
          EXPECT_FALSE(titulo) << "the title showed after the failure";
        }
        if (caso.uso == Uso::Titulo) {
          EXPECT_FALSE(menu) << "the title went on after the failure";
        }
      } else {
        // A file cut in half may still be read whole enough to play with.
        EXPECT_TRUE(fallo_nombrado || (alcanzado == Paso::Salida && p.codigo() == 0))
            << j.fallo("expected status 1 naming the file, or a whole normal run");
      }
      break;
    case Uso::Nivel: {
      EXPECT_EQ(alcanzado, Paso::Salida) << j.fallo(std::string("the run stopped at ") + nombre(alcanzado));
      EXPECT_EQ(p.codigo(), 0) << j.fallo("a level track costs only the music");
      const std::string aviso = std::string("[ERROR] No se pudo cargar la música: ") + caso.archivo + "\n";
      if (caso.modo == Modo::Falta) {
        EXPECT_TRUE(contiene(p.leer_salida(), aviso)) << p.leer_salida();
      }
      break;
    }
    case Uso::GameOver: break;
  }
}

// The game-over sound in the real game: a lost game, the game-over screen
// and the initials entry with the file missing, then out by Escape.
TEST(RecursoDanado, SinSonidoDeGameOverLaPartidaAcabaEnSilencio) {
  const std::string dir = carpeta_de_prueba();
  const std::string carpeta = copiar_carpeta(dir, "game_over.mp3", Modo::Falta);
  arnes::ServidorX x(1280, 1024);
  Partida j(x, dir, carpeta + "/brumelio", {}, {}, true);
  const Fin fin = jugar_hasta_perder(j);
  if (fin != Fin::Salida) {
    j.salir_con_escape();
    j.proceso().matar();
  }
  ASSERT_EQ(fin, Fin::Salida) << j.fallo(std::string("the lost game stopped at: ") + nombre(fin));
  EXPECT_EQ(j.proceso().codigo(), 0) << j.fallo("exit");
  const std::string dicho = j.proceso().leer_salida() + j.proceso().leer_errores();
  EXPECT_FALSE(contiene(dicho, "game_over")) << dicho;
}

std::vector<Caso> casos() {
  const std::pair<const char*, Uso> archivos[] = {{"Nunito-Black.ttf", Uso::Arranque},
                                                  {"FiraMono-regular.ttf", Uso::Arranque},
                                                  {"ShareTechMono-regular.ttf", Uso::Intro},
                                                  {"logotipo.png", Uso::Intro},
                                                  {"musica_portada.mp3", Uso::Titulo},
                                                  {"tema1.mp3", Uso::Nivel},
                                                  {"tema2.mp3", Uso::Nivel},
                                                  {"tema3.mp3", Uso::Nivel},
                                                  {"tema4.mp3", Uso::Nivel},
                                                  {"tema5.mp3", Uso::Nivel},
                                                  {"tema7.mp3", Uso::Nivel},
                                                  {"tema11.mp3", Uso::Nivel},
                                                  {"tema13.mp3", Uso::Nivel},
                                                  {"game_over.mp3", Uso::GameOver}};
  std::vector<Caso> v;
  for (const auto& [a, u] : archivos)
    for (Modo m : {Modo::Falta, Modo::Mitad}) v.push_back({a, u, m});
  return v;
}

INSTANTIATE_TEST_SUITE_P(Archivos, RecursoDanado, ::testing::ValuesIn(casos()),
                         [](const auto& i) { return nombre_caso(i.param); });

}  // namespace
}  // namespace programa
