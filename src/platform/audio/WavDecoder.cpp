/*
 * Loads a WAV file from memory through SDL and converts it to signed 16-bit samples at the file's
 * own rate. `out` is written only once everything has succeeded.
 */
#include "platform/audio/ClipDecoders.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>

namespace rl::clipdecode {

bool wav(const std::string& file, Pcm& out, std::string& error) {
  SDL_AudioSpec spec;
  Uint8* data = nullptr;
  Uint32 length = 0;
  SDL_RWops* source = SDL_RWFromConstMem(file.data(), static_cast<int>(file.size()));
  // The 1 makes SDL close `source`, on failure too.
  if (!source || !SDL_LoadWAV_RW(source, 1, &spec, &data, &length)) {
    error = SDL_GetError();
    return false;
  }
  // Whatever the file holds becomes signed 16-bit, and anything wider than stereo stereo.
  Uint8 channels = std::min<Uint8>(spec.channels, 2);
  SDL_AudioCVT cvt;
  if (SDL_BuildAudioCVT(&cvt, spec.format, spec.channels, spec.freq, AUDIO_S16SYS, channels, spec.freq) < 0) {
    error = SDL_GetError();
    SDL_FreeWAV(data);
    return false;
  }
  // SDL converts in place and the data may grow on the way, so the buffer needs length · len_mult
  // bytes; 8-bit samples double in size.
  std::vector<Uint8> work(static_cast<std::size_t>(length) * std::max(cvt.len_mult, 1));
  std::memcpy(work.data(), data, length);
  SDL_FreeWAV(data);
  cvt.buf = work.data();
  cvt.len = static_cast<int>(length);
  if (cvt.needed && SDL_ConvertAudio(&cvt) < 0) {
    error = SDL_GetError();
    return false;
  }
  int bytes = cvt.needed ? cvt.len_cvt : static_cast<int>(length);
  std::size_t frameBytes = sizeof(int16_t) * channels;
  // Drops a partial frame at the end: 1003 bytes of stereo become 1000.
  bytes -= bytes % static_cast<int>(frameBytes);
  out.samples.resize(bytes / sizeof(int16_t));
  std::memcpy(out.samples.data(), work.data(), bytes);
  out.channels = channels;
  out.frequency = spec.freq;
  return true;
}

}  // namespace rl::clipdecode
