#pragma once
// Audio tests run on OpenAL Soft's null backend, chosen before OpenAL first starts.
#include "RuntimeFixture.h"

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSystem.h"

#include <chrono>
#include <cmath>
#include <thread>

namespace rl::test {

class AudioFixture : public RuntimeFixture {
 protected:
  AudioSystem& audio() { return rt().system<AudioSystem>(); }

  static std::shared_ptr<AudioClip> tone(double seconds, float hz = 440.0f, int rate = 22050) {
    std::vector<float> samples(static_cast<std::size_t>(seconds * rate));
    for (std::size_t i = 0; i < samples.size(); ++i)
      samples[i] = 0.5f * std::sin(2.0f * 3.14159265f * hz * static_cast<float>(i) / rate);
    return AudioClip::fromSamples("tone", samples, 1, rate);
  }

  // Real time has to pass for the audio clock; gives up after a generous while.
  void waitForClock(double dspTime) {
    for (int i = 0; i < 2000 && audio().dspTime() < dspTime; ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
};

}  // namespace rl::test
