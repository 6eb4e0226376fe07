#include "look/herramienta_nivel_png.hpp"

#include <SDL_image.h>

#include <cstdint>
#include <exception>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string_view>

#include "core/estado.hpp"
#include "level/generador.hpp"
#include "level/mapa.hpp"
#include "level/nivel.hpp"
#include "level/opciones_nivel.hpp"
#include "look/barrido_bonus.hpp"
#include "look/regenerar_nivel.hpp"

namespace brumelio {

namespace {

constexpr std::string_view USO =
    "uso: brumelio-nivel-png NIVEL SALIDA.png [--clave HEX32 | --inicio N] [--bonus T]";

struct Opciones {
  int nivel = 0;
  std::string salida;
  SemillaMapa semilla;
  std::optional<uint32_t> bonus;
};

std::optional<Opciones> leer_opciones(const std::vector<std::string>& args) {
  if (args.size() < 2) return std::nullopt;
  Opciones o;
  const auto nivel = leer_nivel(args[0]);
  if (!nivel) return std::nullopt;
  o.nivel = *nivel;
  o.salida = args[1];
  if (o.salida.empty() || o.salida.starts_with("--")) return std::nullopt;

  for (size_t i = 2; i < args.size(); ++i) {
    const std::string_view a = args[i];
    const bool hay_valor = i + 1 < args.size();
    const auto semilla = o.semilla.leer(args, i);
    if (semilla == SemillaMapa::Leido::mal) return std::nullopt;
    if (semilla == SemillaMapa::Leido::leida) continue;
    if (a == "--bonus" && hay_valor && !o.bonus) {
      o.bonus = leer_entero<uint32_t>(args[++i]);
      if (!o.bonus) return std::nullopt;
    } else {
      return std::nullopt;
    }
  }
  return o;
}

}  // namespace

int herramienta_nivel_png(EstadoJuego& juego, const std::vector<std::string>& args, std::ostream& out,
                          std::ostream& err) {
  const auto o = leer_opciones(args);
  if (!o) {
    err << USO << '\n';
    return 2;
  }
  try {
    const uint32_t inicio = o->semilla.inicio_para(SEMILLA_USUARIO, o->nivel);
    out << "inicio " << inicio << '\n' << std::flush;

    // As the game builds a level: the map part, then its look.
    juego.nivel = o->nivel;
    juego.ES_BONUS = o->nivel % 11 == 0;
    poner_mapa_nivel(juego, construir_mapa_nivel(o->nivel, inicio));
    pintar_nivel(juego, o->nivel);

    if (o->bonus && juego.ES_BONUS) {
      auto reloj = std::make_unique<RelojFalso>();
      reloj->ahora = *o->bonus;
      juego.reloj = std::move(reloj);
      dibujar_barrido_bonus(juego, juego.surface_mapa.get(), 0, 0);
    }
  } catch (const std::exception& e) {
    err << "brumelio-nivel-png: " << e.what() << '\n';
    return 1;
  }

  if ((IMG_Init(IMG_INIT_PNG) & IMG_INIT_PNG) == 0 ||
      IMG_SavePNG(juego.surface_mapa.get(), o->salida.c_str()) != 0) {
    err << "brumelio-nivel-png: no se pudo escribir " << o->salida << ": " << IMG_GetError() << '\n';
    return 1;
  }
  return 0;
}

}  // namespace brumelio
