// brumelio-musica CARPETA [--wav] [ARCHIVO...]
// Composes, renders and encodes the game's music into CARPETA (all ten pieces,
// or the named ones). Deterministic: the same files on every run. --wav also
// writes the mix before encoding, for listening and measuring.

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "audio/senal.hpp"
#include "mp3.hpp"
#include "piezas.hpp"

namespace {

void escribir(const std::filesystem::path& ruta, const void* datos, size_t n) {
  // Through a temporary name, so a stopped build never leaves half a file.
  const std::filesystem::path tmp = ruta.string() + ".tmp";
  {
    std::ofstream f(tmp, std::ios::binary | std::ios::trunc);
    f.write(static_cast<const char*>(datos), static_cast<std::streamsize>(n));
    f.close();
    if (!f) {
      std::error_code ignorado;
      std::filesystem::remove(tmp, ignorado);
      throw std::runtime_error("cannot write " + tmp.string());
    }
  }
  std::filesystem::rename(tmp, ruta);
}

void escribir_wav(const std::filesystem::path& ruta, const musica::Mezcla& m) {
  std::vector<unsigned char> b;
  auto u32 = [&](uint32_t v) {
    for (int i = 0; i < 4; ++i) b.push_back((v >> (8 * i)) & 0xff);
  };
  auto u16 = [&](uint32_t v) {
    for (int i = 0; i < 2; ++i) b.push_back((v >> (8 * i)) & 0xff);
  };
  const uint32_t datos = static_cast<uint32_t>(m.izquierda.size() * 4);
  b.insert(b.end(), {'R', 'I', 'F', 'F'});
  u32(36 + datos);
  b.insert(b.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
  u32(16);
  u16(1);
  u16(2);
  u32(brumelio::FRECUENCIA_AUDIO);
  u32(brumelio::FRECUENCIA_AUDIO * 4);
  u16(4);
  u16(16);
  b.insert(b.end(), {'d', 'a', 't', 'a'});
  u32(datos);
  for (size_t i = 0; i < m.izquierda.size(); ++i) {
    for (float v : {m.izquierda[i], m.derecha[i]}) {
      u16(static_cast<uint16_t>(brumelio::muestra_16(std::clamp(v, -1.0f, 1.0f) * 32767.0f)));
    }
  }
  escribir(ruta, b.data(), b.size());
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::cerr << "usage: brumelio-musica FOLDER [--wav] [FILE...]\n";
    return 2;
  }
  const std::filesystem::path carpeta = argv[1];
  bool wav = false;
  std::vector<std::string> elegidas;
  for (int i = 2; i < argc; ++i) {
    if (std::string(argv[i]) == "--wav")
      wav = true;
    else
      elegidas.push_back(argv[i]);
  }
  const auto& todas = musica::piezas();
  // A misspelt name would otherwise pass silently, writing nothing.
  for (const std::string& e : elegidas) {
    if (std::none_of(todas.begin(), todas.end(), [&](musica::Compositor c) { return c().archivo == e; })) {
      std::cerr << "brumelio-musica: unknown file " << e << '\n';
      return 2;
    }
  }
  musica::preparar_lame();

  std::atomic<size_t> siguiente{0};
  std::atomic<bool> fallo{false};
  std::mutex salida;
  auto trabajar = [&] {
    for (size_t i; (i = siguiente++) < todas.size();) {
      try {
        const musica::Pieza p = todas[i]();
        if (!elegidas.empty() && std::find(elegidas.begin(), elegidas.end(), p.archivo) == elegidas.end())
          continue;
        const musica::Mezcla m = musica::renderizar(p);
        const auto mp3 = musica::codificar_mp3(m.izquierda, m.derecha, p.bucle);
        escribir(carpeta / p.archivo, mp3.data(), mp3.size());
        if (wav) escribir_wav(carpeta / (p.archivo + ".wav"), m);
      } catch (const std::exception& e) {
        std::lock_guard<std::mutex> l(salida);
        std::cerr << "brumelio-musica: " << e.what() << '\n';
        fallo = true;
      }
    }
  };
  const unsigned hilos = std::clamp(std::thread::hardware_concurrency(), 1u, 8u);
  std::vector<std::thread> trabajadores;
  for (unsigned k = 0; k < hilos; ++k) trabajadores.emplace_back(trabajar);
  for (auto& t : trabajadores) t.join();
  return fallo ? 1 : 0;
}
