// How evenly the real game presents its frames, beside a plain loop that
// sleeps to absolute 1/60 s deadlines, both on one virtual X server of
// 1920 x 1080 with a window manager, one after the other in the same run.
// Each program runs with the stamp library preloaded, which notes the
// moment of every present; the game is taken from the title into a game at
// the grade the menu offers and played with the arrow keys.
//
//   brumelio-ritmo [--segundos N] [--pantalla ANCHOxALTO] [--pausas N] [--juego PROGRAMA]...
//
// Prints, for each, the intervals between presents over N seconds (10 by
// default): how many, their mean, standard deviation, 1st and 99th
// percentile, and how many took 20 ms or more; and the delay from the end
// of each frame's event step (its last look at an empty event queue) to the
// present of that frame's picture, the first present after it: median and
// 99th percentile. Each --juego measures
// another build of the game as well (its folder holding its files), in
// the same run, to compare two builds on a busy machine; --pantalla sets the
// virtual screen's size (1920x1080 by default). --pausas N then opens the
// pause menu N times and resumes play from it, and prints for each resume
// the intervals between the presents around it (the last two before the
// key, the first few after) and the shortest in the second after it.
// Figures, not a verdict:
// status 0 once both were measured, 1 when a program could not be driven,
// 2 on a bad argument. The stamps and the game's output stay in
// build/artefactos/ritmo.

#include <X11/keysym.h>
#include <time.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "programa/comun.hpp"
#include "programa/partida.hpp"

namespace programa {
namespace {

const std::string MARCAS = BRUMELIO_MARCAS;
const std::string BUCLE_PLANO = BRUMELIO_BUCLE_PLANO;
constexpr double MS_POR_NS = 1e-6;
constexpr double LARGO_MS = 20.0;  // an interval this long shows as a hitch

// The moment the stamps are taken on.
int64_t ahora_ns() {
  timespec t{};
  clock_gettime(CLOCK_MONOTONIC, &t);
  return int64_t(t.tv_sec) * 1000000000 + t.tv_nsec;
}

struct Figuras {
  size_t n = 0;
  double media = 0, desviacion = 0, p1 = 0, p99 = 0;
  int largos = 0;
  double demora_p50 = NAN, demora_p99 = NAN;  // event step to present
};

// The stamps of `archivo` inside [desde, hasta], in order.
std::vector<int64_t> marcas(const std::string& archivo, int64_t desde, int64_t hasta) {
  std::ifstream f(archivo);
  std::vector<int64_t> t;
  for (int64_t v; f >> v;)
    if (v >= desde && v <= hasta) t.push_back(v);
  return t;
}

// The intervals between the presents stamped in `archivo` inside [desde, hasta].
std::vector<double> intervalos(const std::string& archivo, int64_t desde, int64_t hasta) {
  const std::vector<int64_t> t = marcas(archivo, desde, hasta);
  std::vector<double> ms;
  for (size_t i = 1; i < t.size(); ++i) ms.push_back(double(t[i] - t[i - 1]) * MS_POR_NS);
  return ms;
}

// For each present inside [desde, hasta], the time from the last event step
// that ended before it: the picture of the frame that read those events is
// the first shown after them, whether on that frame's deadline or on the
// next frame's.
std::vector<double> demoras(const std::string& presentes, const std::string& eventos, int64_t desde,
                            int64_t hasta) {
  const std::vector<int64_t> p = marcas(presentes, desde, hasta);
  const std::vector<int64_t> e = marcas(eventos, desde - 1000000000, hasta);
  std::vector<double> ms;
  for (int64_t t : p) {
    const auto fin = std::lower_bound(e.begin(), e.end(), t);
    if (fin != e.begin()) ms.push_back(double(t - *std::prev(fin)) * MS_POR_NS);
  }
  return ms;
}

// Nearest-rank percentile of sorted values.
double percentil(const std::vector<double>& orden, double p) {
  const size_t rango = size_t(std::ceil(p / 100.0 * double(orden.size())));
  return orden[std::clamp<size_t>(rango, 1, orden.size()) - 1];
}

Figuras figuras(std::vector<double> ms, std::vector<double> demora) {
  Figuras r;
  if (!demora.empty()) {
    std::sort(demora.begin(), demora.end());
    r.demora_p50 = percentil(demora, 50);
    r.demora_p99 = percentil(demora, 99);
  }
  r.n = ms.size();
  if (ms.empty()) return r;
  for (double v : ms) r.media += v;
  r.media /= double(ms.size());
  for (double v : ms) r.desviacion += (v - r.media) * (v - r.media);
  r.desviacion = std::sqrt(r.desviacion / double(ms.size()));
  for (double v : ms) r.largos += v >= LARGO_MS;
  std::sort(ms.begin(), ms.end());
  r.p1 = percentil(ms, 1);
  r.p99 = percentil(ms, 99);
  return r;
}

void imprimir(const char* quien, const Figuras& f) {
  std::printf("%-20s %6zu %8.3f %8.3f %8.3f %8.3f %7d %9.3f %9.3f\n", quien, f.n, f.media, f.desviacion, f.p1,
              f.p99, f.largos, f.demora_p50, f.demora_p99);
}

// The stamps of one program's run: its presents, the ends of its event steps.
struct Archivos {
  std::string presentes, eventos;
  Figuras figuras(int64_t desde, int64_t hasta) const {
    return programa::figuras(intervalos(presentes, desde, hasta), demoras(presentes, eventos, desde, hasta));
  }
};

struct Tramo {
  int64_t desde = 0, hasta = 0;
};

// The plain loop: from a second after its window fills the screen, for `segundos`.
Tramo medir_bucle_plano(arnes::ServidorX& x, const std::string& carpeta, const Archivos& a, int segundos) {
  auto env = entorno_x(x);
  env["LD_PRELOAD"] = MARCAS;
  env["BRUMELIO_MARCAS"] = a.presentes;
  env["BRUMELIO_MARCAS_EVENTOS"] = a.eventos;
  arnes::Proceso p({.argv = {BUCLE_PLANO}, .entorno = env, .salida = carpeta + "/bucle_plano"});
  if (!arnes::esperar_hasta([&] { return x.ventana_a_pantalla_completa() || !p.vivo(); }, Ms(20000)) ||
      !p.vivo())
    throw std::runtime_error("the plain loop did not fill the screen: " + p.resumen());
  std::this_thread::sleep_for(Ms(1000));
  Tramo t{ahora_ns(), 0};
  std::this_thread::sleep_for(std::chrono::seconds(segundos));
  t.hasta = ahora_ns();
  x.tecla(XK_Escape);
  if (!p.esperar(Ms(5000))) p.matar();
  return t;
}

// Play resumed from the pause menu `pausas` times: the moment of each
// resume key. The menu is waited for on screen (the rats may be taking a
// life meanwhile, which drops the key that opens it), then left alone for a
// moment, so that reading the screen back does not load the server while
// the presents around the resume are stamped.
std::vector<int64_t> reanudar(Partida& j, int pausas) {
  auto& x = j.x();
  std::vector<int64_t> momentos;
  for (int i = 0; i < pausas; ++i) {
    // A death sequence under way drops the key: press it again.
    bool abierto = false;
    for (int intento = 0; intento < 5 && !abierto; ++intento) {
      x.tecla(XK_Escape);
      abierto = j.esperar(es_pausa, Ms(3000));
    }
    if (!abierto) throw std::runtime_error(j.fallo("the pause menu never showed"));
    std::this_thread::sleep_for(Ms(500));
    momentos.push_back(ahora_ns());
    x.tecla(XK_Return);
    std::this_thread::sleep_for(Ms(1500));
  }
  return momentos;
}

// The intervals between presents around each resume: from the last two
// presents before it, the first few after it, and the shortest of those in
// the second after it.
constexpr int MOSTRADOS_TRAS_REANUDAR = 12;
void imprimir_reanudaciones(const Archivos& a, const std::vector<int64_t>& momentos) {
  for (size_t i = 0; i < momentos.size(); ++i) {
    const int64_t t = momentos[i];
    const std::vector<int64_t> p = marcas(a.presentes, t - 1000000000, t + 1000000000);
    const auto primero = std::lower_bound(p.begin(), p.end(), t);
    const size_t desde = size_t(std::max<ptrdiff_t>(primero - p.begin() - 2, 0));
    double menor = INFINITY, antes_del_menor = NAN, cuando_menor = NAN;
    std::printf("resume %zu:", i + 1);
    int despues = 0;
    for (size_t k = desde + 1; k < p.size(); ++k) {
      const double ms = double(p[k] - p[k - 1]) * MS_POR_NS;
      if (p[k - 1] >= t && ms < menor) {
        menor = ms;
        antes_del_menor = double(p[k - 1] - p[k - 2]) * MS_POR_NS;
        cuando_menor = double(p[k] - t) * MS_POR_NS;
      }
      if (p[k] >= t && ++despues > MOSTRADOS_TRAS_REANUDAR) continue;
      std::printf("%s%.1f", p[k - 1] < t && p[k] >= t ? " | " : " ", ms);
    }
    if (despues > MOSTRADOS_TRAS_REANUDAR) std::printf(" ...");
    std::printf("\n  shortest interval in the second after: %.2f ms (%.0f ms after the key, after one of %.2f ms)\n",
                menor, cuando_menor, antes_del_menor);
  }
}

// The game: from the first picture of play, for `segundos` of moves; then
// `pausas` resumes from the pause menu, whose moments go to `reanudaciones`.
Tramo medir_juego(arnes::ServidorX& x, const std::string& programa, const std::string& carpeta, const Archivos& a,
                  int segundos, int pausas, std::vector<int64_t>& reanudaciones) {
  Partida j(x, carpeta, programa,
            {{"LD_PRELOAD", MARCAS}, {"BRUMELIO_MARCAS", a.presentes}, {"BRUMELIO_MARCAS_EVENTOS", a.eventos}});
  if (!j.esperar_titulo(Ms(30000))) throw std::runtime_error(j.fallo("the title never showed"));
  x.tecla(XK_Return);
  if (!j.esperar([](const Captura& c) { return es_menu(c, 2); }, Ms(10000)))
    throw std::runtime_error(j.fallo("the difficulty menu never showed"));
  x.tecla(XK_Return);
  if (!j.esperar(es_juego, Ms(20000))) throw std::runtime_error(j.fallo("play never showed"));
  // No look at the screen while measuring: reading it back loads the server.
  Tramo t{ahora_ns(), 0};
  const arnes::Tecla teclas[] = {XK_Right, XK_Down, XK_Left, XK_Up};
  for (int i = 0; ahora_ns() - t.desde < int64_t(segundos) * 1000000000; ++i) {
    const arnes::Tecla k = teclas[i % std::size(teclas)];
    x.pulsar(k);
    std::this_thread::sleep_for(Ms(700));
    x.soltar(k);
    std::this_thread::sleep_for(Ms(100));
  }
  t.hasta = t.desde + int64_t(segundos) * 1000000000;
  reanudaciones = reanudar(j, pausas);
  if (!j.salir_con_escape()) j.proceso().matar();
  return t;
}

constexpr const char* USO =
    "usage: brumelio-ritmo [--segundos N] [--pantalla ANCHOxALTO] [--pausas N] [--juego PROGRAMA]...\n";

// "ANCHOxALTO", each from 320 to 7680: true and the two numbers.
bool leer_pantalla(const std::string& a, int& ancho, int& alto) {
  int w = 0, h = 0;
  char x = 0;
  size_t fin = 0;
  if (std::sscanf(a.c_str(), "%d%c%d%zn", &w, &x, &h, &fin) != 3 || x != 'x' || fin != a.size()) return false;
  if (w < 320 || h < 320 || w > 7680 || h > 7680) return false;
  ancho = w;
  alto = h;
  return true;
}

int principal(int argc, char** argv) {
  int segundos = 10, pausas = 0;
  int ancho = 1920, alto = 1080;
  std::vector<std::string> juegos = {JUEGO};
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "-h" || a == "--help") {
      std::cout << USO
                << "Frame intervals of the game and of a plain absolute-deadline loop under\n"
                   "Xvfb at 1920 x 1080 (or --pantalla) with a window manager, over N seconds\n"
                   "each (10), and the delay from each frame's event step to its picture.\n"
                   "--pausas N then resumes play from the pause menu N times and prints the\n"
                   "intervals around each resume. Each --juego PROGRAMA measures another\n"
                   "build of the game too.\n";
      return 0;
    }
    if (a == "--segundos" && i + 1 < argc) {
      try {
        size_t fin = 0;
        segundos = std::stoi(argv[++i], &fin);
        if (fin == std::string(argv[i]).size() && segundos > 0 && segundos <= 3600) continue;
      } catch (const std::exception&) {
      }
      std::cerr << "brumelio-ritmo: bad number of seconds: \"" << argv[i] << "\"\n";
    } else if (a == "--pausas" && i + 1 < argc) {
      try {
        size_t fin = 0;
        pausas = std::stoi(argv[++i], &fin);
        if (fin == std::string(argv[i]).size() && pausas >= 0 && pausas <= 100) continue;
      } catch (const std::exception&) {
      }
      std::cerr << "brumelio-ritmo: bad number of pauses: \"" << argv[i] << "\"\n";
    } else if (a == "--pantalla" && i + 1 < argc) {
      if (leer_pantalla(argv[++i], ancho, alto)) continue;
      std::cerr << "brumelio-ritmo: bad screen size: \"" << argv[i] << "\"\n";
    } else if (a == "--juego" && i + 1 < argc) {
      juegos.push_back(argv[++i]);
      continue;
    } else {
      std::cerr << "brumelio-ritmo: bad argument: \"" << a << "\"\n";
    }
    std::cerr << USO;
    return 2;
  }

  const std::string carpeta = std::string(BRUMELIO_ARTEFACTOS) + "/ritmo";
  std::filesystem::remove_all(carpeta);
  std::filesystem::create_directories(carpeta);
  try {
    arnes::ServidorX x(ancho, alto);
    const Archivos plano{carpeta + "/marcas_bucle_plano.txt", carpeta + "/eventos_bucle_plano.txt"};
    const Tramo tramo_plano = medir_bucle_plano(x, carpeta, plano, segundos);
    std::vector<Figuras> de_juegos;
    std::vector<std::pair<Archivos, std::vector<int64_t>>> reanudaciones;
    for (size_t i = 0; i < juegos.size(); ++i) {
      const std::string sub = carpeta + "/juego" + std::to_string(i + 1);
      std::filesystem::create_directories(sub);
      const Archivos a{sub + "/marcas.txt", sub + "/eventos.txt"};
      std::vector<int64_t> momentos;
      const Tramo t = medir_juego(x, juegos[i], sub, a, segundos, pausas, momentos);
      de_juegos.push_back(a.figuras(t.desde, t.hasta));
      reanudaciones.emplace_back(a, momentos);
    }
    std::printf("frame intervals over %d s, Xvfb %d x %d with a window manager (ms)\n", segundos, ancho, alto);
    std::printf("%-20s %6s %8s %8s %8s %8s %7s %9s %9s\n", "", "count", "mean", "sd", "p1", "p99", ">=20ms",
                "delay p50", "delay p99");
    for (size_t i = 0; i < juegos.size(); ++i) {
      const std::string quien = i == 0 ? std::string("game") : "game " + std::to_string(i + 1);
      imprimir(quien.c_str(), de_juegos[i]);
    }
    imprimir("absolute deadlines", plano.figuras(tramo_plano.desde, tramo_plano.hasta));
    for (size_t i = 1; i < juegos.size(); ++i) std::printf("game %zu: %s\n", i + 1, juegos[i].c_str());
    for (size_t i = 0; i < juegos.size() && pausas > 0; ++i) {
      std::printf("%s, intervals between presents around each resume from the pause menu (ms; | at the key)\n",
                  i == 0 ? "game" : ("game " + std::to_string(i + 1)).c_str());
      imprimir_reanudaciones(reanudaciones[i].first, reanudaciones[i].second);
    }
  } catch (const std::exception& e) {
    std::cerr << "brumelio-ritmo: " << e.what() << "\n";
    return 1;
  }
  return 0;
}

}  // namespace
}  // namespace programa

int main(int argc, char** argv) { return programa::principal(argc, argv); }
