// brumelio-musica FOLDER [--wav] [FILE...]
// Composes, renders and encodes the game's music into FOLDER (all ten pieces,
// or the named ones). Deterministic: the same files on every run. --wav also
// writes the mix before encoding, for listening and measuring.

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <exception>
#include <filesystem>
#include <iostream>
#include <mutex>
#include <string>
#include <string_view>
#include <system_error>
#include <thread>
#include <vector>

#include "audio/senal.hpp"
#include "base/herramienta.hpp"
#include "mp3.hpp"
#include "piezas.hpp"

namespace {

using brumelio::ArgumentoMalo;
using brumelio::citar;

constexpr std::string_view USO = "usage: brumelio-musica FOLDER [--wav] [FILE...]\n";

// The help, with the names of the files it can write.
std::string ayuda() {
  std::string s =
      "Composes, renders and encodes the game's music into FOLDER, an existing folder:\n"
      "all ten pieces, or only the FILEs named. The same bytes on every run.\n";
  // Continuation lines are indented to the same column as "  FILE       ", so the names form one
  // column. A name that would push the line past 80 characters starts a new line.
  std::string linea = "  FILE       ";
  for (const musica::Obra& o : musica::piezas()) {
    if (linea.size() + 1 + std::string_view(o.archivo).size() > 80) {
      s += linea + '\n';
      linea = "             ";
    }
    linea += ' ' + std::string(o.archivo);
  }
  s += linea + '\n';
  s += "  --wav       also writes each mix, before encoding, as FILE.wav\n"
       "  -h, --help  this help\n";
  return s;
}

// Writes to ruta + ".tmp" and renames it over ruta. A failed write keeps its error code but names
// the final path. A failed rename removes the temporary before throwing.
void escribir(const std::filesystem::path& ruta, const void* datos, size_t n) {
  // Through a temporary name, so a stopped build never leaves half a file.
  const std::string tmp = ruta.string() + ".tmp";
  try {
    brumelio::escribir_archivo(tmp, datos, n);
  } catch (const std::system_error& e) {
    throw std::system_error(e.code(), "cannot write " + ruta.string());
  }
  std::error_code error;
  std::filesystem::rename(tmp, ruta, error);
  if (error) {
    std::error_code ignorado;
    std::filesystem::remove(tmp, ignorado);
    throw std::system_error(error, "cannot write " + ruta.string());
  }
}

// Builds a 44-byte header for 16-bit stereo PCM, then the interleaved samples, all little-endian
// through u16 and u32. derecha must be at least as long as izquierda.
void escribir_wav(const std::filesystem::path& ruta, const musica::Mezcla& m) {
  std::vector<unsigned char> b;
  auto u32 = [&](uint32_t v) {
    for (int i = 0; i < 4; ++i) b.push_back((v >> (8 * i)) & 0xff);
  };
  auto u16 = [&](uint32_t v) {
    for (int i = 0; i < 2; ++i) b.push_back((v >> (8 * i)) & 0xff);
  };
  // Four bytes per frame, two channels of two bytes each: 44100 frames give 176400 bytes. The RIFF
  // size adds the 36 header bytes that follow the size field.
  const uint32_t datos = static_cast<uint32_t>(m.izquierda.size() * 4);
  b.insert(b.end(), {'R', 'I', 'F', 'F'});
  u32(36 + datos);
  b.insert(b.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
  u32(16);
  u16(1);
  u16(2);
  u32(brumelio::FRECUENCIA_AUDIO);
  // Byte rate and block align both count four bytes per frame.
  u32(brumelio::FRECUENCIA_AUDIO * 4);
  u16(4);
  u16(16);
  b.insert(b.end(), {'d', 'a', 't', 'a'});
  u32(datos);
  for (size_t i = 0; i < m.izquierda.size(); ++i) {
    for (float v : {m.izquierda[i], m.derecha[i]}) {
      // Samples are clamped to -1..1 before scaling, so 1.5 becomes 32767 rather than wrapping.
      u16(static_cast<uint16_t>(brumelio::muestra_16(std::clamp(v, -1.0f, 1.0f) * 32767.0f)));
    }
  }
  escribir(ruta, b.data(), b.size());
}

struct Opciones {
  std::string carpeta;
  bool wav = false;
  std::vector<std::string> elegidas;
};

// The first argument is always the folder. Each later one is --wav, at most once, or a name that
// exactly matches some piece's archivo. A name given twice is accepted and its piece is still
// written once, because main walks the pieces, not the names.
Opciones leer_opciones(const std::vector<std::string>& args) {
  if (args.empty()) throw ArgumentoMalo("missing FOLDER");
  Opciones o;
  o.carpeta = args[0];
  brumelio::exigir_nombre_salida(o.carpeta, "output folder");
  const auto& todas = musica::piezas();
  for (size_t i = 1; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (a == "--wav") {
      if (o.wav) throw ArgumentoMalo("--wav given twice");
      o.wav = true;
    } else if (a.starts_with('-')) {
      throw ArgumentoMalo("unknown option " + citar(a));
    } else if (std::none_of(todas.begin(), todas.end(),
                            [&](const musica::Obra& p) { return a == p.archivo; })) {
      // A misspelt name would otherwise pass silently, writing nothing.
      throw ArgumentoMalo("unknown file " + citar(a));
    } else {
      o.elegidas.push_back(a);
    }
  }
  return o;
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  const std::string texto_ayuda = ayuda();
  const brumelio::Herramienta t{"brumelio-musica", USO, texto_ayuda, std::cout, std::cerr};
  return t.correr(args, [&] {
    const Opciones o = leer_opciones(args);
    // A folder that cannot take the files fails now, not after composing.
    if (::access(o.carpeta.c_str(), W_OK) != 0)
      return t.fallo("cannot write into " + o.carpeta + ": " + brumelio::motivo_sistema(errno));
    std::error_code error;
    // The access check has already rejected a path that cannot be written. Here a writable path
    // that is not a folder is reported with ENOTDIR.
    if (!std::filesystem::is_directory(o.carpeta, error))
      return t.fallo("cannot write into " + o.carpeta + ": " + brumelio::motivo_sistema(ENOTDIR));
    // Runs before any worker thread exists, as preparar_lame must precede encoding on several
    // threads.
    musica::preparar_lame();

    const auto& todas = musica::piezas();
    // siguiente hands out piece indices: each fetch-and-increment gives an index to exactly one
    // thread. A thread stops once its index passes the last piece.
    std::atomic<size_t> siguiente{0};
    std::atomic<bool> fallo{false};
    std::mutex salida;
    auto trabajar = [&] {
      for (size_t i; (i = siguiente++) < todas.size();) {
        const musica::Obra& obra = todas[i];
        // With no names chosen every piece is built; otherwise each piece not named is skipped.
        if (!o.elegidas.empty() &&
            std::find(o.elegidas.begin(), o.elegidas.end(), obra.archivo) == o.elegidas.end())
          continue;
        // A failure in one piece is reported under the mutex so messages do not interleave, and
        // the other pieces still go on. fallo then turns the exit status into failure.
        try {
          const musica::Pieza p = musica::componer(obra);
          const musica::Mezcla m = musica::renderizar(p);
          const auto mp3 = musica::codificar_mp3(m.izquierda, m.derecha, p.bucle);
          const std::filesystem::path carpeta = o.carpeta;
          escribir(carpeta / p.archivo, mp3.data(), mp3.size());
          if (o.wav) escribir_wav(carpeta / (p.archivo + ".wav"), m);
        } catch (const std::exception& e) {
          std::lock_guard<std::mutex> l(salida);
          t.fallo(e.what());
          fallo = true;
        }
      }
    };
    // hardware_concurrency may return 0, so this uses at least one thread and at most eight.
    const unsigned hilos = std::clamp(std::thread::hardware_concurrency(), 1u, 8u);
    std::vector<std::thread> trabajadores;
    for (unsigned k = 0; k < hilos; ++k) trabajadores.emplace_back(trabajar);
    for (auto& h : trabajadores) h.join();
    return fallo ? brumelio::ESTADO_FALLO : brumelio::ESTADO_HECHO;
  });
}
