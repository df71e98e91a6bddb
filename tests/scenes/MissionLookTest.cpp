// The mission's sky, fog and sun come from data/environments.json: a copy of the data with
// looks of its own shows them, and a bad field is logged and shown plain.
#include "MissionFixture.h"

#include "level/EnvironmentLooks.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/render/Light.h"
#include "platform/render/Renderer.h"

#include <nlohmann/json.hpp>

#include <fstream>

namespace rl::test {
namespace {

using Json = nlohmann::json;

// Each variant's own red in its fog colour, as the file holds it and the game reads it.
double fogRed(std::size_t variant) { return 0.1 + 0.12 * static_cast<double>(variant); }

class MissionLookTest : public MissionFixture {
 protected:
  void SetUp() override {
    MissionFixture::SetUp();
    for (const auto& entry : std::filesystem::directory_iterator(RL_DATA_DIR))
      if (entry.is_regular_file()) std::filesystem::copy_file(entry.path(), data.path() / entry.path().filename());
    std::ifstream in(data.path() / "environments.json");
    environments = Json::parse(in);
    // Each variant's look marked by its own fog colour and distance and sun.
    for (std::size_t i = 0; i < environments["Environments"].size(); ++i) {
      Json& look = environments["Looks"][environments["Environments"][i].get<std::string>()];
      const double k = static_cast<double>(i);
      look["fogColor"] = {fogRed(i), 0.5, 0.25};
      look["fogEnd"] = 700 + 10 * k;
      look["sunPitch"] = 30 + 5 * k;
      look["sunIntensity"] = 0.5 + 0.1 * k;
    }
    const std::filesystem::path dir = data.path();
    rt().registerScene(kMissionScene, [dir](Runtime& r) { buildMissionScene(r, dir); });
  }
  void write() const { std::ofstream(data.path() / "environments.json") << environments.dump(1); }

  TempDir data;
  Json environments;
};

TEST_F(MissionLookTest, TheChosenVariantShowsItsLookFromTheData) {
  write();
  // Every variant in turn, as the starter's draw falls.
  std::set<int> seen;
  for (uint64_t seed = 1; seed < 40 && seen.size() < environments["Environments"].size(); ++seed) {
    Random::seed(seed);
    openMission(2);
    const int chosen = starter().EnvironmentSelected;
    if (!seen.insert(chosen).second) continue;
    SCOPED_TRACE(chosen);
    const RenderSettings& s = rt().system<Renderer>().settings;
    const float k = static_cast<float>(chosen);
    EXPECT_EQ(s.fogColor, Vec3(static_cast<float>(fogRed(static_cast<std::size_t>(chosen))), 0.5f, 0.25f));
    EXPECT_EQ(s.fogEnd, 700.0f + 10.0f * k);
    const Light& sun = *rt().find("Sun")->getComponent<Light>();
    EXPECT_FLOAT_EQ(sun.intensity, 0.5f + 0.1f * k);
    EXPECT_NEAR(-std::asin(sun.direction().y), glm::radians(30.0f + 5.0f * k), 1e-3f) << "the sun's height";
  }
  EXPECT_EQ(seen.size(), environments["Environments"].size());
}

TEST_F(MissionLookTest, ABadFieldIsLoggedAndShownPlainWhileTheMissionStillPlays) {
  for (auto& [name, look] : environments["Looks"].items()) look["fogEnd"] = -5;
  write();
  log::Capture capture;
  openMission(2);
  const std::string variant = environments["Environments"][starter().EnvironmentSelected].get<std::string>();
  EXPECT_TRUE(capture.contains("environments.json: Looks." + variant + ": fogEnd must be from 0 to 20000, not -5"))
      << variant;
  const RenderSettings& s = rt().system<Renderer>().settings;
  EXPECT_EQ(s.fogEnd, EnvironmentLookSettings{}.fogEnd) << "the plain look's";
  EXPECT_EQ(s.fogColor, Vec3(static_cast<float>(fogRed(static_cast<std::size_t>(starter().EnvironmentSelected))), 0.5f, 0.25f))
      << "the good fields still hold";
  EXPECT_TRUE(starter().start_panel->activeInHierarchy());
}

}  // namespace
}  // namespace rl::test
