/*
 * Checks how sound clips are loaded, converted and played when their data is bad or no real output
 * is in use. The first tests write small files byte by byte, load them and compare the 16-bit
 * samples, or the silent clip and log line a broken file gives. The fallback tests start the audio
 * system on a chosen output and let real time pass. The paced test drives the mixer clock from
 * stepped frames, so runs at two rates can be compared exactly. Output and rate are static startup
 * settings, set before the audio system starts and put back afterwards.
 */
#include "AudioTestSupport.h"

#include "platform/audio/AudioSource.h"
#include "platform/core/Log.h"

#include <fstream>

namespace rl::test {
namespace {

using AudioClipTest = AudioFixture;

// The stream is a temporary, so it is flushed and closed when the statement ends and the caller
// can load the file at once. Binary mode keeps bytes such as 10 from being translated on platforms
// that do so.
void writeBytes(const std::filesystem::path& path, const std::vector<uint8_t>& bytes) {
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

// Little-endian, as WAV requires: 0x01020304 is appended as 04 03 02 01.
void put32(std::vector<uint8_t>& b, uint32_t v) {
  for (int i = 0; i < 4; ++i) b.push_back(static_cast<uint8_t>(v >> (8 * i)));
}
void put16(std::vector<uint8_t>& b, uint16_t v) {
  b.push_back(static_cast<uint8_t>(v));
  b.push_back(static_cast<uint8_t>(v >> 8));
}

// An 8-bit unsigned PCM WAV, the format furthest from what OpenAL gets.
std::vector<uint8_t> wav8(int channels, int rate, int frames) {
  std::vector<uint8_t> b{'R', 'I', 'F', 'F'};
  uint32_t dataBytes = static_cast<uint32_t>(channels * frames);
  // The RIFF size leaves out its own first 8 bytes: 4 for "WAVE", 24 for the format chunk and 8
  // for the data chunk's header make 36, plus the samples.
  put32(b, 36 + dataBytes);
  for (char c : std::string("WAVEfmt ")) b.push_back(static_cast<uint8_t>(c));
  put32(b, 16);
  put16(b, 1);
  put16(b, static_cast<uint16_t>(channels));
  put32(b, static_cast<uint32_t>(rate));
  // At one byte per sample, a second takes rate * channels bytes and a frame takes as many bytes
  // as there are channels.
  put32(b, static_cast<uint32_t>(rate * channels));
  put16(b, static_cast<uint16_t>(channels));
  put16(b, 8);
  for (char c : std::string("data")) b.push_back(static_cast<uint8_t>(c));
  put32(b, dataBytes);
  // Bytes alternate between silence and the maximum. In mono that is every other frame; in stereo
  // the left channel is silent and the right one loud. Samples 0 and 1 are therefore 128 and 255
  // in both cases.
  for (uint32_t i = 0; i < dataBytes; ++i) b.push_back(i % 2 ? 255 : 128);
  return b;
}

TEST_F(AudioClipTest, WavIsConvertedTo16BitKeepingChannelsAndLength) {
  TempDir dir;
  for (int channels : {1, 2}) {
    SCOPED_TRACE(channels);
    auto path = dir.path() / ("c" + std::to_string(channels) + ".wav");
    // The division truncates to 5512 frames, so the length is 5512 / 11025 = 0.49995 s, which is
    // why it is compared with a tolerance.
    writeBytes(path, wav8(channels, 11025, 11025 / 2));
    auto clip = AudioClip::load(path.string());
    EXPECT_EQ(clip->channels(), channels);
    EXPECT_EQ(clip->frequency(), 11025);
    EXPECT_NEAR(clip->length(), 0.5, 1e-3);
    ASSERT_FALSE(clip->empty());
    EXPECT_EQ(clip->samples()[0], 0);       // 8-bit 128 is silence
    EXPECT_GT(clip->samples()[1], 32000);   // 255 is nearly full scale
  }
}

TEST_F(AudioClipTest, MissingOrBrokenFilesGiveASilentClipAndALogLine) {
  TempDir dir;
  // Each file fails at a different depth: too short for a header, a header with no chunks behind
  // it, an Ogg signature followed by junk, and text with no signature. "missing.wav" is
  // deliberately not written.
  writeBytes(dir.path() / "short.wav", {'R', 'I'});
  writeBytes(dir.path() / "bad.wav", {'R', 'I', 'F', 'F', 1, 2, 3, 4, 'W', 'A', 'V', 'E'});
  writeBytes(dir.path() / "bad.ogg", {'O', 'g', 'g', 'S', 0, 0, 0, 0, 9, 9, 9});
  writeBytes(dir.path() / "text.ogg", {'h', 'e', 'l', 'l', 'o'});
  for (const char* name : {"missing.wav", "short.wav", "bad.wav", "bad.ogg", "text.ogg"}) {
    SCOPED_TRACE(name);
    log::Capture capture;
    std::string path = (dir.path() / name).string();
    auto clip = AudioClip::load(path);
    ASSERT_NE(clip, nullptr);
    EXPECT_TRUE(clip->empty());
    EXPECT_EQ(clip->length(), 0.0);
    EXPECT_TRUE(capture.contains(path));

    // Playing it is harmless and plays nothing.
    GameObject& o = rt().createObject("o");
    auto& src = o.addComponent<AudioSource>(clip);
    src.playOneShot(clip);
    frames(1);
    EXPECT_FALSE(src.isPlaying());
    EXPECT_EQ(src.oneShotsPlaying(), 0);
    rt().destroy(o);
  }
}

TEST_F(AudioClipTest, GeneratedSamplesAreClampedAndOddShapesRefused) {
  auto clip = AudioClip::fromSamples("s", {2.0f, -2.0f, NAN, 0.5f}, 2, 8000);
  EXPECT_EQ(clip->frames(), 2);
  // Four values in two channels make two frames. 2 and -2 are clamped to 1 and -1 and scaled by
  // 32767, so the lowest value is -32767 and not -32768. NaN becomes 0, and 0.5 gives 16383.5,
  // rounded to 16384.
  EXPECT_EQ(clip->samples(), (std::vector<int16_t>{32767, -32767, 0, 16384}));
  EXPECT_DOUBLE_EQ(clip->length(), 2.0 / 8000);
  log::Capture capture;
  // 60 samples divide evenly into 6 channels, so the channel count itself is what gets refused and
  // not a partial frame.
  EXPECT_TRUE(AudioClip::fromSamples("six", std::vector<float>(60, 0.1f), 6)->empty());
  EXPECT_TRUE(AudioClip::fromSamples("rate", std::vector<float>(60, 0.1f), 1, 0)->empty());
  EXPECT_EQ(capture.errors().size(), 2u);
}

// The fallbacks a machine without sound ends up on.
class AudioFallbackTest : public AudioFixture, public ::testing::WithParamInterface<AudioOutput> {
 protected:
  // The base fixture is constructed before this body runs, so the choice takes effect only if the
  // audio system starts later than that. The destructor restores Auto because the setting is
  // static and would otherwise carry over into later tests.
  AudioFallbackTest() { AudioSystem::setStartupOutput(GetParam()); }
  ~AudioFallbackTest() override { AudioSystem::setStartupOutput(AudioOutput::Auto); }
};

TEST_P(AudioFallbackTest, ClockRunsAndClipsPlayToTheirEnd) {
  EXPECT_EQ(audio().outputKind(),
            GetParam() == AudioOutput::Silent ? AudioDevice::Kind::Silent : AudioDevice::Kind::Mixer);
  EXPECT_FALSE(audio().usesDeviceClock());
  GameObject& o = rt().createObject("o");
  auto& src = o.addComponent<AudioSource>(tone(0.1));
  src.playOneShot(tone(0.1));
  frames(1);
  EXPECT_TRUE(src.isPlaying());
  EXPECT_EQ(src.oneShotsPlaying(), 1);
  double start = audio().dspTime();
  // Waiting 0.2 s leaves a margin of a whole clip length after the 0.1 s tones. The frame that
  // follows lets the source notice that they ended.
  waitForClock(start + 0.2);
  frames(1);
  EXPECT_GE(audio().dspTime(), start + 0.2);
  EXPECT_FALSE(src.isPlaying());
  EXPECT_EQ(src.oneShotsPlaying(), 0);

  src.loop = true;
  src.play();
  // 0.15 s is one and a half passes of the 0.1 s clip, so the position must have wrapped to stay
  // below the clip's length.
  waitForClock(audio().dspTime() + 0.15);
  frames(1);
  EXPECT_TRUE(src.isPlaying());
  EXPECT_LT(src.time(), 0.1 + 1e-6);
}

INSTANTIATE_TEST_SUITE_P(Outputs, AudioFallbackTest, ::testing::Values(AudioOutput::Mixer, AudioOutput::Silent),
                         [](const auto& info) { return info.param == AudioOutput::Mixer ? "Mixer" : "Silent"; });

// A run no one hears mixes at a quarter of the rate: its paced clock moves in the very
// steps of the full rate, and a clip ends in the same frame.
class PacedMixerTest : public AudioFixture {};

TEST_F(PacedMixerTest, AQuarterRateKeepsTheClockStepsAndEndsClipsInTheSameFrame) {
  struct Played {
    int rate = 0;
    std::vector<double> clock;  // dspTime after each frame, from where pacing began
    int endedAtFrame = -1;
  };
  auto play = [this](int rate) {
    Played p;
    // Both settings must be in place before the Runtime is built. They go back to their defaults
    // as soon as its AudioSystem exists, so they affect this run alone.
    AudioSystem::setStartupOutput(AudioOutput::Mixer);
    AudioSystem::setStartupMixerRate(rate);
    {
      runtime_ = std::make_unique<Runtime>(std::make_unique<ManualClock>());
      Runtime& rt = *runtime_;
      AudioSystem& audio = rt.system<AudioSystem>();
      AudioSystem::setStartupOutput(AudioOutput::Auto);
      AudioSystem::setStartupMixerRate(AudioDevice::kMixerRate);
      // The callback holds a reference to the Runtime that owns the device, so it must not be
      // called once runtime_ is reset. Unscaled time moves by the stepped 1/60 s, which makes the
      // run repeatable.
      audio.device().paceWith([&rt] { return rt.time().unscaledTime(); });
      // What the mixer had played on the wall clock before pacing began differs from run to run.
      const double began = audio.dspTime();
      p.rate = audio.device().rate();
      auto& src = rt.createObject("o").addComponent<AudioSource>(tone(0.25, 440.0f, 44100));
      src.play();
      for (int frame = 0; frame < 40; ++frame) {
        rt.stepFrame(1.0 / 60.0);
        p.clock.push_back(audio.dspTime() - began);
        // Keeps the first frame in which the source had stopped. If it never stops, the value
        // stays -1 and fails the lower bound of 14.
        if (p.endedAtFrame < 0 && !src.isPlaying()) p.endedAtFrame = frame;
      }
      runtime_.reset();
    }
    return p;
  };
  const Played full = play(AudioDevice::kMixerRate);
  const Played quarter = play(AudioDevice::kMixerRate / 4);
  EXPECT_EQ(full.rate, AudioDevice::kMixerRate);
  EXPECT_EQ(quarter.rate, AudioDevice::kMixerRate / 4);
  ASSERT_EQ(quarter.clock.size(), full.clock.size());
  for (std::size_t i = 0; i < full.clock.size(); ++i) EXPECT_DOUBLE_EQ(quarter.clock[i], full.clock[i]) << "frame " << i;
  EXPECT_GT(full.clock.back(), 0.6) << "the clock kept up with 40 frames";
  // 0.25 s of tone plays out between frames 14 and 17 (the clock's steps are 23 ms).
  EXPECT_GE(full.endedAtFrame, 14);
  // Frame 14 is the fifteenth step, 15 / 60 = 0.25 s, the earliest the tone can be over. The three
  // extra frames, 50 ms, allow for the clock's coarser steps.
  EXPECT_LE(full.endedAtFrame, 17);
  EXPECT_EQ(quarter.endedAtFrame, full.endedAtFrame);
}

}  // namespace
}  // namespace rl::test
