#pragma once
// The instruments: each renders one note, alone and in mono, from its start
// to the end of its release. Amplitudes are about 1 at full velocity.

#include <vector>

#include "dsp.hpp"

namespace musica {

struct NotaSint {
  double hz;             // pitch
  double dur;            // seconds the key is held
  double vel;            // 0..1, brightness as well as loudness
  double bend = 0.0;     // semitones the pitch glides by over the note
  uint64_t semilla = 1;  // for the noise of this one note
};

using Instrumento = void (*)(const NotaSint&, std::vector<float>&);

// Melodic voices.
void marimba(const NotaSint& n, std::vector<float>& out);
void punteo(const NotaSint& n, std::vector<float>& out);   // plucked string
void clave(const NotaSint& n, std::vector<float>& out);    // bright harpsichord
void campana(const NotaSint& n, std::vector<float>& out);  // bell / celesta
void piano_electrico(const NotaSint& n, std::vector<float>& out);
void acero(const NotaSint& n, std::vector<float>& out);  // steel drum
void flauta(const NotaSint& n, std::vector<float>& out);
void sierra_lead(const NotaSint& n, std::vector<float>& out);
void chip_lead(const NotaSint& n, std::vector<float>& out);  // square lead
void metales(const NotaSint& n, std::vector<float>& out);    // brass section stab
void organo(const NotaSint& n, std::vector<float>& out);
void colchon(const NotaSint& n, std::vector<float>& out);  // warm pad
void trompeta_sorda(const NotaSint& n, std::vector<float>& out);
void trombon(const NotaSint& n, std::vector<float>& out);
// Bass voices.
void bajo_sintetico(const NotaSint& n, std::vector<float>& out);
void contrabajo(const NotaSint& n, std::vector<float>& out);  // upright, plucked
void bajo_chip(const NotaSint& n, std::vector<float>& out);   // triangle
// Drums (pitch ignored unless said).
void bombo(const NotaSint& n, std::vector<float>& out);
void caja(const NotaSint& n, std::vector<float>& out);
void escobilla(const NotaSint& n, std::vector<float>& out);  // brushed snare
void charles(const NotaSint& n, std::vector<float>& out);    // closed hi-hat
void charles_abierto(const NotaSint& n, std::vector<float>& out);
void ride(const NotaSint& n, std::vector<float>& out);
void platillo(const NotaSint& n, std::vector<float>& out);  // crash
void palmas(const NotaSint& n, std::vector<float>& out);
void aro(const NotaSint& n, std::vector<float>& out);       // rim click
void maraca(const NotaSint& n, std::vector<float>& out);    // shaker
void tambor(const NotaSint& n, std::vector<float>& out);    // tom, pitched
void bongo(const NotaSint& n, std::vector<float>& out);     // pitched
void cencerro(const NotaSint& n, std::vector<float>& out);  // cowbell
void timbal(const NotaSint& n, std::vector<float>& out);    // timpani, pitched

}  // namespace musica
