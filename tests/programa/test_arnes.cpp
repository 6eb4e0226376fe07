// The harness tried on a stand-in for the game before it is trusted with
// the game: full screen under the window manager, the screen read back at
// exact pixels, keys reaching the program, CPU time, the program's clock
// in the test's hand, and the time bound.

#include <X11/keysym.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "comun/limite.hpp"
#include "programa/comun.hpp"
#include "programa/reloj_compartido.hpp"

namespace programa {
namespace {

using arnes::limite_espera;
using arnes::Ms;
using arnes::Rgb;

constexpr Rgb FONDO{40, 90, 160}, MARCO{255, 128, 0}, MARCA{255, 255, 0}, MARCA_PULSADA{255, 0, 255};

struct Tamano {
  int w, h;
};

void PrintTo(const Tamano& t, std::ostream* os) { *os << t.w << "x" << t.h; }

class ArnesFigurante : public ::testing::TestWithParam<Tamano> {};

TEST_P(ArnesFigurante, PantallaCompletaColoresTeclasYSalida) {
  const auto [W, H] = GetParam();
  const std::string dir = carpeta_de_prueba();
  arnes::ServidorX x(W, H);
  arnes::Proceso p({.argv = {FIGURANTE}, .entorno = entorno_x(x), .salida = dir + "/figurante"});

  // Full screen: the frame along the display's own edges.
  arnes::Captura c;
  const bool a_pantalla = arnes::esperar_hasta(
      [&] {
        c = x.capturar();
        return c.en(0, 0) == MARCO && c.en(W - 1, H - 1) == MARCO && c.en(W / 2, H / 2) == FONDO;
      },
      limite_espera());
  ASSERT_TRUE(a_pantalla) << p.resumen() << guardar(c, dir, "pantalla");
  EXPECT_TRUE(x.ventana_a_pantalla_completa());
  EXPECT_NE(p.leer_salida().find("pantalla " + std::to_string(W) + "x" + std::to_string(H)),
            std::string::npos)
      << p.leer_salida();
  // Exact pixels at the edges of each drawn shape.
  EXPECT_EQ(c.en(3, 3), MARCO);
  EXPECT_EQ(c.en(4, 4), FONDO);
  EXPECT_EQ(c.en(W - 4, H / 2), MARCO);
  EXPECT_EQ(c.en(W - 5, H / 2), FONDO);
  EXPECT_EQ(c.en(16, 16), MARCA);
  EXPECT_EQ(c.en(79, 79), MARCA);
  EXPECT_EQ(c.en(80, 79), FONDO);
  EXPECT_EQ(c.en(15, 16), FONDO);
  EXPECT_EQ((c.caja_de({0, 0, W, H}, [](Rgb v) { return v == MARCA; })), (arnes::Caja{16, 16, 64, 64}));

  // A key reaches the program and changes what it shows.
  x.tecla(XK_Return);
  EXPECT_TRUE(arnes::esperar_hasta([&] { return x.capturar().en(40, 40) == MARCA_PULSADA; }, limite_espera()))
      << guardar(x.capturar(), dir, "tras_return");
  EXPECT_NE(p.leer_salida().find("tecla Return"), std::string::npos) << p.leer_salida();

  x.tecla(XK_Escape);
  ASSERT_TRUE(p.esperar(limite_espera())) << "Escape did not end the stand-in";
  EXPECT_EQ(p.codigo(), 0) << p.resumen();
}

INSTANTIATE_TEST_SUITE_P(Tamanos, ArnesFigurante, ::testing::Values(Tamano{1920, 1080}, Tamano{1280, 1024}),
                         [](const auto& i) {
                           return std::to_string(i.param.w) + "x" + std::to_string(i.param.h);
                         });

// The CPU time the harness reads is the program's own, every thread of it:
// read just before and just after the program reads its own (on the key C),
// it brackets that figure, for a paced loop and for a busy one with a second
// thread spinning (were one thread missed, the busy one's figure would run
// ahead of the harness's). And a loop paced at 60 frames a second costs
// little of a core: a real-time share, whose limit has a wide margin (the
// stand-in was measured at 7-8.5 % of a core in ten runs with its two CPUs
// kept busy).
TEST(Arnes, TiempoDeCpuDelProgramaYCuotaDeUnBuclePausado) {
  const std::string dir = carpeta_de_prueba();
  arnes::ServidorX x(1280, 1024);
  const double tic = 1.0 / double(sysconf(_SC_CLK_TCK));  // what the kernel counts in
  for (const bool gira : {false, true}) {
    SCOPED_TRACE(gira ? "busy" : "paced");
    std::vector<std::string> argv{FIGURANTE};
    if (gira) argv.push_back("--gira");
    arnes::Proceso p({.argv = argv, .entorno = entorno_x(x), .salida = dir + (gira ? "/gira" : "/pausado")});
    ASSERT_TRUE(arnes::esperar_hasta([&] { return x.capturar().en(640, 512) == FONDO; }, limite_espera()))
        << p.resumen();
    // Some CPU time first, so the figures are more than the start-up's (and
    // the busy one's second thread has had its share).
    const double minimo = gira ? 0.5 : 0.05;
    ASSERT_TRUE(arnes::esperar_hasta([&] { return p.cpu_segundos() >= minimo; }, limite_espera()))
        << p.resumen();
    const double antes = p.cpu_segundos();
    x.tecla(XK_c);
    std::string linea;
    ASSERT_TRUE(arnes::esperar_hasta(
        [&] {
          const std::string out = p.leer_salida();
          const auto i = out.find("cpu ");
          if (i == std::string::npos || out.find('\n', i) == std::string::npos) return false;
          linea = out.substr(i + 4, out.find('\n', i) - i - 4);
          return true;
        },
        limite_espera()))
        << p.leer_salida();
    const double despues = p.cpu_segundos();
    const double propio = std::stod(linea);
    std::cout << "[ cifra    ] stand-in " << (gira ? "busy" : "paced") << ": harness " << antes << " s, own "
              << propio << " s, harness " << despues << " s\n";
    EXPECT_LE(antes, propio);
    // Each of user and system time is counted down to whole ticks.
    EXPECT_LE(propio, despues + 2 * tic);
    if (!gira) {
      const double cuota = arnes::cuota_cpu(p, Ms(2000));
      std::cout << "[ cifra    ] stand-in paced: " << cuota << " of a core\n";
      EXPECT_LT(cuota, 0.25) << "a loop paced at 60 frames a second";
    }
    x.tecla(XK_Escape);
    ASSERT_TRUE(p.esperar(limite_espera()));
    EXPECT_EQ(p.codigo(), 0) << p.resumen();
  }
}

// The program's clock under the test's hand: stopped, the program waits at
// its first sleep with its first frame shown; let run 100 ms, it stops by
// itself at 100 ms of its own time, whatever the machine's speed, having
// paced its frames on that time and taken the key pressed while it stood;
// let go, it runs on and ends on Escape.
TEST(Arnes, ElRelojDelProgramaSeParaYCorreCuandoLoDiceLaPrueba) {
  const std::string dir = carpeta_de_prueba();
  arnes::ServidorX x(1280, 1024);
  arnes::RelojDelPrograma reloj(dir + "/reloj", true);
  auto env = entorno_x(x);
  for (const auto& [k, v] : reloj.entorno()) env[k] = v;
  arnes::Proceso p({.argv = {FIGURANTE}, .entorno = env, .salida = dir + "/figurante"});
  auto vivo = [&] { return p.vivo(); };

  ASSERT_TRUE(reloj.esperar_parado(vivo, limite_espera())) << p.resumen();
  EXPECT_EQ(reloj.ahora(), Ms(0));
  EXPECT_EQ(reloj.esperas(), 1u);
  arnes::Captura c = x.capturar();
  EXPECT_EQ(c.en(640, 512), FONDO) << guardar(c, dir, "primer_fotograma");
  EXPECT_EQ(c.en(40, 40), MARCA);

  x.tecla(XK_Return);
  reloj.correr(Ms(100));
  ASSERT_TRUE(reloj.esperar_parado(vivo, limite_espera())) << p.resumen();
  EXPECT_EQ(reloj.ahora(), Ms(100));
  // A frame is drawn, then a 16-ms sleep: at most seven sleeps begun in
  // 100 ms (the one it stands in now among them), at least one.
  EXPECT_GE(reloj.esperas(), 2u);
  EXPECT_LE(reloj.esperas(), 8u);
  c = x.capturar();
  EXPECT_EQ(c.en(40, 40), MARCA_PULSADA) << guardar(c, dir, "tras_return");

  reloj.soltar();
  x.tecla(XK_Escape);
  ASSERT_TRUE(p.esperar(limite_espera())) << "Escape did not end the stand-in";
  EXPECT_EQ(p.codigo(), 0) << p.resumen();
}

// The program's clock never steps back when the test stops it: readers that
// map the clock as the program does, each reading it over and over at the
// nanosecond, never see a time below one they saw before. Each round, the
// clock runs until every reader has read it running and reads on, then
// stops, and stays stopped until every reader has read it stopped: so a read
// that ran across the stop is followed by one of the frozen time, where the
// step back would show. Between rounds the readers sleep, so that the test
// takes the same few rounds on a busy machine as on an idle one.
TEST(Arnes, ElRelojDelProgramaNuncaVuelveAtrasAlPararlo) {
  constexpr int LECTORES = 2, RONDAS = 300;
  const std::string dir = carpeta_de_prueba();
  arnes::RelojDelPrograma reloj(dir + "/reloj", false);
  const int fd = open((dir + "/reloj").c_str(), O_RDWR | O_CLOEXEC);
  ASSERT_GE(fd, 0);
  void* p = mmap(nullptr, sizeof(arnes::RelojCompartido), PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
  close(fd);
  ASSERT_NE(p, MAP_FAILED);
  auto& compartido = *static_cast<arnes::RelojCompartido*>(p);

  // Rounds whose stop was made, and whose clock was let run again; readers
  // that read the clock running, and stopped, all rounds counted.
  std::atomic<int> parada{0}, reanudada{0}, en_marcha{0}, parado{0};
  std::atomic<uint64_t> lecturas{0}, pasos_atras{0};
  std::atomic<int64_t> mayor_paso_ns{0};
  auto esperar = [](std::atomic<int>& a, int valor) {
    for (int v = a.load(); v < valor; v = a.load()) a.wait(v);
  };
  auto sumar = [](std::atomic<int>& a) {
    a.fetch_add(1);
    a.notify_all();
  };
  std::vector<std::thread> lectores;
  for (int i = 0; i < LECTORES; ++i) {
    lectores.emplace_back([&] {
      int64_t antes = arnes::tiempo(compartido);
      for (int k = 1; k <= RONDAS; ++k) {
        esperar(reanudada, k - 1);
        for (bool primera = true;; primera = false) {
          const bool tras_parar = parada.load() >= k;  // then this read is of the stopped clock
          const int64_t t = arnes::tiempo(compartido);
          ++lecturas;
          if (t < antes) {
            ++pasos_atras;
            int64_t m = mayor_paso_ns;
            while (antes - t > m && !mayor_paso_ns.compare_exchange_weak(m, antes - t)) {
            }
          }
          antes = t;
          if (primera) sumar(en_marcha);
          if (tras_parar) break;
        }
        sumar(parado);
      }
    });
  }
  for (int k = 1; k <= RONDAS; ++k) {
    esperar(en_marcha, k * LECTORES);
    reloj.parar();
    sumar(parada);
    esperar(parado, k * LECTORES);
    reloj.soltar();
    sumar(reanudada);
  }
  for (auto& h : lectores) h.join();
  munmap(p, sizeof(arnes::RelojCompartido));
  std::cout << "[ cifra    ] " << RONDAS << " stops, " << lecturas << " reads, " << pasos_atras
            << " steps back (the largest " << mayor_paso_ns << " ns)\n";
  EXPECT_EQ(pasos_atras, 0u);
}

// A start of the X server that fails or hangs is told within half the
// test's limit by the display tests' wrapper, with status 1, naming the
// program at fault, how it ended and the end of its error output, and
// leaves none of them running. Stand-ins first on PATH play each fault,
// each noting its process id where the test finds it; the real Xvfb stands
// behind the stand-in where the fault is the window manager's.
struct Arranque {
  const char* nombre;
  const char* xvfb;    // the stand-in's script
  const char* gestor;  // the window manager's, or none
  std::vector<std::string> dice;
};

void PrintTo(const Arranque& a, std::ostream* os) { *os << a.nombre; }

class ArranqueDeX : public ::testing::TestWithParam<Arranque> {};

// A program's full path along PATH, "" when there is none.
std::string en_path(const std::string& nombre) {
  const char* path = std::getenv("PATH");
  std::stringstream ss(path ? path : "");
  for (std::string dir; std::getline(ss, dir, ':');)
    if (!dir.empty() && access((dir + "/" + nombre).c_str(), X_OK) == 0) return dir + "/" + nombre;
  return "";
}

// `guion` with @DIR@ and @XVFB@ filled in, as an executable file.
void escribir_guion(const std::string& ruta, std::string guion, const std::string& dir,
                    const std::string& xvfb) {
  for (const auto& [marca, valor] : {std::pair<std::string, std::string>{"@DIR@", dir}, {"@XVFB@", xvfb}})
    for (auto i = guion.find(marca); i != std::string::npos; i = guion.find(marca))
      guion.replace(i, marca.size(), valor);
  std::ofstream(ruta) << "#!/bin/sh\n" << guion;
  std::filesystem::permissions(ruta, std::filesystem::perms::owner_all);
}

TEST_P(ArranqueDeX, UnFalloOUnCuelgueSeNombraAntesDeMedioLimite) {
  const Arranque& caso = GetParam();
  const std::string dir = carpeta_de_prueba();
  const std::string xvfb = en_path("Xvfb");
  ASSERT_FALSE(xvfb.empty()) << "no Xvfb on PATH";
  escribir_guion(dir + "/Xvfb", caso.xvfb, dir, xvfb);
  if (caso.gestor) escribir_guion(dir + "/openbox", caso.gestor, dir, xvfb);

  const Ms medio_limite = brumelio::prueba::guarda(0.5);
  const char* path = std::getenv("PATH");
  const auto inicio = std::chrono::steady_clock::now();
  arnes::Proceso p({.argv = {BRUMELIO_CON_PANTALLA, "640", "480", "/bin/true"},
                    .entorno = {{"PATH", dir + ":" + (path ? path : "/usr/bin:/bin")}},
                    .salida = dir + "/con_pantalla"});
  const bool acabo = p.esperar(medio_limite);
  const double segundos = std::chrono::duration<double>(std::chrono::steady_clock::now() - inicio).count();
  ASSERT_TRUE(acabo) << "the wrapper was still silent after " << segundos << " s; " << p.resumen();
  std::cout << "[ cifra    ] " << caso.nombre << ": the wrapper failed after " << segundos << " s\n";
  EXPECT_EQ(p.codigo(), 1) << p.resumen();
  const std::string dicho = p.leer_errores();
  EXPECT_EQ(dicho.rfind("brumelio-con-pantalla: ", 0), 0u) << dicho;
  for (const std::string& d : caso.dice) EXPECT_NE(dicho.find(d), std::string::npos) << d << "\n" << dicho;

  // Nothing of the start left: every stand-in that ran (the server's always
  // does) is gone, reaped by the wrapper before it ended.
  EXPECT_TRUE(std::filesystem::exists(dir + "/Xvfb.pid")) << "the stand-in for Xvfb did not run";
  for (const char* quien : {"Xvfb", "openbox"}) {
    const std::string texto = arnes::leer_archivo(dir + "/" + quien + ".pid");
    if (texto.empty()) continue;
    const pid_t pid = std::stoi(texto);
    EXPECT_TRUE(kill(pid, 0) != 0 && errno == ESRCH) << quien << " (process " << pid << ") is still there";
  }
}

INSTANTIATE_TEST_SUITE_P(
    Casos, ArranqueDeX,
    ::testing::Values(
        Arranque{"gestor_que_sale",
                 "echo $$ > @DIR@/Xvfb.pid\nexec @XVFB@ \"$@\"\n",
                 "echo $$ > @DIR@/openbox.pid\necho 'openbox stand-in: no configuration' >&2\nexit 1\n",
                 {"the window manager openbox exited with status 1 before it managed the display",
                  "openbox stand-in: no configuration"}},
        Arranque{
            "xvfb_que_sale",
            "echo $$ > @DIR@/Xvfb.pid\necho 'Xvfb stand-in: no screen' >&2\nexit 3\n",
            nullptr,
            {"the X server Xvfb exited with status 3 before it took a display", "Xvfb stand-in: no screen"}},
        Arranque{"xvfb_mudo",
                 "echo $$ > @DIR@/Xvfb.pid\necho 'Xvfb stand-in: listening' >&2\nexec sleep 3600\n",
                 nullptr,
                 {"the X server Xvfb took no display within", "Xvfb stand-in: listening"}}),
    [](const auto& i) { return std::string(i.param.nombre); });

// A program that does not answer is cut at its bound, with its group.
TEST(Arnes, UnProgramaQueNoAcabaSeCortaEnSuLimite) {
  const std::string dir = carpeta_de_prueba();
  arnes::ServidorX x(1280, 1024);
  arnes::Proceso p({.argv = {FIGURANTE, "--sordo"}, .entorno = entorno_x(x), .salida = dir + "/sordo"});
  ASSERT_TRUE(arnes::esperar_hasta([&] { return x.capturar().en(640, 512) == FONDO; }, limite_espera()))
      << p.resumen();
  x.tecla(XK_Escape);
  // It never ends, so it is alive after a wait of any length: the second
  // only bounds how long the test looks.
  EXPECT_FALSE(p.esperar(Ms(1000)));
  EXPECT_TRUE(p.vivo());
  p.matar();
  EXPECT_FALSE(p.vivo());
  EXPECT_EQ(p.senal(), SIGKILL);
}

}  // namespace
}  // namespace programa
