#pragma once
// How the audio system reaches the speakers. Auto opens the default device and falls
// back on its own; the others are for "no sound" runs and for checking the fallbacks.
namespace rl {

enum class AudioOutput {
  Auto,      // default device → OpenAL Soft's null output → our own silent mixer
  Mixer,     // an OpenAL Soft loopback device we render (and throw away) in real time
  Silent,    // no OpenAL at all: sources keep time on the audio clock
};

}  // namespace rl
