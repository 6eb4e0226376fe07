/*
 * Encodes a stereo float mix to constant-bitrate MP3 with LAME and rewrites the first frame's info
 * tag. Each call gets its own encoder from nuevo_codificador, which holds a mutex while setting it
 * up; preparar_lame does that once before threads start. For a loop, codificar_mp3 surrounds the
 * signal with its own end before and its own start after. ampliar_recorte then adds those lengths
 * to the tag's delay and padding, so decoders cut the context away again.
 */
#include "mp3.hpp"

#include <lame/lame.h>

#include <cstring>
#include <mutex>
#include <stdexcept>
#include <string>

#include "audio/senal.hpp"

namespace musica {

namespace {

constexpr int KBPS = 160;
// Context around a loop: enough for the filter bank and the overlapping
// transform windows on either side of the seam.
constexpr int ANTES = 2048;
constexpr int DESPUES = 1728;

std::mutex lame_m;  // only setting an encoder up touches LAME's shared tables

// Joint stereo at a constant 160 kbps, with the info tag on and no automatic ID3 tag. If the
// parameters are rejected, the encoder is closed before throwing.
lame_t nuevo_codificador() {
  std::lock_guard<std::mutex> l(lame_m);
  lame_t gf = lame_init();
  if (!gf) throw std::runtime_error("lame_init failed");
  lame_set_in_samplerate(gf, brumelio::FRECUENCIA_AUDIO);
  lame_set_out_samplerate(gf, brumelio::FRECUENCIA_AUDIO);
  lame_set_num_channels(gf, 2);
  lame_set_mode(gf, JOINT_STEREO);
  lame_set_VBR(gf, vbr_off);
  lame_set_brate(gf, KBPS);
  lame_set_quality(gf, 5);
  lame_set_bWriteVbrTag(gf, 1);  // the info tag with delay and padding
  lame_set_write_id3tag_automatic(gf, 0);
  if (lame_init_params(gf) < 0) {
    lame_close(gf);
    throw std::runtime_error("lame_init_params failed");
  }
  return gf;
}

// The CRC-16 the info tag carries over its own first bytes.
uint16_t crc16(const unsigned char* p, size_t n) {
  uint16_t crc = 0;
  for (size_t i = 0; i < n; ++i) {
    crc ^= p[i];
    for (int b = 0; b < 8; ++b) crc = (crc & 1) ? (crc >> 1) ^ 0xA001 : crc >> 1;
  }
  return crc;
}

// Adds `antes` and `despues` samples to the delay and padding the tag trims.
void ampliar_recorte(unsigned char* tag, size_t n, int antes, int despues) {
  // Searches for the "Info" or "Xing" marker, then skips each optional field that its flag word
  // announces. That reaches the extension block, whose CRC sits 34 bytes in.
  size_t info = std::string::npos;
  for (size_t i = 0; i + 4 <= n; ++i) {
    if (!std::memcmp(tag + i, "Info", 4) || !std::memcmp(tag + i, "Xing", 4)) {
      info = i;
      break;
    }
  }
  if (info == std::string::npos) throw std::runtime_error("no info tag in the first frame");
  const unsigned banderas =
      (tag[info + 4] << 24) | (tag[info + 5] << 16) | (tag[info + 6] << 8) | tag[info + 7];
  size_t lame = info + 8;
  if (banderas & 1) lame += 4;    // frames
  if (banderas & 2) lame += 4;    // bytes
  if (banderas & 4) lame += 100;  // seek table
  if (banderas & 8) lame += 4;    // quality
  // The block must run 36 bytes past its start, since the CRC's two bytes end there.
  if (lame + 36 > n) throw std::runtime_error("info tag too short");
  const size_t fin_crc = lame + 34;
  const uint16_t escrito = static_cast<uint16_t>((tag[fin_crc] << 8) | tag[fin_crc + 1]);
  // A CRC mismatch means the layout is not the one expected, so nothing is edited.
  if (crc16(tag, fin_crc) != escrito) throw std::runtime_error("info tag CRC not understood");
  unsigned char* dp = tag + lame + 21;
  // Delay and padding are two 12-bit numbers packed into three bytes: the delay's high 8 bits,
  // then its low 4 with the padding's high 4, then the padding's low 8. A stored delay of 1105
  // plus 2048 gives 3153, still under the 4095 that twelve bits allow.
  int retraso = (dp[0] << 4) | (dp[1] >> 4);
  int relleno = ((dp[1] & 0x0F) << 8) | dp[2];
  retraso += antes;
  relleno += despues;
  if (retraso > 4095 || relleno > 4095) throw std::runtime_error("loop context too long for the tag");
  dp[0] = static_cast<unsigned char>(retraso >> 4);
  dp[1] = static_cast<unsigned char>(((retraso & 0x0F) << 4) | (relleno >> 8));
  dp[2] = static_cast<unsigned char>(relleno & 0xFF);
  // The edited bytes lie inside the CRC's range, so the CRC is recomputed and stored big-endian.
  const uint16_t crc = crc16(tag, fin_crc);
  tag[fin_crc] = static_cast<unsigned char>(crc >> 8);
  tag[fin_crc + 1] = static_cast<unsigned char>(crc & 0xFF);
}

}  // namespace

// Creating and closing one encoder under the mutex sets LAME up before threads begin.
void preparar_lame() { lame_close(nuevo_codificador()); }

std::vector<unsigned char> codificar_mp3(const std::vector<float>& izquierda,
                                         const std::vector<float>& derecha, bool bucle) {
  const size_t n = izquierda.size();
  // Context is capped at the loop's length: a 1000-sample loop gets 1000 samples on each side, the
  // whole loop repeated. A piece that does not loop gets none.
  const int antes = bucle ? std::min<int>(ANTES, static_cast<int>(n)) : 0;
  const int despues = bucle ? std::min<int>(DESPUES, static_cast<int>(n)) : 0;
  std::vector<float> l, r;
  l.reserve(n + antes + despues);
  r.reserve(n + antes + despues);
  for (int i = 0; i < antes; ++i) {
    l.push_back(izquierda[n - antes + i]);
    r.push_back(derecha[n - antes + i]);
  }
  l.insert(l.end(), izquierda.begin(), izquierda.end());
  r.insert(r.end(), derecha.begin(), derecha.end());
  for (int i = 0; i < despues; ++i) {
    l.push_back(izquierda[i]);
    r.push_back(derecha[i]);
  }

  lame_t gf = nuevo_codificador();
  // The output buffer grows with the input and has fixed room for the flush; afterwards it is
  // trimmed to what was written.
  std::vector<unsigned char> mp3(static_cast<size_t>(1.25 * l.size()) + 7200 + 16384);
  const int escritos = lame_encode_buffer_ieee_float(gf, l.data(), r.data(), static_cast<int>(l.size()),
                                                     mp3.data(), static_cast<int>(mp3.size()));
  if (escritos < 0) {
    lame_close(gf);
    throw std::runtime_error("lame_encode_buffer failed: " + std::to_string(escritos));
  }
  const int finales = lame_encode_flush(gf, mp3.data() + escritos, static_cast<int>(mp3.size()) - escritos);
  if (finales < 0) {
    lame_close(gf);
    throw std::runtime_error("lame_encode_flush failed");
  }
  mp3.resize(static_cast<size_t>(escritos) + finales);
  // The stream begins with a blank frame the size of the tag; fill it in.
  unsigned char tag[8192];
  const size_t largo = lame_get_lametag_frame(gf, tag, sizeof tag);
  lame_close(gf);
  // The blank first frame must exist to be overwritten; the tag replaces it byte for byte.
  if (largo == 0 || largo > mp3.size()) throw std::runtime_error("no info tag");
  if (bucle) ampliar_recorte(tag, largo, antes, despues);
  std::memcpy(mp3.data(), tag, largo);
  return mp3;
}

}  // namespace musica
