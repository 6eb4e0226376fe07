// Every tool, run as the built program, answers alike: -h and --help print
// the usage on standard output; a bad argument is named, then the usage,
// status 2; an output name starting with '-' is refused; a file that cannot
// be written is reported with the system's reason. No run here leaves a file
// behind in the folder it ran in, and none composes any music.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

struct Corrida {
  int estado;  // the exit status; -1 when ended by a signal
  std::string out, err;
};

std::string leer(const fs::path& p) {
  std::ifstream f(p, std::ios::binary);
  std::ostringstream s;
  s << f.rdbuf();
  return s.str();
}

// A fresh empty folder, removed with everything in it at the end.
class Carpeta {
 public:
  Carpeta() {
    std::string plantilla = (fs::temp_directory_path() / "brumelio-ordenes-XXXXXX").string();
    if (mkdtemp(plantilla.data()) == nullptr) throw std::runtime_error("mkdtemp");
    ruta_ = plantilla;
  }
  ~Carpeta() { fs::remove_all(ruta_); }
  const fs::path& ruta() const { return ruta_; }
  bool vacia() const { return fs::is_empty(ruta_); }
  std::string contenido() const {
    std::string s;
    for (const auto& e : fs::directory_iterator(ruta_)) s += e.path().filename().string() + ' ';
    return s;
  }

 private:
  fs::path ruta_;
};

// Runs `programa` with `args` in the folder `dentro`; standard output goes to
// `salida` when given, else is captured.
Corrida correr(const std::string& programa, const std::vector<std::string>& args, const fs::path& dentro,
               const std::string& salida = "") {
  const Carpeta capturas;
  const std::string out = salida.empty() ? (capturas.ruta() / "out").string() : salida;
  const std::string err = (capturas.ruta() / "err").string();
  std::vector<char*> argv{const_cast<char*>(programa.c_str())};
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);

  const pid_t hijo = fork();
  if (hijo == 0) {
    const int fo = open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const int fe = open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fo < 0 || fe < 0 || chdir(dentro.c_str()) != 0 || dup2(fo, 1) < 0 || dup2(fe, 2) < 0) _exit(127);
    execv(programa.c_str(), argv.data());
    _exit(127);
  }
  int estado = 0;
  if (hijo < 0 || waitpid(hijo, &estado, 0) != hijo) return {-1, "", "fork or wait failed"};
  return {WIFEXITED(estado) ? WEXITSTATUS(estado) : -1, salida.empty() ? leer(out) : "", leer(err)};
}

std::string como_texto(const std::vector<std::string>& args) {
  std::string s;
  for (const std::string& a : args) s += '"' + a + "\" ";
  return s;
}

// A bad command line and the start of what the program says about it.
struct Malo {
  std::vector<std::string> args;
  std::string motivo;
};

// An output in a folder that does not exist (under the test's folder, `@`)
// and the path the message names.
struct NoEscribible {
  std::vector<std::string> args;
  std::string ruta;
  std::string que = "cannot write ";
};

struct Herramienta {
  std::string nombre;
  std::string programa;
  std::string uso;  // the usage lines
  std::vector<Malo> malos;
  NoEscribible no_escribible;
};

const std::vector<Herramienta>& herramientas() {
  static const std::vector<Herramienta> todas = {
      {"brumelio-mapa",
       PROGRAMA_BRUMELIO_MAPA,
       "usage: brumelio-mapa NIVEL [--clave HEX32 | --inicio N] [--reconstruido] [--ruta] "
       "[--camino F1 C1 F2 C2]\n",
       {
           {{}, "missing NIVEL"},
           {{"-x.png"}, "bad NIVEL \"-x.png\""},
           {{"3", "--otra"}, "unknown option \"--otra\""},
           {{"3", "--inicio"}, "--inicio needs a value"},
           {{"3", "--inicio", "4294967296"}, "bad --inicio value \"4294967296\""},
       },
       {}},
      {"brumelio-sonido",
       PROGRAMA_BRUMELIO_SONIDO,
       "usage: brumelio-sonido NOMBRE SALIDA.wav\n",
       {
           {{}, "missing NOMBRE"},
           {{"canica"}, "missing SALIDA.wav"},
           {{"--otra", "a.wav"}, "unknown option \"--otra\""},
           {{"zumbido", "a.wav"}, "unknown sound \"zumbido\""},
           {{"silbido:-3", "a.wav"}, "bad frequency in \"silbido:-3\""},
           {{"canica", "-x.png"}, "output name must not start with '-': \"-x.png\""},
           {{"canica", "a.wav", "b.wav"}, "unexpected argument \"b.wav\""},
       },
       {{"canica", "@/no/a.wav"}, "@/no/a.wav"}},
      {"brumelio-lamina",
       PROGRAMA_BRUMELIO_LAMINA,
       "usage: brumelio-lamina SALIDA.png\n",
       {
           {{}, "missing SALIDA.png"},
           {{"-x.png"}, "output name must not start with '-': \"-x.png\""},
           {{"--otra"}, "output name must not start with '-': \"--otra\""},
           {{"a.png", "b.png"}, "unexpected argument \"b.png\""},
       },
       {{"@/no/a.png"}, "@/no/a.png"}},
      {"brumelio-nivel-png",
       PROGRAMA_BRUMELIO_NIVEL_PNG,
       "usage: brumelio-nivel-png NIVEL SALIDA.png [--clave HEX32 | --inicio N] [--bonus T]\n",
       {
           {{}, "missing NIVEL"},
           {{"1"}, "missing SALIDA.png"},
           {{"1", "-x.png"}, "output name must not start with '-': \"-x.png\""},
           {{"1", "a.png", "--otra"}, "unknown option \"--otra\""},
           {{"1", "a.png", "--bonus", "x"}, "bad --bonus value \"x\""},
       },
       {{"1", "@/no/a.png", "--inicio", "0"}, "@/no/a.png"}},
      {"brumelio-logotipo",
       PROGRAMA_BRUMELIO_LOGOTIPO,
       "usage: brumelio-logotipo [SALIDA.png]\n",
       {
           {{"-x.png"}, "output name must not start with '-': \"-x.png\""},
           {{"--otra"}, "output name must not start with '-': \"--otra\""},
           {{"a.png", "b.png"}, "unexpected argument \"b.png\""},
       },
       {{"@/no/a.png"}, "@/no/a.png"}},
      {"brumelio-musica",
       PROGRAMA_BRUMELIO_MUSICA,
       "usage: brumelio-musica FOLDER [--wav] [FILE...]\n",
       {
           {{}, "missing FOLDER"},
           {{"-x.png"}, "output folder must not start with '-': \"-x.png\""},
           {{".", "--otra"}, "unknown option \"--otra\""},
           {{".", "tema6.mp3"}, "unknown file \"tema6.mp3\""},
           {{".", "--wav", "--wav"}, "--wav given twice"},
       },
       // Checked before anything is composed.
       {{"@/no", "game_over.mp3"}, "@/no", "cannot write into "}},
  };
  return todas;
}

std::string con_carpeta(std::string s, const fs::path& carpeta) {
  if (s.starts_with('@')) s = carpeta.string() + s.substr(1);
  return s;
}

class Ordenes : public testing::TestWithParam<size_t> {
 protected:
  const Herramienta& h = herramientas()[GetParam()];
  Carpeta aqui;  // where the program runs: it must stay empty
};

TEST_P(Ordenes, AyudaEnLaSalidaEstandar) {
  // Anywhere on the line, even where an output name or a folder goes.
  for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
           {"--help"}, {"-h"}, {".", "--help"}, {"1", "-h", "--ruta"}, {"--help", "-x.png"}}) {
    SCOPED_TRACE(h.nombre + ' ' + como_texto(args));
    const Corrida c = correr(h.programa, args, aqui.ruta());
    EXPECT_EQ(c.estado, 0);
    EXPECT_EQ(c.err, "");
    EXPECT_TRUE(c.out.starts_with(h.uso)) << c.out;
    EXPECT_NE(c.out.find("-h, --help"), std::string::npos) << c.out;
    EXPECT_TRUE(aqui.vacia()) << aqui.contenido();
  }
}

TEST_P(Ordenes, ArgumentoMaloNombradoYUso) {
  for (const Malo& m : h.malos) {
    SCOPED_TRACE(h.nombre + ' ' + como_texto(m.args));
    const Corrida c = correr(h.programa, m.args, aqui.ruta());
    EXPECT_EQ(c.estado, 2);
    EXPECT_EQ(c.out, "");
    // One line naming what is wrong, then the usage.
    EXPECT_TRUE(c.err.starts_with(h.nombre + ": " + m.motivo)) << c.err;
    const size_t fin = c.err.find('\n');
    ASSERT_NE(fin, std::string::npos) << c.err;
    EXPECT_EQ(c.err.substr(fin + 1), h.uso);
    EXPECT_TRUE(aqui.vacia()) << aqui.contenido();
  }
}

TEST_P(Ordenes, NoSePuedeEscribir) {
  if (h.no_escribible.args.empty()) {
    // Its output is standard output: a full device says why it failed.
    const Corrida c = correr(h.programa, {"1", "--inicio", "0"}, aqui.ruta(), "/dev/full");
    EXPECT_EQ(c.estado, 1);
    EXPECT_EQ(c.err, h.nombre + ": cannot write standard output: No space left on device\n");
    return;
  }
  std::vector<std::string> args;
  for (const std::string& a : h.no_escribible.args) args.push_back(con_carpeta(a, aqui.ruta()));
  const Corrida c = correr(h.programa, args, aqui.ruta());
  EXPECT_EQ(c.estado, 1);
  EXPECT_EQ(c.out.find("usage"), std::string::npos);
  EXPECT_EQ(c.err, h.nombre + ": " + h.no_escribible.que + con_carpeta(h.no_escribible.ruta, aqui.ruta()) +
                       ": No such file or directory\n");
  EXPECT_TRUE(aqui.vacia()) << aqui.contenido();
}

INSTANTIATE_TEST_SUITE_P(Herramientas, Ordenes, testing::Range<size_t>(0, herramientas().size()),
                         [](const testing::TestParamInfo<size_t>& i) {
                           std::string n = herramientas()[i.param].nombre.substr(9);  // without "brumelio-"
                           for (char& ch : n)
                             if (ch == '-') ch = '_';
                           return n;
                         });

}  // namespace
