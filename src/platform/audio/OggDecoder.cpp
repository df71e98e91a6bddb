#include "platform/audio/ClipDecoders.h"

// The one translation unit that compiles stb_vorbis (Debian ships the whole decoder,
// implementation included, as stb/stb_vorbis.h).
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-value"
#pragma GCC diagnostic ignored "-Wunused-parameter"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#include <stb/stb_vorbis.h>
#pragma GCC diagnostic pop

#include <cstdlib>

namespace rl::clipdecode {

bool ogg(const std::string& bytes, Pcm& out, std::string& error) {
  int channels = 0, rate = 0;
  short* data = nullptr;
  int frames = stb_vorbis_decode_memory(reinterpret_cast<const unsigned char*>(bytes.data()),
                                        static_cast<int>(bytes.size()), &channels, &rate, &data);
  if (frames < 0 || !data || channels <= 0) {
    std::free(data);
    error = "not a readable Ogg Vorbis stream";
    return false;
  }
  // Keep the front pair of anything wider than stereo.
  int keep = channels > 2 ? 2 : channels;
  out.samples.resize(static_cast<std::size_t>(frames) * keep);
  for (int f = 0; f < frames; ++f)
    for (int c = 0; c < keep; ++c) out.samples[static_cast<std::size_t>(f) * keep + c] = data[f * channels + c];
  std::free(data);
  out.channels = keep;
  out.frequency = rate;
  return true;
}

}  // namespace rl::clipdecode
