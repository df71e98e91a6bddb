/*
 * Exercises the in-game translation table, the label component that draws on it, and the XML
 * language files in the data folder. Tests built on the runtime fixture store a language number
 * under "language_selected"; the table loads that language when it is first created, and
 * afterwards through language_has_been_changed(). The plain file tests need no runtime: they list,
 * read and check the files directly, either the shipped ones or temporary copies with one thing
 * spoiled. In both halves a language's number is its index in the file list, its file name and the
 * ID inside the file, so these have to agree.
 */
#include "RuntimeFixture.h"

#include "common/LanguageFiles.h"
#include "common/Langauge_Changer_UI_Text.h"
#include "common/Language_Changer_Manager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/text/Utf8.h"
#include "platform/ui/Text.h"

#include <fribidi.h>
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <set>
#include <vector>

namespace rl::test {
namespace {

const std::filesystem::path kData = RL_DATA_DIR;

class LanguageTableTest : public RuntimeFixture {
 protected:
  // The table's instance and its developmentBuild flag are static, so they are reset on both sides
  // of a test to keep one test's language or build mode out of the next.
  void SetUp() override { Language_Changer_Manager::resetStatics(); }
  void TearDown() override { Language_Changer_Manager::resetStatics(); }

  // The preference is stored first because a new table reads it while being created. Once a table
  // exists, ensure() hands back that same one, so a second call in a test has to be followed by
  // language_has_been_changed() to load the new language.
  Language_Changer_Manager& table(int language) {
    store().setInt("language_selected", language);
    return Language_Changer_Manager::ensure(rt());
  }
};

// FriBidi's own one-call display conversion, with the ligature fillers it leaves dropped.
std::string fribidiDisplay(const std::string& logical) {
  // FriBidi works on whole code points, so the UTF-8 bytes are decoded first to give one element
  // per character.
  std::u32string in = utf8::decode(logical);
  std::vector<FriBidiChar> str(in.begin(), in.end()), visual(in.size() + 1);
  FriBidiParType base = FRIBIDI_PAR_RTL;
  // The base direction is passed by pointer because FriBidi also writes back the direction it
  // settled on. The null arguments are the position maps and embedding levels, which aren't needed
  // here.
  fribidi_log2vis(str.data(), static_cast<FriBidiStrIndex>(str.size()), &base, visual.data(), nullptr, nullptr,
                  nullptr);
  std::u32string out;
  // The output keeps the input's length even when letters merge: lam followed by alef goes in as
  // two characters and comes out as one ligature plus one filler, which must not reach the encoded
  // text.
  for (std::size_t i = 0; i < in.size(); ++i)
    if (visual[i] != FRIBIDI_CHAR_FILL) out.push_back(static_cast<char32_t>(visual[i]));
  return utf8::encode(out);
}

TEST_F(LanguageTableTest, TextsComeFromTheChosenLanguagesFile) {
  struct Case {
    int language;
    const char* key;
    const char* text;
  };
  for (const Case& c : {Case{1, "PLAY", "PLAY"}, Case{4, "SETTINGS", "EINSTELLUNGEN"},
                        Case{7, "BACK", "НАЗАД"}, Case{2, "MISSION COMPLETE", "MISSION ACCOMPLIE"}}) {
    Language_Changer_Manager& t = table(c.language);
    // Only the first pass creates the table; the later ones get it back still holding the previous
    // language, so the reload is what brings in languages 4, 7 and 2.
    t.language_has_been_changed();
    EXPECT_EQ(t.GetText(c.key), c.text) << c.language;
    EXPECT_EQ(t.lang_dictionary.count(c.language), 1u);
  }
}

TEST_F(LanguageTableTest, AMissingKeyReadsAsItselfInReleaseAndUndefinedInDevelopment) {
  Language_Changer_Manager& t = table(3);
  EXPECT_EQ(t.GetText("NO SUCH LABEL"), "NO SUCH LABEL");
  // The flag is consulted at lookup, not at load, so flipping it changes the very next GetText()
  // without a reload.
  Language_Changer_Manager::developmentBuild = true;
  EXPECT_EQ(t.GetText("NO SUCH LABEL"), "Undefined");
  EXPECT_EQ(t.GetText("PLAY"), "JUGAR") << "a key that exists is unaffected";
  // A language with no file leaves the maps empty: every key falls back.
  store().setInt("language_selected", 42);
  t.language_has_been_changed();
  EXPECT_TRUE(t.key_text_dictionary.empty());
  EXPECT_EQ(t.GetText("PLAY"), "Undefined");
  Language_Changer_Manager::developmentBuild = false;
  EXPECT_EQ(t.GetText("PLAY"), "PLAY");
}

TEST_F(LanguageTableTest, ArabicIsShapedRightToLeftAsFriBidiShapesIt) {
  Language_Changer_Manager& t = table(5);
  ASSERT_TRUE(t.rightToLeft());
  // The logical text is in reading order, as the language file has it; GetText() returns the same
  // text joined and reordered for drawing. Expected values are computed from the logical form, so
  // this comparison needs no hand-written presentation forms.
  const std::string logical = t.GetLogicalText("MISSION COMPLETE");
  ASSERT_EQ(logical, "اكتملت المهمة");
  const std::string shaped = t.GetText("MISSION COMPLETE");
  EXPECT_EQ(shaped, fribidiDisplay(logical));
  // Shaped text holds presentation forms only, no plain Arabic letters.
  for (char32_t c : utf8::decode(shaped)) EXPECT_FALSE(c >= 0x0600 && c <= 0x06FF) << std::hex << int(c);
  // Every text of the language comes back shaped, not only this one.
  for (const auto& [key, text] : t.key_text_dictionary) EXPECT_EQ(t.GetText(key), fribidiDisplay(text)) << key;
}

TEST_F(LanguageTableTest, ASecondTableDestroysItselfAndTheFirstIsKept) {
  Language_Changer_Manager& first = table(1);
  GameObject& extra = rt().createObject("Another");
  extra.addComponent<Language_Changer_Manager>();
  // The duplicate's removal is checked after a frame has run. Its whole object goes, not just the
  // component, which is why the lookup by name finds nothing.
  frames(1);
  EXPECT_EQ(Language_Changer_Manager::instance, &first);
  EXPECT_EQ(rt().find("Another"), nullptr);
  EXPECT_EQ(&Language_Changer_Manager::ensure(rt()), &first);
}

TEST_F(LanguageTableTest, BrokenOrMisnumberedFilesFallBackToTheKeysWithoutCrashing) {
  TempDir dir;
  const std::vector<std::pair<std::string, std::string>> files = {
      {"malformed", "<Language ID=\"1\" LANG=\"X\"><Text key=\"PLAY\">GO</Language>"},
      {"wrong number", "<Language ID=\"2\" LANG=\"X\"><Text key=\"PLAY\">GO</Text></Language>"},
      {"not a language", "<Root ID=\"1\"/>"},
      {"empty", ""},
  };
  Language_Changer_Manager& t = table(1);
  for (const auto& [what, text] : files) {
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // the table reads the file.
    std::ofstream(dir.path() / "01.xml") << text;
    // Slot 0 stays blank so that language 1 finds its file at index 1.
    t.languageFiles = {{}, dir.path() / "01.xml"};
    log::Capture capture;
    t.language_has_been_changed();
    // Two of these files offer GO for this key, so reading PLAY shows that nothing was taken from
    // a file that fails to parse or carries ID 2 in slot 1.
    EXPECT_EQ(t.GetText("PLAY"), "PLAY") << what;
  }
  // Duplicate keys keep the first text and say so.
  std::ofstream(dir.path() / "01.xml")
      << "<Language ID=\"1\" LANG=\"X\"><a key=\"PLAY\">GO</a><b key=\"PLAY\">RUN</b></Language>";
  log::Capture capture;
  // The table's file list still points at this path, so rewriting the file and reloading is
  // enough. The entries are elements a and b, which shows that the key attribute matters and not
  // the element's name.
  t.language_has_been_changed();
  EXPECT_EQ(t.GetText("PLAY"), "GO");
  EXPECT_TRUE(capture.contains("given twice"));
}

TEST_F(LanguageTableTest, ALabelKeepsItsFirstTextAsItsKeyAndFollowsTheLanguage) {
  table(4);
  GameObject& o = rt().createObject("Caption");
  Text& text = o.addComponent<Text>();
  // The caption has to be in place before the binder is added, because adding it takes the current
  // text as the key and replaces it with the translation at once.
  text.text = "BACK";
  text.fontSize = 30;
  auto& binder = o.addComponent<Langauge_Changer_UI_Text>();
  EXPECT_EQ(text.text, "ZURÜCK");
  EXPECT_EQ(binder.temp, "BACK");
  // Shown again in another language, it translates from the key, not from "ZURÜCK".
  store().setInt("language_selected", 5);
  Language_Changer_Manager::instance->language_has_been_changed();
  o.setActive(false);
  o.setActive(true);
  EXPECT_EQ(text.text, "رجوع");
  EXPECT_TRUE(text.rightToLeft);
  EXPECT_EQ(text.font, FontFace::Arabic);
  // Going from Arabic to Russian checks the way back: direction and font must return to their
  // left-to-right values, and the size must still be the 30 set at the start.
  store().setInt("language_selected", 7);
  Language_Changer_Manager::instance->language_has_been_changed();
  o.setActive(false);
  o.setActive(true);
  EXPECT_EQ(text.text, "НАЗАД");
  EXPECT_FALSE(text.rightToLeft);
  EXPECT_EQ(text.font, FontFace::Latin);
  EXPECT_FLOAT_EQ(text.fontSize, 30.0f);
  // A key with a value.
  binder.show("LEVEL {}", "12");
  EXPECT_EQ(text.text, "УРОВЕНЬ 12");
}

// --- the files themselves ---

std::filesystem::path copyOfShippedLanguages(const TempDir& dir) {
  // Without the recursive option this copies the files directly inside the folder and no
  // subfolders. The folder keeps its name under the temporary directory, so the returned path can
  // stand in for the data root.
  std::filesystem::copy(kData / kLanguageFolder, dir.path() / kLanguageFolder);
  return dir.path();
}

void replaceIn(const std::filesystem::path& file, const std::string& from, const std::string& to) {
  std::ifstream in(file);
  std::string text((std::istreambuf_iterator<char>(in)), {});
  auto at = text.find(from);
  // A failed ASSERT returns from this helper only: the file stays as it was and the calling test
  // carries on.
  ASSERT_NE(at, std::string::npos) << from;
  text.replace(at, from.size(), to);
  std::ofstream(file) << text;
}

TEST(LanguageFilesTest, TheShippedFilesAreCompleteAndNumbered) {
  EXPECT_EQ(languageFileFaults(kData), std::vector<std::string>{});
  std::vector<std::filesystem::path> files = languageFileList(kData);
  // Index 0 is the unused slot, so eleven entries mean ten languages.
  ASSERT_GE(files.size(), 11u) << "at least ten languages";
  std::string problem;
  auto arabic = readLanguageFile(files[5], problem);
  ASSERT_TRUE(arabic) << problem;
  EXPECT_EQ(arabic->name, "العربية");
  bool russian = false;
  for (std::size_t n = 1; n < files.size(); ++n) {
    auto f = readLanguageFile(files[n], problem);
    ASSERT_TRUE(f) << files[n] << ": " << problem;
    russian = russian || f->name == "Русский";
  }
  EXPECT_TRUE(russian);
}

// The texts other tables hold (loading tips, radio subtitles) are keys too, so each reads
// in the player's language.
TEST(LanguageFilesTest, EveryTipAndSubtitleHasAKey) {
  std::string problem;
  // Checking the English keys is enough here, since languageFileFaults() reports a key that
  // another language lacks.
  auto english = readLanguageFile(languageFileList(kData)[1], problem);
  ASSERT_TRUE(english) << problem;
  std::set<std::string> keys;
  for (const auto& entry : english->entries) keys.insert(entry.first);
  std::vector<std::string> texts;
  // Held in a std::function so that the lambda can call itself. It gathers each string stored
  // under "text", at whatever depth it sits.
  std::function<void(const nlohmann::json&)> walk = [&](const nlohmann::json& j) {
    if (j.is_object()) {
      if (auto t = j.find("text"); t != j.end() && t->is_string()) texts.push_back(*t);
      for (const auto& v : j) walk(v);
    } else if (j.is_array()) {
      for (const auto& v : j) walk(v);
    }
  };
  for (const char* file : {"voice_lines.json", "tips.json"}) {
    std::ifstream in(kData / file);
    nlohmann::json j = nlohmann::json::parse(in);
    walk(j);
    // Tips are bare strings in an array, which the walk passes over because it takes only strings
    // under "text".
    if (j.contains("tips"))
      for (const auto& tip : j["tips"]) texts.push_back(tip.get<std::string>());
  }
  // Guards against an empty pass: if the files changed shape and nothing were gathered, the loop
  // below would succeed without checking a thing.
  ASSERT_GT(texts.size(), 40u);
  for (const std::string& text : texts) EXPECT_TRUE(keys.count(text)) << "no key for \"" << text << "\"";
}

TEST(LanguageFilesTest, EachFaultIsNamedWithItsFileAndKey) {
  struct Case {
    const char* file;
    const char* from;
    const char* to;
    const char* fault;
  };
  const Case cases[] = {
      {"07.xml", "<Text key=\"PLAY\">ИГРАТЬ</Text>", "", "lang/07.xml: key \"PLAY\" is missing"},
      {"04.xml", "ID=\"4\"", "ID=\"9\"", "lang/04.xml: ID 9 but the file is language 4"},
      {"02.xml", "<Text key=\"BACK\">RETOUR</Text>", "<Text key=\"BACK\">RETOUR</Text><Text key=\"BACK\">X</Text>",
       "lang/02.xml: key \"BACK\" given twice"},
      {"05.xml", "</Language>", "", "lang/05.xml: is not well-formed XML (line"},
      {"03.xml", "<Text key=\"PLAY\">JUGAR</Text>", "<Text key=\"PLAYY\">JUGAR</Text>",
       "lang/03.xml: key \"PLAYY\" is not in 01.xml"},
  };
  for (const Case& c : cases) {
    // A fresh copy for each case keeps one case's damage out of the next.
    TempDir dir;
    std::filesystem::path data = copyOfShippedLanguages(dir);
    replaceIn(data / kLanguageFolder / c.file, c.from, c.to);
    std::vector<std::string> faults = languageFileFaults(data);
    bool found = false;
    // Looks for a part of a message in the whole list, since one edit can cause several faults:
    // renaming PLAY to PLAYY also leaves PLAY missing. It also lets the XML case stop before the
    // line number.
    for (const auto& f : faults) found = found || f.find(c.fault) != std::string::npos;
    EXPECT_TRUE(found) << c.fault << "\n" << (faults.empty() ? "(none)" : faults.front());
  }
  // A gap in the numbering leaves the later files unread, and says so.
  TempDir gap;
  std::filesystem::path data = copyOfShippedLanguages(gap);
  // With 06.xml gone the unbroken run ends at 05.xml, so 07.xml is reported although it is itself
  // intact.
  std::filesystem::remove(data / kLanguageFolder / "06.xml");
  std::vector<std::string> faults = languageFileFaults(data);
  bool named = false;
  for (const auto& f : faults)
    named = named || f.find("lang/07.xml: not a language file the game reads (expected 01.xml to 05.xml") != std::string::npos;
  EXPECT_TRUE(named) << (faults.empty() ? "(none)" : faults.front());
  // A language folder without the English file.
  TempDir none;
  std::filesystem::create_directory(none.path() / kLanguageFolder);
  faults = languageFileFaults(none.path());
  // Exactly one fault is expected, and the fatal check also protects the index below from an empty
  // list.
  ASSERT_EQ(faults.size(), 1u);
  EXPECT_NE(faults[0].find("no language files"), std::string::npos);
}

}  // namespace
}  // namespace rl::test
