// The showcase scene through the real window: a lit, fogged 3-D scene with an interface
// button and its label on top, checked pixel by pixel in the screenshot.
#include "RgbPicture.h"
#include "RuntimeFixture.h"

#include "App.h"

#include <sstream>

namespace rl::test {
namespace {

// Frame 1 is the scene's first drawn frame: the scene and its interface, text included.
TEST(ShowcaseScreenshotTest, ShowsALitFoggedSceneWithALabelledButton) {
  for (const char* frame : {"1", "20"}) {
    SCOPED_TRACE(std::string("frame ") + frame);
    TempDir dir;
    std::string png = (dir.path() / "showcase.png").string();
    std::vector<std::string> args{"ridgeline", "--scene", "showcase", "--screenshot", png,
                                  "--at-frame", frame, "--save-dir", dir.path().string()};
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    std::ostringstream out, err;
    int code = app::run(static_cast<int>(argv.size()), argv.data(), out, err);
    if (code != 0 && err.str().find("cannot open the game window") != std::string::npos)
      GTEST_SKIP() << "no display: " << err.str();
    ASSERT_EQ(code, 0) << err.str();

    const RgbPicture img = loadRgbPicture(png);
    ASSERT_FALSE(img.empty());
    ASSERT_EQ(img.width, 1280);
    ASSERT_EQ(img.height, 720);

    // Sky: blue at the top, paler towards the horizon.
    Vec3 zenith = img.at(60, 5), nearHorizon = img.at(60, 200);
    EXPECT_GT(zenith.b, zenith.r + 0.2f);
    EXPECT_GT(nearHorizon.r, zenith.r);

    // Lit ground in front is green; far hills are pulled towards the pale fog colour.
    Vec3 nearGround = img.at(1150, 690), farHills = img.at(1150, 300);
    EXPECT_GT(nearGround.g, nearGround.b + 0.1f);
    EXPECT_GT(farHills.b - farHills.g, nearGround.b - nearGround.g) << "fog adds the sky's blue";

    // The button: orange across its face, with white label pixels in its middle row band.
    Vec3 face = img.at(500, 600);
    EXPECT_GT(face.r, 0.8f);
    EXPECT_GT(face.r - face.b, 0.5f);
    int white = 0;
    for (int x = 500; x < 780; ++x)
      for (int y = 615; y < 645; ++y)
        if (glm::all(glm::greaterThan(img.at(x, y), Vec3(0.85f)))) ++white;
    EXPECT_GT(white, 150) << "label text inside the button";
  }
}

}  // namespace
}  // namespace rl::test
