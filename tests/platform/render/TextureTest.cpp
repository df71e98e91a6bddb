/*
 * Covers textures, materials and what the renderer reports without a window. Textures go through a
 * PNG round trip and through bad input, which must leave a white 1 x 1 fallback and a log line
 * naming the source. The later tests check failed image writes and how long debug lines and
 * tracers are counted.
 */
#include "RuntimeFixture.h"

#include "platform/core/Log.h"
#include "platform/render/ImageWriter.h"
#include "platform/render/Material.h"
#include "platform/render/Renderer.h"

#include <fstream>

namespace rl::test {
namespace {

TEST(TextureTest, FilesLoadAndBadOnesFallBackToWhite) {
  TempDir dir;
  // Four RGBA pixels; the last has an alpha of 40, so a loader that drops or premultiplies alpha
  // would fail.
  std::vector<uint8_t> pixels{255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 10, 20, 30, 40};
  auto good = (dir.path() / "good.png").string();
  ASSERT_TRUE(writePng(good, 2, 2, pixels));
  auto loaded = Texture::load(good);
  EXPECT_FALSE(loaded->isFallback());
  EXPECT_EQ(loaded->width(), 2);
  EXPECT_EQ(loaded->pixels(), pixels);

  // The temporary stream closes at the end of the statement, so the file is complete before it is
  // loaded.
  std::ofstream(dir.path() / "broken.png") << "definitely not a png";
  for (std::string bad : {(dir.path() / "missing.png").string(), (dir.path() / "broken.png").string()}) {
    // A new capture for each path keeps one file's message from satisfying the check for the next.
    log::Capture capture;
    Material material(Vec4(0.5f, 0.5f, 0.5f, 1));
    material.setTextureFile(bad);
    ASSERT_TRUE(material.texture);
    EXPECT_TRUE(material.texture->isFallback());
    EXPECT_EQ(material.texture->width(), 1);
    EXPECT_EQ(material.texture->pixels(), std::vector<uint8_t>(4, 255));
    EXPECT_TRUE(capture.contains(bad)) << bad;
  }

  log::Capture capture;
  // 4 x 4 RGBA needs 64 bytes; 7 are given.
  Texture wrongSize(4, 4, std::vector<uint8_t>(7, 0), "short");
  EXPECT_TRUE(wrongSize.isFallback());
  EXPECT_TRUE(capture.contains("short"));
}

TEST(TextureTest, MaterialColourAndTint) {
  Material m(Vec4(0.5f, 1.0f, 1.0f, 1.0f));
  m.tint = Vec4(1.0f, 0.5f, 1.0f, 0.25f);
  EXPECT_EQ(m.finalColor(), Vec4(0.5f, 0.5f, 1.0f, 0.25f));
  EXPECT_EQ(&m.textureOrWhite(), Texture::white().get());
}

class ScreenshotTest : public RuntimeFixture {};

TEST_F(ScreenshotTest, UnwritablePathsAndHeadlessRunsReportFailure) {
  log::Capture capture;
  EXPECT_FALSE(writePng("/nonexistent-dir/x.png", 1, 1, std::vector<uint8_t>(4, 0)));
  EXPECT_TRUE(capture.contains("/nonexistent-dir/x.png"));
  // 2 x 2 needs 16 bytes, so the 4 given are refused.
  EXPECT_FALSE(writePng("/tmp/x.png", 2, 2, std::vector<uint8_t>(4, 0)));
  // Headless there is no frame to save.
  EXPECT_FALSE(rt().system<Renderer>().saveScreenshot("/tmp/never.png"));
  EXPECT_TRUE(capture.contains("no frame"));
}

TEST_F(ScreenshotTest, TracersLastTheirTimeAndLinesOneFrame) {
  Renderer& r = rt().system<Renderer>();
  r.addTracer({0, 0, 0}, {0, 0, 10}, Vec4(1), 0.5f);
  r.drawLine({0, 0, 0}, {1, 1, 1});
  r.drawLines({{{0, 0, 0}, {1, 0, 0}}, {{0, 0, 0}, {0, 1, 0}}});
  frames(1);
  // One tracer, one single line and two from the batch make 4; a frame later the tracer alone is
  // left.
  EXPECT_EQ(r.stats().lines, 4);
  frames(1);
  EXPECT_EQ(r.stats().lines, 1);
  seconds(0.5);
  EXPECT_EQ(r.stats().lines, 0);
  EXPECT_EQ(r.tracerCount(), 0u);
}

}  // namespace
}  // namespace rl::test
