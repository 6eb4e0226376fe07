#include "programa/arnes.hpp"

#include <SDL.h>
#include <SDL_image.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <limits>
#include <new>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <thread>
#include <tuple>

#include "comun/limite.hpp"
#include "programa/reloj_compartido.hpp"

extern char** environ;

namespace arnes {

namespace {

using Reloj = std::chrono::steady_clock;

// A start takes well under a second, but was once seen to take over a
// minute on a machine loaded from every side: a test of a minute would not
// have passed anyway, a longer one has a longer guard.
constexpr double PARTE_ARRANQUE = 0.3;
constexpr double PARTE_ESPERA = 0.2;
// A start slower than this is told on the error output, for whoever wonders
// why a check took long.
constexpr Ms ARRANQUE_LENTO{10000};
// How much of a helper's error output a failure quotes.
constexpr size_t COLA_ERRORES = 2000;

[[noreturn]] void fallar(const std::string& que) {
  throw std::runtime_error(que + (errno ? std::string(": ") + std::strerror(errno) : std::string()));
}

// The full path of a program: as given when it names a folder, else the
// first match along PATH.
std::string buscar_programa(const std::string& nombre) {
  if (nombre.find('/') != std::string::npos) return nombre;
  const char* path = std::getenv("PATH");
  std::stringstream ss(path ? path : "/usr/bin:/bin");
  std::string dir;
  while (std::getline(ss, dir, ':')) {
    const std::string p = dir + "/" + nombre;
    if (access(p.c_str(), X_OK) == 0) return p;
  }
  throw std::runtime_error("program not found on PATH: " + nombre);
}

// The child's environment: ours, less `quitar`, with `poner` set.
std::vector<std::string> entorno_hijo(const std::map<std::string, std::string>& poner,
                                      const std::vector<std::string>& quitar) {
  std::vector<std::string> env;
  for (char** e = environ; *e; ++e) {
    const std::string var(*e);
    const std::string nombre = var.substr(0, var.find('='));
    if (poner.count(nombre) || std::find(quitar.begin(), quitar.end(), nombre) != quitar.end()) continue;
    env.push_back(var);
  }
  for (const auto& [k, v] : poner) env.push_back(k + "=" + v);
  return env;
}

std::vector<char*> punteros(std::vector<std::string>& v) {
  std::vector<char*> p;
  for (auto& s : v) p.push_back(s.data());
  p.push_back(nullptr);
  return p;
}

// Starts `argv` in a process group of its own; it dies with the test.
// Everything the child needs is made before the fork: between fork and exec
// only async-signal-safe calls run.
pid_t lanzar(std::vector<std::string> argv, std::vector<std::string> env, const std::string& dir,
             const std::string& out, const std::string& err, int fd_heredado = -1) {
  const std::string prog = buscar_programa(argv.at(0));
  auto pargv = punteros(argv);
  auto penv = punteros(env);
  const int fd_out = out.empty() ? open("/dev/null", O_WRONLY | O_CLOEXEC)
                                 : open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  const int fd_err = err.empty() ? open("/dev/null", O_WRONLY | O_CLOEXEC)
                                 : open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  const int fd_in = open("/dev/null", O_RDONLY | O_CLOEXEC);
  if (fd_out < 0 || fd_err < 0 || fd_in < 0) fallar("opening the output files of " + argv[0]);
  const pid_t padre = getpid();
  const pid_t pid = fork();
  if (pid < 0) fallar("fork");
  if (pid == 0) {
    setpgid(0, 0);
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    if (getppid() != padre) _exit(127);
    dup2(fd_in, 0);
    dup2(fd_out, 1);
    dup2(fd_err, 2);
    if (fd_heredado >= 0) fcntl(fd_heredado, F_SETFD, 0);
    if (!dir.empty() && chdir(dir.c_str()) != 0) _exit(127);
    execve(prog.c_str(), pargv.data(), penv.data());
    _exit(127);
  }
  setpgid(pid, pid);  // also from here, so the group exists before we signal it
  close(fd_out);
  close(fd_err);
  close(fd_in);
  return pid;
}

// Ends a helper process: a polite signal first, then a hard one.
void detener(pid_t& pid) {
  if (pid <= 0) return;
  kill(-pid, SIGTERM);
  const auto fin = Reloj::now() + Ms(2000);
  int estado;
  while (waitpid(pid, &estado, WNOHANG) == 0) {
    if (Reloj::now() > fin) {
      kill(-pid, SIGKILL);
      waitpid(pid, &estado, 0);
      break;
    }
    std::this_thread::sleep_for(Ms(10));
  }
  pid = -1;
}

int ignorar_errores_x(Display*, XErrorEvent*) { return 0; }

std::string segundos(Ms t) {
  std::ostringstream s;
  s << t.count() / 1000.0 << " s";
  return s.str();
}

// The end of a helper's error output, for a failure's message.
std::string errores(const std::string& ruta) {
  std::string t = leer_archivo(ruta);
  if (t.empty()) return "; nothing on its error output";
  if (t.size() > COLA_ERRORES) t = "..." + t.substr(t.size() - COLA_ERRORES);
  return "; its error output ends:\n" + t;
}

// How a helper ended, when it has: it is left unreaped (so its process group
// cannot go to another program before detener() ends it).
std::optional<std::string> fin_de(pid_t pid) {
  if (pid <= 0) return std::nullopt;
  siginfo_t i{};
  if (waitid(P_PID, id_t(pid), &i, WEXITED | WNOHANG | WNOWAIT) != 0 || i.si_pid != pid) return std::nullopt;
  if (i.si_code == CLD_EXITED) return "exited with status " + std::to_string(i.si_status);
  return "was ended by signal " + std::to_string(i.si_status) + " (" + strsignal(i.si_status) + ")";
}

}  // namespace

Ms limite_arranque() { return brumelio::prueba::guarda(PARTE_ARRANQUE); }
Ms limite_espera() { return brumelio::prueba::guarda(PARTE_ESPERA); }

// ---- Captura ----

Rgb Captura::en(int x, int y) const {
  const uint8_t* p = &rgb_[(size_t(y) * w_ + x) * 3];
  return {p[0], p[1], p[2]};
}

void Captura::poner(int x, int y, Rgb c) {
  uint8_t* p = &rgb_[(size_t(y) * w_ + x) * 3];
  p[0] = uint8_t(c.r);
  p[1] = uint8_t(c.g);
  p[2] = uint8_t(c.b);
}

namespace {
Caja recortar(Caja z, int w, int h) {
  const int x0 = std::max(0, z.x), y0 = std::max(0, z.y);
  const int x1 = std::min(w, z.derecha()), y1 = std::min(h, z.abajo());
  return {x0, y0, x1 - x0, y1 - y0};
}
}  // namespace

int Captura::contar(Caja zona, const std::function<bool(Rgb)>& cumple) const {
  const Caja z = recortar(zona, w_, h_);
  int n = 0;
  for (int y = z.y; y < z.abajo(); ++y)
    for (int x = z.x; x < z.derecha(); ++x) n += cumple(en(x, y)) ? 1 : 0;
  return n;
}

Caja Captura::caja_de(Caja zona, const std::function<bool(Rgb)>& cumple) const {
  const Caja z = recortar(zona, w_, h_);
  int x0 = INT32_MAX, y0 = INT32_MAX, x1 = -1, y1 = -1;
  for (int y = z.y; y < z.abajo(); ++y)
    for (int x = z.x; x < z.derecha(); ++x)
      if (cumple(en(x, y))) {
        x0 = std::min(x0, x);
        y0 = std::min(y0, y);
        x1 = std::max(x1, x);
        y1 = std::max(y1, y);
      }
  if (x1 < 0) return {};
  return {x0, y0, x1 - x0 + 1, y1 - y0 + 1};
}

bool Captura::guardar_png(const std::string& ruta) const {
  if (rgb_.empty()) return false;
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(rgb_.data()), w_, h_, 24, w_ * 3,
                                                      SDL_PIXELFORMAT_RGB24);
  if (!s) return false;
  const bool ok = IMG_SavePNG(s, ruta.c_str()) == 0;
  SDL_FreeSurface(s);
  return ok;
}

// ---- ServidorX ----

namespace {
const char* const XVFB = "Xvfb";
const char* const GESTOR = "openbox";
}  // namespace

ServidorX::ServidorX(int ancho, int alto, bool con_gestor) : ancho_(ancho), alto_(alto) {
  const auto inicio = Reloj::now();
  try {
    arrancar(con_gestor, inicio + limite_arranque());
  } catch (...) {
    parar();
    throw;
  }
  const auto tardo = std::chrono::duration_cast<Ms>(Reloj::now() - inicio);
  if (tardo > ARRANQUE_LENTO)
    std::cerr << "the X server on " << display_ << " took " << segundos(tardo) << " to start\n";
}

void ServidorX::arrancar(bool con_gestor, Plazo fin) {
  // Their error outputs are kept while they run, for a failure to quote.
  std::string plantilla = (std::getenv("TMPDIR") && *std::getenv("TMPDIR") ? std::getenv("TMPDIR") : "/tmp") +
                          std::string("/brumelio-x-XXXXXX");
  if (!mkdtemp(plantilla.data())) fallar("making a folder for the X server's output");
  registros_ = plantilla;
  const std::string guarda = segundos(limite_arranque()) + " (its guard, " +
                             std::to_string(int(PARTE_ARRANQUE * 100)) + " % of the test's limit of " +
                             segundos(brumelio::prueba::limite_prueba()) + ")";

  int tubo[2];
  if (pipe2(tubo, O_CLOEXEC) != 0) fallar("pipe");
  // Xvfb writes the display number it took to this pipe once it accepts
  // connections, so parallel tests never race for a number.
  const std::string tam = std::to_string(ancho_) + "x" + std::to_string(alto_) + "x24";
  try {
    xvfb_ = lanzar(
        {XVFB, "-displayfd", std::to_string(tubo[1]), "-screen", "0", tam, "-nolisten", "tcp", "-noreset"},
        entorno_hijo({}, {}), "", "", registros_ + "/Xvfb.err", tubo[1]);
  } catch (...) {
    close(tubo[0]);
    close(tubo[1]);
    throw;
  }
  close(tubo[1]);
  std::string numero;
  bool abierto = true;
  std::string caida;
  while (numero.find('\n') == std::string::npos) {
    caida = caido("before it took a display");
    if (!caida.empty() || Reloj::now() >= fin) break;
    if (!abierto) {  // closed unwritten: it is on its way out
      std::this_thread::sleep_for(Ms(10));
      continue;
    }
    pollfd p{tubo[0], POLLIN, 0};
    if (poll(&p, 1, 100) > 0) {
      char buf[32];
      const ssize_t n = read(tubo[0], buf, sizeof buf);
      if (n > 0)
        numero.append(buf, size_t(n));
      else
        abierto = false;
    }
  }
  close(tubo[0]);
  if (!caida.empty()) throw std::runtime_error(caida);
  if (numero.find('\n') == std::string::npos)
    throw std::runtime_error(std::string("the X server ") + XVFB + " took no display within " + guarda +
                             errores(registros_ + "/Xvfb.err"));
  display_ = ":" + numero.substr(0, numero.find('\n'));
  dpy_ = XOpenDisplay(display_.c_str());
  if (!dpy_) {
    caida = caido("after it took the display");
    throw std::runtime_error("cannot connect to Xvfb on " + display_ + (caida.empty() ? "" : ": " + caida));
  }
  XSetErrorHandler(ignorar_errores_x);
  int ev, err, mayor, menor;
  if (!XTestQueryExtension(dpy_, &ev, &err, &mayor, &menor)) throw std::runtime_error("Xvfb has no XTEST");

  if (con_gestor) {
    gestor_ = lanzar({GESTOR, "--sm-disable", "--config-file", "/dev/null"},
                     entorno_hijo({{"DISPLAY", display_}}, {}), "", "", registros_ + "/openbox.err");
    if (!gestor_en_marcha(fin)) {
      caida = caido("before it managed the display " + display_);
      if (!caida.empty()) throw std::runtime_error(caida);
      throw std::runtime_error(std::string("the window manager ") + GESTOR + " did not manage the display " +
                               display_ + " within " + guarda + errores(registros_ + "/openbox.err"));
    }
  }
}

std::string ServidorX::caido(const std::string& cuando) {
  // The server first: the manager goes with it.
  const std::tuple<pid_t, std::string, const char*> ayudantes[] = {
      {xvfb_, std::string("the X server ") + XVFB, "/Xvfb.err"},
      {gestor_, std::string("the window manager ") + GESTOR, "/openbox.err"}};
  for (const auto& [pid, quien, archivo] : ayudantes) {
    const auto fin = fin_de(pid);
    if (fin) return quien + " " + *fin + " " + cuando + errores(registros_ + archivo);
  }
  return "";
}

bool ServidorX::gestor_en_marcha(Plazo fin) {
  auto queda = [&] { return std::max(Ms(0), std::chrono::duration_cast<Ms>(fin - Reloj::now())); };
  // The manager announces itself on the root window. Either helper ending
  // ends the wait: the server's connection would fail next.
  const Atom marca = XInternAtom(dpy_, "_NET_SUPPORTING_WM_CHECK", False);
  bool caida = false;
  const bool anunciado = esperar_hasta(
      [&] {
        if (!caido("").empty()) return caida = true;
        Atom tipo;
        int formato;
        unsigned long n, resto;
        unsigned char* datos = nullptr;
        const int r = XGetWindowProperty(dpy_, DefaultRootWindow(dpy_), marca, 0, 1, False, XA_WINDOW, &tipo,
                                         &formato, &n, &resto, &datos);
        const bool hay = r == Success && datos && n == 1;
        if (datos) XFree(datos);
        return hay;
      },
      queda());
  if (!anunciado || caida) return false;

  // It announces itself before it answers: a window mapped while it is
  // still starting may never be mapped (the program that made it would
  // wait for ever). It answers once it has taken a window of ours into a
  // frame of its own and mapped it; the request is made anew every fifth of
  // a second, as one may be dropped.
  const Window sonda = XCreateSimpleWindow(dpy_, DefaultRootWindow(dpy_), 0, 0, 1, 1, 0, 0, 0);
  XSelectInput(dpy_, sonda, StructureNotifyMask);
  auto ultimo = Reloj::now() - Ms(1000);
  bool enmarcada = false, mapeada_ya = false;
  const bool mapeada = esperar_hasta(
      [&] {
        if (!caido("").empty()) return caida = true;
        XEvent e;
        enmarcada = enmarcada || XCheckTypedWindowEvent(dpy_, sonda, ReparentNotify, &e);
        mapeada_ya = mapeada_ya || XCheckTypedWindowEvent(dpy_, sonda, MapNotify, &e);
        if (enmarcada && mapeada_ya) return true;
        if (!mapeada_ya && Reloj::now() - ultimo >= Ms(200)) {
          XMapWindow(dpy_, sonda);
          XSync(dpy_, False);
          ultimo = Reloj::now();
        }
        return false;
      },
      queda(), Ms(10));
  if (caida) return false;
  XDestroyWindow(dpy_, sonda);
  XSync(dpy_, False);
  return mapeada;
}

void ServidorX::parar() {
  // The connection goes first, while its server still answers; closing one
  // whose server is gone would end this process (Xlib's fatal I/O error).
  if (dpy_ && !fin_de(xvfb_)) XCloseDisplay(dpy_);
  dpy_ = nullptr;
  detener(gestor_);
  detener(xvfb_);
  if (!registros_.empty()) {
    std::error_code ec;
    std::filesystem::remove_all(registros_, ec);
    registros_.clear();
  }
}

ServidorX::~ServidorX() { parar(); }

Captura ServidorX::capturar() {
  XImage* img =
      XGetImage(dpy_, DefaultRootWindow(dpy_), 0, 0, unsigned(ancho_), unsigned(alto_), AllPlanes, ZPixmap);
  if (!img) throw std::runtime_error("XGetImage failed");
  Captura c(ancho_, alto_);
  const bool directo = img->bits_per_pixel == 32 && img->byte_order == LSBFirst &&
                       img->red_mask == 0xff0000 && img->green_mask == 0x00ff00 && img->blue_mask == 0x0000ff;
  for (int y = 0; y < alto_; ++y) {
    const auto* fila = reinterpret_cast<const uint8_t*>(img->data + size_t(y) * img->bytes_per_line);
    for (int x = 0; x < ancho_; ++x) {
      if (directo) {
        const uint8_t* p = fila + size_t(x) * 4;
        c.poner(x, y, {p[2], p[1], p[0]});
      } else {
        const unsigned long v = XGetPixel(img, x, y);
        c.poner(x, y, {int((v >> 16) & 0xff), int((v >> 8) & 0xff), int(v & 0xff)});
      }
    }
  }
  XDestroyImage(img);
  return c;
}

// Each input is synchronised: once the call returns, the server has made the
// event and handed it to the program's connection, so a program stopped on
// its clock finds it waiting when it runs again.
void ServidorX::pulsar(Tecla k) {
  const KeyCode kc = XKeysymToKeycode(dpy_, k);
  if (kc == 0) throw std::runtime_error("no key code for keysym " + std::to_string(k));
  XTestFakeKeyEvent(dpy_, kc, True, CurrentTime);
  XSync(dpy_, False);
}

void ServidorX::soltar(Tecla k) {
  const KeyCode kc = XKeysymToKeycode(dpy_, k);
  if (kc == 0) throw std::runtime_error("no key code for keysym " + std::to_string(k));
  XTestFakeKeyEvent(dpy_, kc, False, CurrentTime);
  XSync(dpy_, False);
}

void ServidorX::tecla(Tecla k, Ms pulsada) {
  pulsar(k);
  std::this_thread::sleep_for(pulsada);  // how long the key is held
  soltar(k);
}

void ServidorX::clic(unsigned boton) {
  XTestFakeButtonEvent(dpy_, boton, True, CurrentTime);
  XSync(dpy_, False);
  std::this_thread::sleep_for(Ms(30));  // how long the button is held
  XTestFakeButtonEvent(dpy_, boton, False, CurrentTime);
  XSync(dpy_, False);
}

std::string ServidorX::foco() {
  Window w;
  int como;
  XGetInputFocus(dpy_, &w, &como);
  std::ostringstream s;
  s << "window 0x" << std::hex << w;
  if (w > PointerRoot) {
    XWindowAttributes a;
    if (XGetWindowAttributes(dpy_, w, &a)) s << std::dec << " (" << a.width << " x " << a.height << ")";
  }
  return s.str();
}

bool ServidorX::ventana_a_pantalla_completa() {
  // A manager may wrap the program's window in a frame of its own: look two
  // levels down from the root.
  std::function<bool(Window, int)> buscar = [&](Window w, int nivel) {
    Window raiz, padre, *hijos = nullptr;
    unsigned n = 0;
    if (!XQueryTree(dpy_, w, &raiz, &padre, &hijos, &n)) return false;
    bool hay = false;
    for (unsigned i = 0; i < n && !hay; ++i) {
      XWindowAttributes a;
      if (!XGetWindowAttributes(dpy_, hijos[i], &a) || a.map_state != IsViewable) continue;
      if (a.width == ancho_ && a.height == alto_ && a.c_class == InputOutput)
        hay = true;
      else if (nivel < 2)
        hay = buscar(hijos[i], nivel + 1);
    }
    if (hijos) XFree(hijos);
    return hay;
  };
  return buscar(DefaultRootWindow(dpy_), 1);
}

// ---- Proceso ----

Proceso::Proceso(Opciones o) : op_(std::move(o)) {
  pid_ = lanzar(op_.argv, entorno_hijo(op_.entorno, op_.sin_entorno), op_.directorio,
                op_.salida.empty() ? "" : op_.salida + ".out", op_.salida.empty() ? "" : op_.salida + ".err");
}

Proceso::~Proceso() {
  if (!terminado_) matar();
}

void Proceso::anotar(int estado) {
  terminado_ = true;
  if (WIFEXITED(estado))
    codigo_ = WEXITSTATUS(estado);
  else if (WIFSIGNALED(estado))
    senal_ = WTERMSIG(estado);
  // Anything the program left behind in its group goes too.
  kill(-pid_, SIGKILL);
}

bool Proceso::vivo() {
  if (terminado_) return false;
  int estado;
  if (waitpid(pid_, &estado, WNOHANG) == pid_) anotar(estado);
  return !terminado_;
}

bool Proceso::esperar(Ms limite) {
  return esperar_hasta([&] { return !vivo(); }, limite, Ms(10));
}

void Proceso::matar() {
  if (terminado_) return;
  kill(-pid_, SIGKILL);
  int estado;
  if (waitpid(pid_, &estado, 0) == pid_) anotar(estado);
  terminado_ = true;
}

std::string Proceso::resumen() const {
  std::ostringstream s;
  if (!terminado_)
    s << "still running";
  else if (senal_)
    s << "ended by signal " << senal_ << " (" << strsignal(senal_) << ")";
  else
    s << "exit status " << codigo_;
  std::string err = leer_errores();
  if (err.size() > 2000) err = "..." + err.substr(err.size() - 2000);
  if (!err.empty()) s << "; stderr:\n" << err;
  return s.str();
}

double Proceso::cpu_segundos() const {
  const std::string stat = leer_archivo("/proc/" + std::to_string(pid_) + "/stat");
  const auto fin_nombre = stat.rfind(')');
  if (fin_nombre == std::string::npos) return -1;
  std::istringstream ss(stat.substr(fin_nombre + 2));
  std::string campo;
  // After the name: state is field 3; utime and stime are fields 14 and 15.
  unsigned long long utime = 0, stime = 0;
  for (int i = 3; i <= 15 && ss >> campo; ++i) {
    if (i == 14) utime = std::stoull(campo);
    if (i == 15) stime = std::stoull(campo);
  }
  return double(utime + stime) / double(sysconf(_SC_CLK_TCK));
}

long Proceso::pico_memoria_kb() const {
  std::istringstream ss(leer_archivo("/proc/" + std::to_string(pid_) + "/status"));
  std::string linea;
  while (std::getline(ss, linea))
    if (linea.rfind("VmHWM:", 0) == 0) return std::stol(linea.substr(6));
  return -1;
}

std::string Proceso::leer_salida() const {
  return op_.salida.empty() ? "" : leer_archivo(op_.salida + ".out");
}
std::string Proceso::leer_errores() const {
  return op_.salida.empty() ? "" : leer_archivo(op_.salida + ".err");
}

// ---- RelojDelPrograma ----

RelojDelPrograma::RelojDelPrograma(const std::string& archivo, bool parado) : archivo_(archivo) {
  const int fd = open(archivo.c_str(), O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) fallar("creating the shared clock " + archivo);
  if (ftruncate(fd, sizeof(RelojCompartido)) != 0) {
    close(fd);
    fallar("sizing the shared clock " + archivo);
  }
  void* p = mmap(nullptr, sizeof(RelojCompartido), PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
  close(fd);
  if (p == MAP_FAILED) fallar("mapping the shared clock " + archivo);
  r_ = new (p) RelojCompartido{};
  r_->cambios = 0;
  r_->parado = parado ? 1 : 0;
  r_->desfase = monotono_ns();
  r_->parado_en = 0;
  r_->parar_en = -1;
  r_->bucle_parado_en = -1;
  r_->esperas = 0;
}

RelojDelPrograma::~RelojDelPrograma() {
  // A program still sleeping on it is not left waiting (its group is killed
  // anyway when its Proceso goes).
  const int64_t t = tiempo(*r_);
  cambiar(*r_, [&] {
    r_->parar_en = -1;
    r_->desfase = monotono_ns() - t;
    r_->parado = 0;
  });
  munmap(r_, sizeof(RelojCompartido));
}

std::map<std::string, std::string> RelojDelPrograma::entorno() const {
  return {{"LD_PRELOAD", ARNES_RELOJ_PAUSABLE}, {"ARNES_RELOJ", archivo_}};
}

Ms RelojDelPrograma::ahora() const { return Ms(tiempo(*r_) / 1000000); }

bool RelojDelPrograma::parado() const { return leer(*r_).parado; }

void RelojDelPrograma::parar() {
  // Stopped, or due to stop by itself: nothing to do.
  if (parado() || r_->parar_en >= 0) return;
  // The time is read inside the change: a reader that finished before it
  // read an earlier time, one that overlaps it reads again.
  cambiar(*r_, [&] {
    r_->parado_en = monotono_ns() - r_->desfase;
    r_->parado = 1;
  });
}

void RelojDelPrograma::correr(Ms tramo) {
  const Lectura l = leer(*r_);
  if (!l.parado) throw std::logic_error("the clock runs already");
  cambiar(*r_, [&] {
    r_->parar_en = l.t + std::chrono::duration_cast<std::chrono::nanoseconds>(tramo).count();
    r_->desfase = monotono_ns() - l.t;
    r_->parado = 0;
  });
}

void RelojDelPrograma::soltar() {
  const Lectura l = leer(*r_);
  if (!l.parado) return;
  cambiar(*r_, [&] {
    r_->parar_en = -1;
    r_->desfase = monotono_ns() - l.t;
    r_->parado = 0;
  });
}

bool RelojDelPrograma::esperar_parado(const std::function<bool()>& sigue, Ms limite) {
  bool vivo = true;
  const bool parado_ya = esperar_hasta(
      [&] {
        const Lectura l = leer(*r_);
        if (l.parado && r_->bucle_parado_en == l.t) return true;
        vivo = sigue();
        return !vivo;
      },
      limite, Ms(1));
  return parado_ya && vivo;
}

uint64_t RelojDelPrograma::esperas() const { return r_->esperas; }

// ---- free helpers ----

double cuota_cpu(const Proceso& p, Ms ventana) {
  const double c0 = p.cpu_segundos();
  const auto t0 = Reloj::now();
  std::this_thread::sleep_for(ventana);
  const double c1 = p.cpu_segundos();
  const double s = std::chrono::duration<double>(Reloj::now() - t0).count();
  // No figure is not a small one: it fails every bound.
  if (c0 < 0 || c1 < 0) return std::numeric_limits<double>::quiet_NaN();
  return (c1 - c0) / s;
}

bool esperar_hasta(const std::function<bool()>& cond, Ms limite, Ms paso) {
  const auto fin = Reloj::now() + limite;
  while (true) {
    if (cond()) return true;
    if (Reloj::now() >= fin) return false;
    std::this_thread::sleep_for(paso);
  }
}

std::string leer_archivo(const std::string& ruta) {
  std::ifstream f(ruta, std::ios::binary);
  if (!f) return "";
  std::ostringstream s;
  s << f.rdbuf();
  return s.str();
}

}  // namespace arnes
