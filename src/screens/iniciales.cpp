#include "screens/iniciales.hpp"

#include <array>
#include <string>

#include "base/numeros.hpp"
#include "base/recursos.hpp"
#include "draw/dibujo.hpp"
#include "record/estado.hpp"
#include "record/salida.hpp"
#include "render/render.hpp"
#include "screens/comun.hpp"

namespace brumelio {

namespace {

constexpr const char* FUENTE_INICIALES = ARCHIVO_FIRA_MONO;
constexpr int TAMANO_LETRAS = 50;
constexpr int TAMANO_AVISO = 26;
constexpr int TAMANO_TITULAR = 72;
constexpr double ALTO_TITULAR = 0.08;  // of the display
constexpr int ANCHO_VENTANA = 500;
constexpr int ALTO_VENTANA = 300;
constexpr int SEPARACION_LETRAS = 60;

}  // namespace

void Iniciales::mover_cursor(int paso) { pos = int(mod_suelo(pos + paso, int(letras.size()))); }

void Iniciales::cambiar_letra(int paso) {
  char& c = letras[size_t(pos)];
  c = char(mod_suelo(c - 'A' + paso, 26) + 'A');
}

void aplicar_evento_iniciales(Iniciales& ini, const SDL_Event& e) {
  switch (e.type) {
    case SDL_KEYDOWN:
      if (e.key.repeat) return;  // a held key acts once
      switch (e.key.keysym.sym) {
        case SDLK_LEFT: ini.mover_cursor(-1); break;
        case SDLK_RIGHT: ini.mover_cursor(1); break;
        case SDLK_UP: ini.cambiar_letra(1); break;
        case SDLK_DOWN: ini.cambiar_letra(-1); break;
        case SDLK_RETURN:
        case SDLK_SPACE: ini.esperando = false; break;
        default: break;
      }
      break;
    case SDL_JOYHATMOTION: {
      // The cursor first, so a diagonal steps the letter it lands on.
      const PosicionHat p = leer_hat(e.jhat.value);
      if (p.x != 0) ini.mover_cursor(p.x);
      if (p.y != 0) ini.cambiar_letra(p.y);  // up is a letter forward
      break;
    }
    case SDL_JOYBUTTONDOWN:
      switch (e.jbutton.button) {
        case BOTON_INICIALES_IZQUIERDA: ini.mover_cursor(-1); break;
        case BOTON_INICIALES_DERECHA: ini.mover_cursor(1); break;
        case BOTON_INICIALES_ADELANTE: ini.cambiar_letra(1); break;
        case BOTON_INICIALES_ATRAS: ini.cambiar_letra(-1); break;
        default: ini.esperando = false; break;
      }
      break;
    case SDL_JOYAXISMOTION: {
      // No latch: every report beyond the threshold acts again.
      const int lado = paso_eje(e.jaxis.value);
      if (lado == 0) break;
      if (e.jaxis.axis == 0) ini.mover_cursor(lado);
      if (e.jaxis.axis == 1) ini.cambiar_letra(-lado);  // pushed up is negative: a letter forward
      break;
    }
    default: break;
  }
}

DisposicionIniciales disposicion_iniciales(int sw, int sh, int screen_h) {
  DisposicionIniciales d;
  d.scale = double(sh) / screen_h;
  const auto s = [&](int n) { return a_entero(n * d.scale); };
  d.fuente_letras = s(TAMANO_LETRAS);
  d.fuente_aviso = s(TAMANO_AVISO);
  d.fuente_titular = s(TAMANO_TITULAR);
  d.y_titular = a_entero(sh * ALTO_TITULAR);
  d.ancho = s(ANCHO_VENTANA);
  d.alto = s(ALTO_VENTANA);
  d.ventana = {centrado(sw, d.ancho), centrado(sh, d.alto)};
  d.separacion = s(SEPARACION_LETRAS);
  d.x_base = int(div_suelo(d.ancho, 2)) - d.separacion;
  return d;
}

std::string pedir_iniciales(EstadoJuego& juego, bool es_record) {
  Iniciales ini;
  SDL_Surface* pantalla = pantalla_actual(juego);
  const int sw = pantalla->w, sh = pantalla->h;
  const DisposicionIniciales d = disposicion_iniciales(sw, sh, juego.SCREEN_H);
  TTF_Font* f_letras = fuente(juego, FUENTE_INICIALES, d.fuente_letras);
  TTF_Font* f_aviso = fuente(juego, FUENTE_INICIALES, d.fuente_aviso);
  TTF_Font* f_titular = fuente(juego, FUENTE_INICIALES, d.fuente_titular);
  // What was waiting when the screen opened is not for it.
  tomar_eventos();

  SuperficiePtr titular, aviso, ventana;
  // Each letter in both colours, rendered the first time it shows.
  std::array<std::array<SuperficiePtr, 26>, 2> letras;
  const auto letra = [&](char c, bool actual) -> const SDL_Surface* {
    SuperficiePtr& s = letras[actual ? 1 : 0][size_t(c - 'A')];
    if (!s) s = dib::text(f_letras, std::string(1, c), actual ? COLOR_INICIALES : COLOR_LETRA_INICIALES);
    return s.get();
  };
  try {
    if (es_record) titular = dib::text(f_titular, "NUEVO RÉCORD", COLOR_INICIALES);
    aviso = dib::text(f_aviso, "INTRODUCE TUS INICIALES", COLOR_INICIALES);
    ventana = dib::new_alpha(d.ancho, d.alto);
  } catch (const dib::Error& e) {
    fallo_fatal(juego, e.what());
  }

  Ritmo ritmo(juego);
  while (ini.esperando) {
    pantalla = pantalla_actual(juego);
    dib::fill(pantalla, NEGRO);
    if (titular) {
      dib::blit(titular.get(), pantalla, {double(centrado(sw, titular->w)), double(d.y_titular)});
    }
    try {
      // The window starts each pass fully transparent; its rounded corners stay so.
      dib::fill(ventana.get(), {0, 0, 0, 0});
      pintar_panel(ventana.get(), RADIO_VENTANA_INICIALES, BORDE_VENTANA_INICIALES);
      dib::blit(aviso.get(), ventana.get(), {double(centrado(d.ancho, aviso->w)), double(Y_AVISO_INICIALES)});
      for (int i = 0; i < int(ini.letras.size()); ++i) {
        dib::blit(letra(ini.letras[size_t(i)], i == ini.pos), ventana.get(),
                  {double(d.x_base + i * d.separacion), double(Y_LETRAS_INICIALES)});
      }
    } catch (const dib::Error& e) {
      fallo_fatal(juego, e.what());
    }
    dib::blit(ventana.get(), pantalla, {double(d.ventana.x), double(d.ventana.y)});
    presentar_pantalla(juego);

    // A confirmation only ends the loop: the events after it in the batch
    // still act, and a quit among them still ends the program.
    for (const SDL_Event& e : tomar_eventos()) {
      if (e.type == SDL_QUIT) terminar(juego, 0);
      aplicar_evento_iniciales(ini, e);
    }
    if (ini.esperando) ritmo.esperar();
  }
  return ini.texto();
}

}  // namespace brumelio
