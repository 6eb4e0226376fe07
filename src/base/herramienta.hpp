#pragma once
// What every command-line tool of the project does alike, so that all of
// them answer the same way:
//   - "-h" or "--help" anywhere prints the usage and help on standard
//     output, status 0, and does nothing else;
//   - a bad argument is named on standard error, then the usage, status 2;
//   - an output name may not start with '-': a mistyped option would
//     otherwise become a file;
//   - a file that cannot be written is reported with the system's reason;
//   - every message on standard error starts with the program's name.
// Messages are in English, like the system's reasons they carry.
//
// Header only, and free of SDL and of the game, so that the build-time
// generators use it without the game library.

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstddef>
#include <ostream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

namespace brumelio {

constexpr int ESTADO_HECHO = 0;  // done
constexpr int ESTADO_FALLO = 1;  // could not be done: a file not written, ...
constexpr int ESTADO_USO = 2;    // a bad command line

// A command-line argument that is missing, unknown or malformed; what()
// names it.
class ArgumentoMalo : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// An argument as a message shows it: quoted, so an empty one still shows.
inline std::string citar(std::string_view arg) { return '"' + std::string(arg) + '"'; }

inline bool pide_ayuda(const std::vector<std::string>& args) {
  for (const std::string& a : args)
    if (a == "-h" || a == "--help") return true;
  return false;
}

// Refuses an empty output name and one that starts with '-'. `que` says
// what the name is for ("output name", "output folder").
inline void exigir_nombre_salida(std::string_view nombre, std::string_view que = "output name") {
  if (nombre.empty()) throw ArgumentoMalo("empty " + std::string(que));
  if (nombre.front() == '-')
    throw ArgumentoMalo(std::string(que) + " must not start with '-': " + citar(nombre));
}

// The system's reason for the error number `e`, as strerror words it.
inline std::string motivo_sistema(int e) { return std::generic_category().message(e); }

// Writes `n` bytes to the file `ruta`, replacing what it held. On failure
// throws std::system_error whose what() reads "cannot write RUTA: reason",
// and removes a regular file it left half written.
inline void escribir_archivo(const std::string& ruta, const void* datos, size_t n) {
  const int fd = ::open(ruta.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  if (fd < 0) throw std::system_error(errno, std::generic_category(), "cannot write " + ruta);
  const char* p = static_cast<const char*>(datos);
  int error = 0;
  for (size_t hecho = 0; hecho < n;) {
    const ssize_t escrito = ::write(fd, p + hecho, n - hecho);
    if (escrito < 0 && errno == EINTR) continue;
    if (escrito < 0) {
      error = errno;
      break;
    }
    hecho += static_cast<size_t>(escrito);
  }
  // A full disk may only show when the file is closed.
  if (::close(fd) != 0 && error == 0) error = errno;
  if (error != 0) {
    struct stat st;
    if (::stat(ruta.c_str(), &st) == 0 && S_ISREG(st.st_mode)) ::unlink(ruta.c_str());
    throw std::system_error(error, std::generic_category(), "cannot write " + ruta);
  }
}

// One tool's name, usage and help, and the streams it answers on.
struct Herramienta {
  std::string_view nombre;  // the program's name, "brumelio-mapa"
  std::string_view uso;     // "usage: ..." lines, each ending in '\n'
  std::string_view ayuda;   // what --help prints below the usage
  std::ostream& out;
  std::ostream& err;

  // Runs the tool: the help when asked for, else `cuerpo()`, whose
  // ArgumentoMalo becomes the message and the usage on `err`. Returns the
  // exit status.
  template <typename F>
  int correr(const std::vector<std::string>& args, F&& cuerpo) const {
    if (pide_ayuda(args))
      return imprimir(std::string(uso) + std::string(ayuda)) ? ESTADO_HECHO : ESTADO_FALLO;
    try {
      return cuerpo();
    } catch (const ArgumentoMalo& e) {
      return mal(e.what());
    }
  }

  // Writes `texto` to `out` and flushes it; false, after saying why on
  // `err`, when standard output cannot take it.
  bool imprimir(std::string_view texto) const {
    errno = 0;
    out << texto << std::flush;
    if (out) return true;
    const int e = errno;
    fallo(e != 0 ? "cannot write standard output: " + motivo_sistema(e) : "cannot write standard output");
    return false;
  }

  // A bad command line: what is wrong, then the usage. Status 2.
  int mal(std::string_view motivo) const {
    err << nombre << ": " << motivo << '\n' << uso << std::flush;
    return ESTADO_USO;
  }

  // A failure: what went wrong. Status 1.
  int fallo(std::string_view motivo) const {
    err << nombre << ": " << motivo << '\n' << std::flush;
    return ESTADO_FALLO;
  }
};

}  // namespace brumelio
