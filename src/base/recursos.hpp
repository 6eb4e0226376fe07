#pragma once
// Where the game finds its asset files: flat, in the folder that holds the
// program, whatever the current working directory is.

#include <string>

namespace brumelio {

// The absolute path of the program's folder joined with `relativo` by one
// separator. Never fails and does not look at the file: opening it tells.
std::string resource_path(const std::string& relativo);

// The three font files, under the names the build copies them by.
inline constexpr const char* ARCHIVO_NUNITO_BLACK = "Nunito-Black.ttf";
inline constexpr const char* ARCHIVO_FIRA_MONO = "FiraMono-regular.ttf";
inline constexpr const char* ARCHIVO_SHARE_TECH_MONO = "ShareTechMono-regular.ttf";

}  // namespace brumelio
