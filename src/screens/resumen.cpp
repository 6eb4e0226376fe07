#include "screens/resumen.hpp"

#include <array>
#include <string>
#include <utility>

#include "base/numeros.hpp"
#include "base/recursos.hpp"
#include "draw/dibujo.hpp"
#include "record/estado.hpp"
#include "record/salida.hpp"
#include "render/render.hpp"
#include "screens/comun.hpp"

namespace brumelio {

namespace {

constexpr const char* FUENTE_TEXTO = ARCHIVO_FIRA_MONO;
constexpr const char* FUENTE_DIGITOS = ARCHIVO_SHARE_TECH_MONO;
constexpr int TAMANO_TITULO = 42;
constexpr int TAMANO_ETIQUETA = 24;
constexpr int TAMANO_VALOR = 28;
constexpr int TAMANO_AVISO = 20;
constexpr double ANCHO_PANEL = 0.7;  // of the display
constexpr double ALTO_PANEL = 0.45;
constexpr double ALTO_TOPE_PANEL = 0.22;
constexpr int TITULO_SOBRE_PANEL = 60;
constexpr int MARGEN_FILAS = 40;  // rows inside the panel, across and from its top
constexpr int PASO_FILA = 45;     // from a row's top to its rule
constexpr int PASO_REGLA = 20;    // from a rule to the next row's top
constexpr int AVISO_BAJO_PANEL = 30;

}  // namespace

DisposicionResumen disposicion_resumen(int W, int H) {
  DisposicionResumen d;
  d.scale = double(H) / ALTO_BASE_RESUMEN;
  const auto s = [&](int n) { return a_entero(n * d.scale); };
  d.fuente_titulo = d.fuente_digitos = s(TAMANO_TITULO);
  d.fuente_etiqueta = s(TAMANO_ETIQUETA);
  d.fuente_valor = s(TAMANO_VALOR);
  d.fuente_aviso = s(TAMANO_AVISO);
  const int pw = a_entero(W * ANCHO_PANEL), ph = a_entero(H * ALTO_PANEL);
  const int px = int(div_suelo(W - pw, 2)), py = a_entero(H * ALTO_TOPE_PANEL);
  d.panel = {px, py, pw, ph};
  d.titulo_y = py - s(TITULO_SOBRE_PANEL);
  d.label_x = px + s(MARGEN_FILAS);
  d.num_x = px + pw - s(MARGEN_FILAS);
  int y = py + s(MARGEN_FILAS);
  for (size_t i = 0; i < d.filas.size(); ++i) {
    d.filas[i] = y;
    y += s(PASO_FILA);
    d.reglas[i] = y;
    y += s(PASO_REGLA);
  }
  d.aviso_y = py + ph + s(AVISO_BAJO_PANEL);
  return d;
}

std::string nivel_con_ceros(int nivel) {
  std::string n = std::to_string(nivel);
  if (n.size() < size_t(DIGITOS_NIVEL_RESUMEN)) n.insert(0, DIGITOS_NIVEL_RESUMEN - n.size(), '0');
  return n;
}

void pantalla_resumen(EstadoJuego& juego, int nivel, int score, int vidas) {
  SDL_Surface* pantalla = pantalla_actual(juego);
  const int W = pantalla->w, H = pantalla->h;
  const DisposicionResumen d = disposicion_resumen(W, H);
  TTF_Font* f_titulo = fuente(juego, FUENTE_TEXTO, d.fuente_titulo);
  TTF_Font* f_digitos = fuente(juego, FUENTE_DIGITOS, d.fuente_digitos);
  TTF_Font* f_etiqueta = fuente(juego, FUENTE_TEXTO, d.fuente_etiqueta);
  TTF_Font* f_valor = fuente(juego, FUENTE_DIGITOS, d.fuente_valor);
  TTF_Font* f_aviso = fuente(juego, FUENTE_TEXTO, d.fuente_aviso);

  // Every text is rendered once: nothing on the screen changes but the fade.
  struct Texto {
    SuperficiePtr s;
    dib::Pt en;
  };
  std::array<Texto, 3> titulo;
  std::array<Texto, 4> filas;  // label, value, label, value
  Texto aviso;
  try {
    titulo[0].s = dib::text(f_titulo, "NIVEL ", COLOR_TITULO_RESUMEN);
    titulo[1].s = dib::text(f_digitos, nivel_con_ceros(nivel), COLOR_TITULO_RESUMEN);
    titulo[2].s = dib::text(f_titulo, " COMPLETADO", COLOR_TITULO_RESUMEN);
    const std::array<std::pair<const char*, std::string>, 2> datos{
        {{"PUNTOS", std::to_string(score)}, {"VIDAS", std::to_string(vidas)}}};
    for (size_t i = 0; i < datos.size(); ++i) {
      filas[2 * i].s = dib::text(f_etiqueta, datos[i].first, COLOR_ETIQUETA_RESUMEN);
      filas[2 * i + 1].s = dib::text(f_valor, datos[i].second, COLOR_VALOR_RESUMEN);
    }
    aviso.s = dib::text(f_aviso, "PULSA PARA CONTINUAR", COLOR_AVISO_RESUMEN);
  } catch (const dib::Error& e) {
    fallo_fatal(juego, e.what());
  }
  // The title is centred as a whole; its pieces share their top edge.
  int64_t ancho_titulo = 0;
  for (const Texto& t : titulo) ancho_titulo += t.s->w;
  double x = double(centrado(W, ancho_titulo));
  for (Texto& t : titulo) {
    t.en = {x, double(d.titulo_y)};
    x += t.s->w;
  }
  for (size_t i = 0; i < d.filas.size(); ++i) {
    filas[2 * i].en = {double(d.label_x), double(d.filas[i])};
    filas[2 * i + 1].en = {double(d.num_x - filas[2 * i + 1].s->w), double(d.filas[i])};
  }
  aviso.en = {double(centrado(W, aviso.s->w)), double(d.aviso_y)};

  CapaTranslucida panel, negro;
  int fundido = 0;
  Ritmo ritmo(juego);
  for (;;) {
    pantalla = pantalla_actual(juego);
    dib::fill(pantalla, NEGRO);
    panel.mezclar(pantalla, COLOR_PANEL_RESUMEN, d.panel);
    for (const Texto& t : titulo) dib::blit(t.s.get(), pantalla, t.en);
    for (size_t i = 0; i < d.filas.size(); ++i) {
      dib::blit(filas[2 * i].s.get(), pantalla, filas[2 * i].en);
      dib::blit(filas[2 * i + 1].s.get(), pantalla, filas[2 * i + 1].en);
      dib::line(pantalla, COLOR_REGLA_RESUMEN, {double(d.label_x), double(d.reglas[i])},
                {double(d.num_x), double(d.reglas[i])}, GROSOR_REGLA_RESUMEN);
    }
    dib::blit(aviso.s.get(), pantalla, aviso.en);
    // The fade counts passes: black at alpha 255, 247, ..., 7, then none.
    if (fundido < 255) {
      negro.mezclar(pantalla, {0, 0, 0, uint8_t(255 - fundido)}, {0, 0, W, H});
      fundido += PASO_FUNDIDO_RESUMEN;
    }
    presentar_pantalla(juego);

    // The queue is not emptied at opening: a press still waiting from play
    // ends the screen after its first, black, picture.
    bool mostrando = true;
    for (const SDL_Event& e : tomar_eventos()) {
      // A quit ends the program even after a press in the same batch.
      if (e.type == SDL_QUIT) terminar(juego, 0);
      if (e.type == SDL_KEYDOWN || e.type == SDL_JOYBUTTONDOWN) mostrando = false;
    }
    if (!mostrando) return;
    ritmo.esperar();
  }
}

}  // namespace brumelio
