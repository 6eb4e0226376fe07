#include "base/recursos.hpp"

#include <SDL.h>

#include <filesystem>
#include <system_error>

namespace brumelio {

namespace {

// The folder of the running program, absolute and ending in a separator.
std::string carpeta_del_programa() {
  std::error_code ec;
  // The kernel's link to our own executable is the most direct answer.
  std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (!ec && exe.is_absolute()) return exe.parent_path().string() + "/";
  // Otherwise ask the media layer, which works out the same folder.
  if (char* base = SDL_GetBasePath()) {
    std::string carpeta(base);
    SDL_free(base);
    return carpeta;
  }
  return {};  // unknown: the bare name, and opening it will tell
}

}  // namespace

std::string resource_path(const std::string& relativo) { return carpeta_del_programa() + relativo; }

}  // namespace brumelio
