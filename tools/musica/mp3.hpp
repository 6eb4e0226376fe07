#pragma once
// MP3 encoding with LAME, 44100 Hz stereo, with an info tag that tells
// decoders exactly how much encoder delay and padding to trim.

#include <vector>

namespace musica {

// Encodes a stereo signal (samples within -1..1). For a loop the encoder also
// hears the loop's end before its start and its start after its end, and the
// tag trims that context away: the decoded loop then joins without a seam.
std::vector<unsigned char> codificar_mp3(const std::vector<float>& izquierda,
                                         const std::vector<float>& derecha, bool bucle);

// Call once before encoding on several threads: LAME fills shared tables.
void preparar_lame();

}  // namespace musica
