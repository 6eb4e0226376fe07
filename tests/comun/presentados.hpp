#pragma once
// What the display showed, as the player saw it, under SDL's dummy video
// driver.

#include <SDL.h>
#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "base/sdl_ptr.hpp"

namespace brumelio::prueba {

// The frames presented while it lives, read back as the player saw them:
// the dummy video driver saves each present as a numbered picture in the
// working folder, so the folder is a fresh one of its own meanwhile.
class FotogramasPresentados {
 public:
  FotogramasPresentados() {
    std::string plantilla = (std::filesystem::temp_directory_path() / "brumelio-presentados-XXXXXX").string();
    if (!mkdtemp(plantilla.data())) throw std::runtime_error("mkdtemp failed");
    carpeta_ = plantilla;
    antes_ = std::filesystem::current_path();
    std::filesystem::current_path(carpeta_);
    setenv(GUARDAR, "1", 1);
  }
  ~FotogramasPresentados() {
    unsetenv(GUARDAR);
    std::filesystem::current_path(antes_);
    std::error_code ec;
    std::filesystem::remove_all(carpeta_, ec);
  }
  FotogramasPresentados(const FotogramasPresentados&) = delete;
  FotogramasPresentados& operator=(const FotogramasPresentados&) = delete;

  // How many were presented so far, without reading them.
  size_t cuantos() const {
    size_t n = 0;
    for ([[maybe_unused]] const auto& f : std::filesystem::directory_iterator(carpeta_)) ++n;
    return n;
  }

  // Oldest first: the driver numbers them with leading zeros.
  std::vector<SuperficiePtr> leer() const {
    std::vector<std::filesystem::path> nombres;
    for (const auto& f : std::filesystem::directory_iterator(carpeta_)) nombres.push_back(f.path());
    std::sort(nombres.begin(), nombres.end());
    std::vector<SuperficiePtr> fotos;
    for (const auto& n : nombres) {
      SuperficiePtr bmp(SDL_LoadBMP(n.c_str()));
      if (bmp) bmp.reset(SDL_ConvertSurfaceFormat(bmp.get(), SDL_PIXELFORMAT_ARGB8888, 0));
      if (!bmp) throw std::runtime_error(n.string() + ": " + SDL_GetError());
      fotos.push_back(std::move(bmp));
    }
    return fotos;
  }

 private:
  static constexpr const char* GUARDAR = "SDL_VIDEO_DUMMY_SAVE_FRAMES";
  std::filesystem::path carpeta_, antes_;
};

}  // namespace brumelio::prueba
