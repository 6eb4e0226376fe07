#pragma once
// A piece: tempo, bars, and tracks of notes for the instruments; written with
// a small grid notation and rendered to a stereo mix. A looping piece is
// rendered around a circle, so its end flows into its start without a seam.

#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "instrumentos.hpp"

namespace musica {

struct Evento {
  double tiempo;   // in beats from the start
  double tiempos;  // held for, in beats
  double midi;
  double vel;
  double bend = 0;  // semitones of glide over the note
};

struct Pista {
  Instrumento instrumento;
  double ganancia = 0.5;
  double pan = 0.0;       // -1 left .. 1 right
  double reverb = 0.2;    // send
  double eco = 0.0;       // send
  double humano = 0.003;  // seconds of random timing
  std::vector<Evento> eventos;
};

struct Pieza {
  std::string archivo;
  double bpm = 120;
  int tiempos_compas = 4;
  int compases = 32;
  bool bucle = true;
  double swing = 0.5;  // where the off-beat eighth falls: 0.5 straight, 2/3 shuffled
  double sala = 0.75;  // reverb size
  double amortiguado = 0.35;
  double reverb_mezcla = 0.9;
  double eco_tiempos = 0.75;
  double eco_realimentacion = 0.35;
  double cola = 0.0;         // seconds of silence rendered after a piece that does not loop
  std::deque<Pista> pistas;  // a deque: a new track leaves the others where they are

  Pista& pista(Instrumento i, double ganancia, double pan, double reverb, double eco = 0.0);
  double segundos_por_tiempo() const { return 60.0 / bpm; }
};

// A chord: its root's pitch class and the semitones of its tones above it.
struct Acorde {
  int raiz = 0;
  std::vector<int> intervalos;
};
Acorde acorde(std::string_view nombre);  // "C", "F#m7", "Bbmaj7", "Gsus4", "Edim7" ...

// Chords per bar: "F | C | Dm | Bb C" (two chords share a bar evenly).
struct Progresion {
  std::vector<std::pair<double, Acorde>> cambios;  // beat, chord
  const Acorde& en(double tiempo) const;
  const Acorde* siguiente(double tiempo) const;
};
Progresion progresion(const Pieza& p, int compas, std::string_view cifrado);

// The notation. Tokens are separated by spaces; each is one grid step of
// `paso` beats. A pitch ("C5", "F#4", "Bb3", chords as "C4+E4+G4") starts a
// note, "." holds the note before, "-" is a rest. A trailing ">" accents a
// note and "<" softens it; a trailing "~N" glides N semitones. "|" marks a bar
// line and is checked against the grid.
void notas(Pieza& p, Pista& pista, int compas, double paso, std::string_view grid, double vel = 0.8,
           int transporte = 0);

// Bass from the chords: "R" the root, "3" "5" "7" those tones of the chord,
// "O" the octave above the root, "L" the fifth below, "^" and "v" the half
// step above or below the next chord's root (a lead-in); roots fall in the
// octave from `grave` up.
void bajo(Pieza& p, Pista& pista, int compas, double paso, std::string_view grid, const Progresion& prog,
          int grave, double vel = 0.8);

// Broken chords: a digit is that tone of the chord counted up from its lowest
// tone at or above `grave`, climbing octaves past the chord's size.
void arpegio(Pieza& p, Pista& pista, int compas, double paso, std::string_view grid, const Progresion& prog,
             int grave, double vel = 0.6);

// Block chords: "x" the whole chord in close position from `grave` up, "/"
// the chord without its root (lighter), "." hold, "-" rest. `rasgueo` beats
// between one note of the chord and the next, upward, strums it.
void acordes(Pieza& p, Pista& pista, int compas, double paso, std::string_view grid, const Progresion& prog,
             int grave, double vel = 0.6, double rasgueo = 0.0);

// Drums: 16th-note steps ("x" hit, "X" accent, "o" soft, "g" ghost, "."
// nothing) of a pattern repeated over `compases` bars from bar `compas`.
void ritmo(Pieza& p, Pista& pista, int compas, int compases, std::string_view patron, double midi = 60,
           double vel = 0.8);

// A one-bar pattern written `veces` times, bar lines between.
std::string repetir(std::string_view compas, int veces);

// The stereo mix, peaks normalised just below full scale.
struct Mezcla {
  std::vector<float> izquierda, derecha;
};
Mezcla renderizar(const Pieza& p);

}  // namespace musica
