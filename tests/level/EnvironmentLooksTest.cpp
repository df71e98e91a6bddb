/*
 * Checks the light, fog and colour settings kept for each place under "Looks" in
 * environments.json. The fixture holds a copy of the data directory and the parsed document; a
 * case edits the document, writes it back, and then runs both the validator and the loader on it.
 * The two answer differently: the validator fails with one exact line, while the loader still
 * returns usable looks in which the bad part is replaced. Unlike a result that is refused
 * outright, a faulty one here therefore carries both faults and a value.
 */
#include "RuntimeFixture.h"

#include "level/DataValidator.h"
#include "level/EnvironmentLooks.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <functional>
#include <sstream>

namespace rl::test {
namespace {

using Json = nlohmann::json;

// The members are public because the cases are lambdas that take an EnvironmentLooksTest&. They
// are written inside a class derived from it, and protected members cannot be reached there
// through a reference to the base.
class EnvironmentLooksTest : public ::testing::Test {
 public:  // the cases below break the file through it
  // Runs afresh for each test, so the folder starts empty and the copies need no overwrite option.
  // The other tables and the promo folder come along because the validator looks at the whole
  // directory.
  EnvironmentLooksTest() {
    for (const auto& entry : std::filesystem::directory_iterator(RL_DATA_DIR))
      if (entry.path().extension() == ".json") std::filesystem::copy_file(entry.path(), dir.path() / entry.path().filename());
    std::filesystem::copy(std::filesystem::path(RL_DATA_DIR) / "promo", dir.path() / "promo");
    std::ifstream in(dir.path() / "environments.json");
    environments = Json::parse(in);
  }
  // Edits to the document stay in memory until this is called, so it belongs between breaking a
  // case and loading it.
  void write() const { std::ofstream(dir.path() / "environments.json") << environments.dump(1); }
  // Returns a reference into the document for editing. An unknown name is added as a null look
  // rather than refused, so the names used in the cases must match the file.
  Json& look(const char* name) { return environments["Looks"][name]; }

  TempDir dir;
  Json environments;
};

// Compares addresses, not values: find must return the very entry stored under that name.
// Comparing contents could not tell a place's own look from the mission map's if the two happened
// to be equal.
TEST_F(EnvironmentLooksTest, ShippedLooksAreCleanAndEachPlaceHasItsOwn) {
  auto result = loadEnvironmentLooks(dir.path() / "environments.json");
  ASSERT_TRUE(result.ok()) << (result.faults.empty() ? "" : result.faults.front());
  const EnvironmentLooks& looks = *result.value;
  for (const char* place : {kMissionMapLook, kShowcaseLook, "Environment_Desert", "Environment_Forest",
                            "Environment_Harbour", "Environment_Snow", "Environment_NightPort", "Environment_Jungle"})
    EXPECT_EQ(&looks.find(place), &looks.byName.at(place)) << place;
  // As written: the desert's sun, haze and tints.
  const EnvironmentLookSettings& desert = looks.find("Environment_Desert");
  EXPECT_EQ(desert.sunEuler, Vec3(66.0f, 200.0f, 0.0f));
  EXPECT_EQ(desert.fogEnd, 900.0f);
  // The file gives a tint three parts, so the fourth, 1, is filled in by the loader.
  EXPECT_EQ(desert.roofTint, Vec4(1.45f, 1.85f, 1.95f, 1.0f));
  // A place without a look gets the map's.
  EXPECT_EQ(&looks.find("Environment_Moon"), &looks.byName.at(kMissionMapLook));
}

TEST_F(EnvironmentLooksTest, BadValuesAreRefusedByValidateNamingFileLookAndFieldAndFallBackToThePlainLook) {
  // A default look, which holds the values a refused field is expected to fall back to.
  const EnvironmentLookSettings plain;
  struct Case {
    const char* what;
    std::function<void(EnvironmentLooksTest&)> breakIt;
    std::string fault;  // the whole line validate prints
    std::function<bool(const EnvironmentLooks&)> fellBack;
  };
  // The return type is spelt out because a lambda without one would return a copy of the look
  // instead of a reference to it.
  const auto desert = [](const EnvironmentLooks& l) -> const EnvironmentLookSettings& {
    return l.byName.at("Environment_Desert");
  };
  // Fallback works field by field. With sunPitch at -20 the pitch becomes the plain one, while the
  // desert keeps its own sun direction of 200; with the unknown "fogEnds" the real fogEnd stays at
  // 900. A place whose look is missing altogether gets the mission map's look, and with no looks
  // at all the plain one is used.
  const std::vector<Case> cases = {
      {"colour part above 1", [](auto& t) { t.look("Environment_Desert")["skyZenith"] = {0.2, 1.4, 0.8}; },
       "environments.json: Looks.Environment_Desert: skyZenith must be [r, g, b] with each part from 0 to 1, not "
       "[0.2,1.4,0.8]",
       [&](const auto& l) { return desert(l).skyZenith == plain.skyZenith; }},
      {"negative colour", [](auto& t) { t.look("Environment_Forest")["ambient"] = {-0.1, 0.5, 0.5}; },
       "environments.json: Looks.Environment_Forest: ambient must be [r, g, b] with each part from 0 to 1, not "
       "[-0.1,0.5,0.5]",
       [&](const auto& l) { return l.byName.at("Environment_Forest").ambientColor == plain.ambientColor; }},
      {"colour of two parts", [](auto& t) { t.look("Showcase")["sunColor"] = {1, 1}; },
       "environments.json: Looks.Showcase: sunColor must be [r, g, b] with each part from 0 to 1, not [1,1]",
       [&](const auto& l) { return l.byName.at("Showcase").sunColor == plain.sunColor; }},
      {"colour as text", [](auto& t) { t.look("Environment_Desert")["fogColor"] = "sand"; },
       "environments.json: Looks.Environment_Desert: fogColor must be [r, g, b] with each part from 0 to 1, not "
       "\"sand\"",
       [&](const auto& l) { return desert(l).fogColor == plain.fogColor; }},
      {"tint far too strong", [](auto& t) { t.look("Environment_Desert")["roofTint"] = {1, 9, 1}; },
       "environments.json: Looks.Environment_Desert: roofTint must be [r, g, b] with each part from 0 to 3, not "
       "[1,9,1]",
       [&](const auto& l) { return desert(l).roofTint == plain.roofTint; }},
      {"number too large for a float", [](auto& t) { t.look("Environment_Harbour")["fogStart"] = 1e300; },
       "environments.json: Looks.Environment_Harbour: fogStart is out of range",
       [&](const auto& l) { return l.byName.at("Environment_Harbour").fogStart == plain.fogStart; }},
      {"fog ending before it starts",
       [](auto& t) {
         // Either number would do alone; it is the pair that is refused. Both fall back together,
         // since keeping one beside a default for the other could again give a fog that ends
         // before it starts.
         t.look("Environment_Desert")["fogStart"] = 300;
         t.look("Environment_Desert")["fogEnd"] = 200;
       },
       "environments.json: Looks.Environment_Desert: fogEnd (200) must be beyond fogStart (300)",
       [&](const auto& l) { return desert(l).fogStart == plain.fogStart && desert(l).fogEnd == plain.fogEnd; }},
      {"sun below the horizon", [](auto& t) { t.look("Environment_Desert")["sunPitch"] = -20; },
       "environments.json: Looks.Environment_Desert: sunPitch must be from 0 to 90, not -20",
       [&](const auto& l) { return desert(l).sunEuler.x == plain.sunEuler.x && desert(l).sunEuler.y == 200.0f; }},
      {"intensity as text", [](auto& t) { t.look("Environment_Desert")["sunIntensity"] = "bright"; },
       "environments.json: Looks.Environment_Desert: sunIntensity must be a number, not string",
       [&](const auto& l) { return desert(l).sunIntensity == plain.sunIntensity; }},
      {"snow past all of it", [](auto& t) { t.look("Environment_Snow")["snow"] = 1.5; },
       "environments.json: Looks.Environment_Snow: snow must be from 0 to 1, not 1.5",
       [&](const auto& l) { return l.byName.at("Environment_Snow").snow == plain.snow; }},
      {"missing field", [](auto& t) { t.look("Environment_Desert").erase("fogEnd"); },
       "environments.json: Looks.Environment_Desert: missing fogEnd",
       [&](const auto& l) { return desert(l).fogEnd == plain.fogEnd; }},
      {"misspelt field", [](auto& t) { t.look("Environment_Desert")["fogEnds"] = 500; },
       "environments.json: Looks.Environment_Desert: unknown field \"fogEnds\"",
       [&](const auto& l) { return desert(l).fogEnd == 900.0f; }},
      {"a variant without a look", [](auto& t) { t.environments["Looks"].erase("Environment_Forest"); },
       "environments.json: Looks: has no look for \"Environment_Forest\"; it gets the mission map's",
       [](const auto& l) { return &l.find("Environment_Forest") == &l.byName.at(kMissionMapLook); }},
      {"look not an object", [](auto& t) { t.environments["Looks"]["Showcase"] = 3; },
       "environments.json: Looks.Showcase: must be an object, not number",
       [&](const auto& l) { return l.byName.at("Showcase").fogEnd == plain.fogEnd; }},
      {"no looks at all", [](auto& t) { t.environments.erase("Looks"); },
       "environments.json: missing Looks (the light and colours of each place)",
       [&](const auto& l) { return l.find("Environment_Desert").fogColor == plain.fogColor; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Reads the shipped file again, not the copy in the folder, which still holds the edit of the
    // case before.
    std::ifstream in(std::filesystem::path(RL_DATA_DIR) / "environments.json");
    environments = Json::parse(in);
    c.breakIt(*this);
    write();

    std::ostringstream out;
    EXPECT_NE(validateDataDirectory(dir.path(), out), 0);
    // Compares the complete output, so a second fault or a stray line fails the case just as a
    // wrong message does.
    EXPECT_EQ(out.str(), c.fault + "\n") << "the one fault, on its own line";

    auto result = loadEnvironmentLooks(dir.path() / "environments.json");
    // Stops here if there are no looks, because the check below dereferences them.
    ASSERT_TRUE(result.value) << "the looks load with their fallbacks";
    EXPECT_FALSE(result.ok());
    EXPECT_TRUE(c.fellBack(*result.value));
  }
}

TEST_F(EnvironmentLooksTest, AMissingOrMalformedFileGivesThePlainLookWithoutThrowing) {
  // Four ways to be unusable: empty, cut off in the middle, a list where an object belongs, and an
  // object whose Looks is a list.
  for (const char* text : {"", "{ \"Looks\": ", "[1, 2]", "{\"Looks\": []}"}) {
    SCOPED_TRACE(text);
    std::ofstream(dir.path() / "environments.json") << text;
    LoadResult<EnvironmentLooks> result;
    ASSERT_NO_THROW(result = loadEnvironmentLooks(dir.path() / "environments.json"));
    ASSERT_TRUE(result.value);
    EXPECT_FALSE(result.faults.empty());
    // With nothing read from the file, asking for a place must still give a complete look rather
    // than throw.
    EXPECT_EQ(result.value->find(kShowcaseLook).skyZenith, EnvironmentLookSettings{}.skyZenith);
  }
  std::filesystem::remove(dir.path() / "environments.json");
  // This variant returns the looks directly, without a fault list, so a missing file shows only in
  // the plain values.
  EXPECT_EQ(loadEnvironmentLooksOrFallback(dir.path() / "environments.json").find(kMissionMapLook).fogEnd,
            EnvironmentLookSettings{}.fogEnd);
  // Said once by the validator, not twice.
  std::ostringstream out;
  EXPECT_NE(validateDataDirectory(dir.path(), out), 0);
  const std::string text = out.str();
  // The second search starts one character after the first hit, so it finds a repeat anywhere
  // later in the output.
  const auto first = text.find("environments.json: file not found");
  ASSERT_NE(first, std::string::npos) << text;
  EXPECT_EQ(text.find("environments.json: file not found", first + 1), std::string::npos) << text;
}

}  // namespace
}  // namespace rl::test
