#pragma once
// Writes a clip as a 16-bit PCM WAV file, to listen to what the game generates or to
// check it with other tools.
#include <filesystem>
#include <string>

namespace rl {

class AudioClip;

// False with `error` filled when the file can't be written.
bool writeWav(const AudioClip& clip, const std::filesystem::path& file, std::string& error);

}  // namespace rl
