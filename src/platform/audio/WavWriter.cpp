/*
 * Writes a 44-byte WAV header and then the samples, low byte first whatever the machine's own
 * order. The sizes are known beforehand, so nothing is patched afterwards.
 */
#include "platform/audio/WavWriter.h"

#include "platform/audio/AudioClip.h"

#include <cstdint>
#include <fstream>

namespace rl {
namespace {

void put16(std::ofstream& out, uint16_t v) {
  const char b[2] = {static_cast<char>(v & 0xff), static_cast<char>(v >> 8)};
  out.write(b, 2);
}

void put32(std::ofstream& out, uint32_t v) {
  put16(out, static_cast<uint16_t>(v & 0xffff));
  put16(out, static_cast<uint16_t>(v >> 16));
}

}  // namespace

bool writeWav(const AudioClip& clip, const std::filesystem::path& file, std::string& error) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  if (!out) {
    error = "can't open " + file.string() + " for writing";
    return false;
  }
  const auto channels = static_cast<uint16_t>(clip.channels());
  const auto rate = static_cast<uint32_t>(clip.frequency());
  const auto bytes = static_cast<uint32_t>(clip.samples().size() * sizeof(int16_t));
  out.write("RIFF", 4);
  // Counts all that follows this field: 2000 bytes of samples give 2036.
  put32(out, 36 + bytes);
  out.write("WAVEfmt ", 8);
  put32(out, 16);
  put16(out, 1);  // PCM
  put16(out, channels);
  put32(out, rate);
  // Bytes per second, then bytes per frame: 22050 Hz mono gives 44100 and 2.
  put32(out, rate * channels * 2);
  put16(out, static_cast<uint16_t>(channels * 2));
  put16(out, 16);
  out.write("data", 4);
  put32(out, bytes);
  for (int16_t s : clip.samples()) put16(out, static_cast<uint16_t>(s));
  // Pushes buffered data out now, so a failed write shows in the check below and isn't lost in the
  // destructor.
  out.flush();
  if (!out) {
    error = "writing " + file.string() + " failed";
    return false;
  }
  return true;
}

}  // namespace rl
