#pragma once
// Decoders for AudioClip, from a whole file's bytes: 16-bit interleaved PCM, mono or
// stereo, or false with `error` set.
#include <cstdint>
#include <string>
#include <vector>

namespace rl::clipdecode {

struct Pcm {
  std::vector<int16_t> samples;
  int channels = 0;
  int frequency = 0;
};

bool wav(const std::string& bytes, Pcm& out, std::string& error);
bool ogg(const std::string& bytes, Pcm& out, std::string& error);

}  // namespace rl::clipdecode
