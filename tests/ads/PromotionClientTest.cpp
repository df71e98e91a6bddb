/*
 * Checks how promotion lists, remote ad levels and promotion pictures are read. The first tests
 * call the parsing functions directly with small inputs. The rest run a Get_Data_From_Server
 * against a loopback web server whose answers can be switched to broken ones, playing frames until
 * its downloads have ended. The client keeps its picture count in a static, so it is reset around
 * each of those tests.
 */
#include "LoopbackServer.h"
#include "RuntimeFixture.h"

#include "ads/Get_Data_From_Server.h"
#include "ads/PromotionList.h"
#include "ads/ServerCalling.h"
#include "ads/read_date.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/render/ImageWriter.h"
#include "platform/render/Texture.h"

#include <atomic>
#include <mutex>
#include <vector>

namespace rl::test {
namespace {

const std::string kStore = "https://play.google.com/store/apps/details?id=";

// 16 pairs, then five interstitial ids.
std::string promotionList(int pairs = 16, bool withInterstitials = true) {
  std::string text;
  // The space before each id and the line break before each name are there to be cleaned away.
  // Sixteen pairs make 32 entries, and the five interstitial ids bring them to 37.
  for (int k = 1; k <= pairs; ++k) text += " com.maker.game" + std::to_string(k) + ",\nGame " + std::to_string(k) + ",";
  if (withInterstitials) {
    for (int i = 1; i <= 5; ++i) text += "com.maker.inst" + std::to_string(i) + ",";
  }
  return text;
}

// A 512 x 512 sheet whose sixteen icons each have their own colour.
std::vector<uint8_t> iconSheetPixels() {
  std::vector<uint8_t> rgba(512 * 512 * 4);
  for (int y = 0; y < 512; ++y)
    for (int x = 0; x < 512; ++x) {
      // Pixel x 130, y 300 gives 2 * 4 + 1 = slot 9, so its red is 144 and its green 111. A test
      // can tell from one pixel which icon was cut out.
      const int slot = (y / 128) * 4 + x / 128;  // 0 = top left
      uint8_t* p = &rgba[(static_cast<size_t>(y) * 512 + x) * 4];
      p[0] = static_cast<uint8_t>(slot * 16);
      p[1] = static_cast<uint8_t>(255 - slot * 16);
      p[2] = 128;
      p[3] = 255;
    }
  return rgba;
}

// One flat grey, since only the size and the format of these pictures matter to the tests.
std::string jpeg(int w, int h) { return encodeJpeg(w, h, std::vector<uint8_t>(static_cast<size_t>(w) * h * 4, 200)); }

// Taken together, the cases drop whatever stands before the first small letter, and blanks, line
// breaks and exclamation marks wherever they are. An id with no small letter comes out empty.
TEST(PromotionListTest, PackageIdsAreCleanedAsTheStoreNeedsThem) {
  struct Case {
    const char* raw;
    const char* clean;
  } cases[] = {
      {" com.maker.tank\n", "com.maker.tank"},    // leading space, trailing line break
      {"Com.maker.tank", "om.maker.tank"},         // a leading capital goes
      {"com.Maker.Tank2", "com.Maker.Tank2"},      // inner capitals stay
      {"..com.maker.x!!", "com.maker.x"},
      {"co m.ma\r\nker", "com.maker"},
      {"ABC", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(cleanPackageId(c.raw), c.clean) << c.raw;
}

// With no interstitial ids in the list, its last five entries are ordinary names and ids, and they
// are still taken. Slot s holds entry 33 - s, so slot 1 has entry 32 and slot 5 has entry 28.
TEST(PromotionListTest, TheLastFiveEntriesNameTheInterstitialsEvenInAListOfExactly32) {
  std::string why;
  auto list = parsePromotionList(promotionList(16, false), kStore, why);
  ASSERT_TRUE(list) << why;
  EXPECT_EQ(list->links[1], kStore + "com.maker.game1");
  EXPECT_EQ(list->names[16], "Game 16");
  // Entries 28..32: "Game 14", id 15, "Game 15", id 16, "Game 16", cleaned as ids; the
  // last entry is picture 5's, stored at slot 1.
  EXPECT_EQ(list->instLinks[1], kStore + "ame16");
  EXPECT_EQ(list->instLinks[2], kStore + "com.maker.game16");
  EXPECT_EQ(list->instLinks[3], kStore + "ame15");
  EXPECT_EQ(list->instLinks[4], kStore + "com.maker.game15");
  EXPECT_EQ(list->instLinks[5], kStore + "ame14");

  // One pair fewer is refused outright, and the reason must be filled in.
  EXPECT_FALSE(parsePromotionList(promotionList(15, false), kStore, why)) << "31 entries";
  EXPECT_FALSE(why.empty());
}

// Only the numbers 0, 1 and 2 count as priorities here. A missing value, a number written as text,
// a 7 or a broken document all give level 0.
TEST(RemoteAdLevelTest, PriorityOneCountsAsTwoAtTheWeekend) {
  struct Case {
    const char* document;
    int weekday;  // Sunday = 0
    int level;
  } cases[] = {
      {R"({"Priority": 1})", 0, 2},  // Sunday
      {R"({"Priority": 1})", 6, 2},  // Saturday
      {R"({"Priority": 1})", 1, 1},  // Monday
      {R"({"Priority": 2})", 3, 2},
      {R"({"Priority": 0})", 0, 0},
      {R"({})", 0, 0},
      {R"({"Priority": "1"})", 1, 0},
      {R"({"Priority": 7})", 1, 0},
      {R"(not json)", 1, 0},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(read_date::levelFromDocument(c.document, c.weekday, false), c.level)
        << c.document << " on day " << c.weekday;
  }
  // With no priority at all, on a Monday, a development build still gets the highest level.
  EXPECT_EQ(read_date::adLevelFor(std::nullopt, 1, true), 2) << "a development build";
  // The ad level is kept in a static, which would otherwise outlive this test.
  read_date::resetStatics();
}

// The server answers on its own threads while the test plays frames, so the request counter and
// the list switch are atomic and the picture numbers sit behind a mutex.
class PromotionClientTest : public RuntimeFixture {
 protected:
  void SetUp() override {
    Get_Data_From_Server::resetStatics();
    auto& r = server.routes();
    r.Get("/site/com.ridgeline.sniper/compaign.html", [this](const httplib::Request&, httplib::Response& res) {
      // Counted before the broken case is decided, so failed requests count too.
      ++listRequests;
      if (listBroken) {
        res.status = 500;
        return;
      }
      res.set_content(promotionList(), "text/html");
    });
    r.Get("/site/com.ridgeline.sniper/ads.jpg", [this](const httplib::Request&, httplib::Response& res) {
      if (sheetKind == "endless") {
        // The provider never marks the content as done, so this answer goes on until the client
        // hangs up.
        res.set_chunked_content_provider("image/jpeg", [](size_t, httplib::DataSink& sink) {
          static const std::string block(65536, '\xff');
          return sink.write(block.data(), block.size());
        });
      } else if (sheetKind == "trickle") {
        res.set_chunked_content_provider("image/jpeg", [](size_t, httplib::DataSink& sink) {
          std::this_thread::sleep_for(std::chrono::milliseconds(200));
          // The check for a writable sink lets the handler stop once the client has given up.
          return sink.is_writable() && sink.write("\xff", 1);
        });
      } else if (sheetKind == "png") {
        // The header still claims a JPEG, so the client can find out only from the bytes
        // themselves.
        res.set_content("\x89PNG\r\n\x1a\n0000", "image/jpeg");
      } else if (sheetKind == "small") {
        res.set_content(jpeg(256, 256), "image/jpeg");
      } else {
        const auto pixels = iconSheetPixels();
        res.set_content(encodeJpeg(512, 512, pixels, 95), "image/jpeg");
      }
    });
    r.Get(R"(/site/inst1/(\d+)\.jpg)", [this](const httplib::Request& req, httplib::Response& res) {
      std::lock_guard lock(mutex);
      // The number in the address is the picture the client picked, noted in the order of the
      // requests.
      pictures.push_back(std::stoi(req.matches[1]));
      res.set_content(jpeg(64, 36), "image/jpeg");
    });
    ASSERT_TRUE(server.start());
  }
  void TearDown() override { Get_Data_From_Server::resetStatics(); }

  Get_Data_From_Server& client() {
    GameObject& o = rt().createObject("AdsObject");
    auto& c = o.addComponent<Get_Data_From_Server>();
    c.MyWebLink = server.url("/site/");
    c.my_package_id = "com.ridgeline.sniper";
    c.storeDetailsAddress = kStore;
    // Short enough to keep the trickle case quick: at one byte every 200 ms, only about seven
    // bytes arrive in that time.
    c.downloadDeadlineMs = 1500;
    return c;
  }
  // Plays frames until the client has nothing on its way; returns the frames played.
  int settle(Get_Data_From_Server& c) {
    int played = 0;
    // The frame comes before the check, because a new client may have nothing in flight until it
    // has been played once. The cap of 3000 frames, each after a sleep of 2 ms, ends the wait
    // after six seconds or more if a download hangs.
    do {
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
      frames(1);
      ++played;
    } while (c.downloadsInFlight() > 0 && played < 3000);
    return played;
  }
  std::vector<int> requestedPictures() {
    // Returns a copy made under the lock, so the caller can read it while the server goes on
    // adding.
    std::lock_guard lock(mutex);
    return pictures;
  }

  LoopbackServer server;
  std::atomic<int> listRequests{0};
  std::atomic<bool> listBroken{false};
  std::string sheetKind = "good";
  std::mutex mutex;
  std::vector<int> pictures;
};

TEST_F(PromotionClientTest, ListIconsAndAPictureArriveAndALaterSceneFetchesTheSecondPicture) {
  auto& c = client();
  settle(c);
  ASSERT_TRUE(c.LinksGot);
  EXPECT_EQ(c.native_names[3], "Game 3");
  EXPECT_EQ(c.native_links[3], kStore + "com.maker.game3");
  // The ids are stored in reverse: the last in the list, inst5, lands in slot 1 and inst1 in slot
  // 5.
  EXPECT_EQ(c.inst_links[1], kStore + "com.maker.inst5");
  EXPECT_EQ(c.top_new_games_links[5], kStore + "com.maker.inst1");

  ASSERT_TRUE(c.NativeIconGot);
  // Slot 1 is the sheet's top-left icon, slot 16 its bottom-right (JPEG is lossy).
  ASSERT_TRUE(c.native_images[1] && c.native_images[16]);
  EXPECT_EQ(c.native_images[1]->width(), 128);
  // This is the red byte of the icon's centre pixel, row 64 and column 64. Slot 1 was painted with
  // red 0 and slot 16 with 240, and 6 is the allowance for JPEG loss.
  EXPECT_NEAR(c.native_images[1]->pixels()[64 * 128 * 4 + 64 * 4], 0, 6);
  EXPECT_NEAR(c.native_images[16]->pixels()[64 * 128 * 4 + 64 * 4], 15 * 16, 6);
  // The extra 1 picks the green byte. Slot 6 is the sheet's index 5, painted with green 255 - 80 =
  // 175.
  EXPECT_NEAR(c.native_images[6]->pixels()[64 * 128 * 4 + 64 * 4 + 1], 255 - 5 * 16, 6);
  EXPECT_FALSE(c.native_images[0]) << "slot 0 stays empty";

  ASSERT_EQ(Get_Data_From_Server::inst_counter, 1);
  const int first = requestedPictures().at(0);
  // Picture n belongs to link slot 6 - n because of the reversed order, so picture 5 goes with
  // slot 1.
  EXPECT_EQ(c.Selected_inst_links[1], c.inst_links[6 - first]);
  ASSERT_TRUE(c.Selected_Inst_images[1]);

  // A later scene's caller asks for the second picture, never the same number again.
  rt().createObject("ServerCalling").addComponent<ServerCalling>();
  settle(c);
  ASSERT_EQ(requestedPictures().size(), 2u);
  EXPECT_NE(requestedPictures()[1], first);
  EXPECT_EQ(Get_Data_From_Server::inst_counter, 2);
  EXPECT_EQ(c.Selected_inst_links[2], c.inst_links[6 - requestedPictures()[1]]);
  EXPECT_EQ(listRequests.load(), 1) << "the list had arrived: not asked again";
}

TEST_F(PromotionClientTest, SuccessivePictureNumbersNeverRepeat) {
  auto& c = client();
  settle(c);
  for (int i = 0; i < 40; ++i) {
    c.DownloadInterstitialPicture();
    settle(c);
  }
  const auto numbers = requestedPictures();
  // One picture comes with the first settle and 40 from the loop.
  ASSERT_EQ(numbers.size(), 41u);
  // Only neighbours are compared: with five numbers for 41 downloads, repeats further apart can't
  // be avoided.
  for (size_t i = 1; i < numbers.size(); ++i) {
    EXPECT_NE(numbers[i], numbers[i - 1]) << "download " << i;
    EXPECT_GE(numbers[i], 1);
    EXPECT_LE(numbers[i], 5);
  }
  EXPECT_EQ(Get_Data_From_Server::inst_counter, 2) << "only two pictures reach the selected lists";
}

TEST_F(PromotionClientTest, ABadServerLeavesThePackagedEntriesWhileTheGameKeepsPlaying) {
  struct Case {
    bool listBroken;
    const char* sheet;
  } cases[] = {
      {true, "good"},       // 500 for the list: nothing else is asked
      {false, "endless"},   // an icon sheet that never ends: cut at the cap
      {false, "trickle"},   // a byte every 200 ms: ended by the deadline
      {false, "png"},       // not a JPEG
      {false, "small"},     // a JPEG of the wrong size
  };
  for (const auto& k : cases) {
    listBroken = k.listBroken;
    sheetKind = k.sheet;
    // A new capture for each case, so a warning from an earlier one can't satisfy the check below.
    log::Capture capture;
    auto& c = client();
    const int played = settle(c);
    EXPECT_FALSE(c.NativeIconGot) << k.sheet;
    for (const auto& icon : c.native_images) EXPECT_FALSE(icon) << k.sheet;
    // The list and the icon sheet fail separately: a bad sheet leaves the links in place.
    EXPECT_EQ(c.LinksGot, !k.listBroken) << k.sheet;
    EXPECT_FALSE(capture.warnings().empty()) << k.sheet << ": the failure is said in the log";
    EXPECT_LT(played, 3000) << k.sheet << ": the download never ended";
    if (std::string(k.sheet) == "trickle") EXPECT_GT(played, 30) << "frames kept coming while it trickled";
    // The next case makes its own client in the same runtime, so this one is switched off and the
    // shared statics are cleared first.
    c.gameObject().setActive(false);
    Get_Data_From_Server::resetStatics();
  }
}

}  // namespace
}  // namespace rl::test
