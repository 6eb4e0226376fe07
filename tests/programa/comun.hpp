#pragma once
// What the whole-program tests share: where the program and the stand-in
// are, a folder for each test's files, and keeping a picture of the screen
// when a check fails.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "programa/arnes.hpp"

namespace programa {

inline const std::string DIR_JUEGO = BRUMELIO_JUEGO_DIR;
inline const std::string JUEGO = DIR_JUEGO + "/brumelio";
inline const std::string FIGURANTE = BRUMELIO_FIGURANTE;

// A fresh folder for the running test's output files and pictures, named
// after it, under the build's artefacts folder.
inline std::string carpeta_de_prueba() {
  const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
  std::string nombre = std::string(info->test_suite_name()) + "." + info->name();
  for (char& c : nombre)
    if (c == '/') c = '_';
  const std::filesystem::path p = std::filesystem::path(BRUMELIO_ARTEFACTOS) / nombre;
  std::filesystem::remove_all(p);
  std::filesystem::create_directories(p);
  return p.string();
}

// Keeps `c` as `nombre`.png in the test's folder and says where, for the
// failure message.
inline std::string guardar(const arnes::Captura& c, const std::string& carpeta, const std::string& nombre) {
  const std::string ruta = carpeta + "/" + nombre + ".png";
  return c.guardar_png(ruta) ? " (screen kept in " + ruta + ")" : " (screen could not be kept)";
}

// The environment every run of a program under the harness gets: the X
// display of `x`, SDL on X11 and a silent audio device.
inline std::map<std::string, std::string> entorno_x(const arnes::ServidorX& x) {
  return {{"DISPLAY", x.display()}, {"SDL_VIDEODRIVER", "x11"}, {"SDL_AUDIODRIVER", "dummy"}};
}

}  // namespace programa
