// The mission's music as it is made: two beds that loop without a seam and never fall
// silent, the combat bed driven by a beat the calm one does not have, and two short
// stingers, all loud enough to hear and below clipping.
#include "audio/MissionMusic.h"
#include "platform/audio/AudioClip.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

namespace rl::test {
namespace {

int peakOf(const AudioClip& c) {
  int peak = 0;
  for (int16_t v : c.samples()) peak = std::max(peak, std::abs(static_cast<int>(v)));
  return peak;
}

// Loudness of each 50 ms of the clip (root mean square).
std::vector<double> loudness(const AudioClip& c) {
  const auto& s = c.samples();
  const std::size_t window = static_cast<std::size_t>(c.frequency() / 20);
  std::vector<double> out;
  for (std::size_t at = 0; at + window <= s.size(); at += window) {
    double sum = 0.0;
    for (std::size_t i = at; i < at + window; ++i) sum += static_cast<double>(s[i]) * s[i];
    out.push_back(std::sqrt(sum / static_cast<double>(window)));
  }
  return out;
}

// Onsets: 50 ms that come in at least half again as loud as the 50 ms before. A drum
// makes one; a pad that swells in and out makes none.
int onsets(const AudioClip& c) {
  std::vector<double> l = loudness(c);
  int n = 0;
  for (std::size_t i = 1; i < l.size(); ++i)
    if (l[i] > 1.5 * l[i - 1]) ++n;
  return n;
}

TEST(MissionMusicTest, TwoBedsThatLoopAndAStingerForEachEnd) {
  auto calm = missionMusic(MissionTrack::Calm), combat = missionMusic(MissionTrack::Combat);
  ASSERT_TRUE(calm && combat);
  EXPECT_NE(calm, combat);
  EXPECT_EQ(missionMusic(MissionTrack::Calm), calm) << "made once";
  for (const auto& bed : {calm, combat}) {
    SCOPED_TRACE(bed->name());
    EXPECT_GE(bed->length(), 9.0);
    const auto& s = bed->samples();
    int step = 0;
    for (std::size_t i = 1; i < s.size(); ++i) step = std::max(step, std::abs(s[i] - s[i - 1]));
    EXPECT_LE(std::abs(s.front() - s.back()), step) << "no click where it loops";
    EXPECT_GT(peakOf(*bed), 0.5 * 32767);
    EXPECT_LT(peakOf(*bed), 0.95 * 32767);
    for (double l : loudness(*bed)) ASSERT_GT(l, 0.005 * 32767) << "never silent";
  }
  EXPECT_GE(onsets(*combat), 12) << "the combat bed has a beat";
  EXPECT_LE(onsets(*calm), 2) << "the calm bed has none";

  auto won = missionStinger(MissionStinger::Success), lost = missionStinger(MissionStinger::Fail);
  ASSERT_TRUE(won && lost);
  EXPECT_NE(won, lost);
  for (const auto& s : {won, lost}) {
    SCOPED_TRACE(s->name());
    EXPECT_GT(s->length(), 1.0);
    EXPECT_LT(s->length(), 3.0);
    EXPECT_GT(peakOf(*s), 0.5 * 32767);
    EXPECT_LT(peakOf(*s), 0.96 * 32767);
  }
}

}  // namespace
}  // namespace rl::test
