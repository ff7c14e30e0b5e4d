/*
 * Checks how a renderer's name and a requested tier become drawing settings, and how frame timings
 * become the numbers on the readout. These are plain calls on strings and values, so the tests
 * need no window or world. QualityForRenderer picks a tier from the name, and SettingsFor must
 * agree with it when asked for Auto. Tier names must also survive a round trip through text.
 */
#include <gtest/gtest.h>

#include "engine/render/FrameStats.h"
#include "engine/render/RenderQuality.h"
#include "engine/render/RenderView.h"

namespace engine::testing {
namespace {

TEST(RenderQuality, SoftwareRenderersGetTheLowestTier) {
  // The AMD name contains "LLVM" although it is real hardware, so matching on that word alone
  // would put it in the wrong tier. An empty name gets High.
  const struct {
    const char* renderer;
    RenderQuality tier;
  } cases[] = {
      {"llvmpipe (LLVM 15.0.6, 256 bits)", RenderQuality::Low},
      {"softpipe", RenderQuality::Low},
      {"Google SwiftShader", RenderQuality::Low},
      {"ANGLE (Google, Vulkan 1.3.0 (SwiftShader Device (Subzero) (0x0000C0DE)), SwiftShader driver)",
       RenderQuality::Low},
      {"Software Rasterizer", RenderQuality::Low},
      {"Apple Software Renderer", RenderQuality::Low},
      {"Microsoft Basic Render Driver", RenderQuality::Low},
      {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", RenderQuality::High},
      {"AMD Radeon RX 6600 (radeonsi, navi23, LLVM 15.0.6, DRM 3.49)", RenderQuality::High},
      {"NVIDIA GeForce GTX 1060/PCIe/SSE2", RenderQuality::High},
      {"Mali-G52", RenderQuality::High},
      {"", RenderQuality::High},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(QualityForRenderer(c.renderer), c.tier) << c.renderer;
    EXPECT_EQ(SettingsFor(RenderQuality::Auto, c.renderer).tier, c.tier) << c.renderer;
  }
}

TEST(RenderQuality, TiersSpendMoreAsTheyRise) {
  const QualitySettings low = SettingsFor(RenderQuality::Low), medium = SettingsFor(RenderQuality::Medium),
                        high = SettingsFor(RenderQuality::High);
  // An explicit tier holds whatever the renderer, but a software one is never asked to
  // multisample or filter anisotropically.
  const QualitySettings software = SettingsFor(RenderQuality::High, "llvmpipe (LLVM 15.0.6, 256 bits)");
  EXPECT_EQ(software.tier, RenderQuality::High);
  EXPECT_EQ(software.renderScale, 1);
  EXPECT_EQ(software.samples, 0);
  EXPECT_EQ(software.anisotropy, 1);
  EXPECT_EQ(SettingsFor(RenderQuality::Low, "NVIDIA GeForce").tier, RenderQuality::Low);
  for (const QualitySettings* q : {&low, &medium, &high}) {
    EXPECT_GT(q->renderScale, 0);
    EXPECT_LE(q->renderScale, 1);
    EXPECT_GE(q->lightsPerDraw, 1);
    EXPECT_LE(q->lightsPerDraw, kMaxLightsPerDraw);
  }
  EXPECT_EQ(high.renderScale, 1) << "the highest tier draws every pixel";
  EXPECT_EQ(high.lightsPerDraw, kMaxLightsPerDraw);
  // Neighbouring tiers may share a value, so these steps only forbid going down; samples and
  // anisotropy must differ between the two ends.
  EXPECT_LE(low.renderScale, medium.renderScale);
  EXPECT_LE(medium.renderScale, high.renderScale);
  EXPECT_LE(low.lightsPerDraw, medium.lightsPerDraw);
  EXPECT_LT(low.samples, high.samples);
  EXPECT_LT(low.anisotropy, high.anisotropy);
}

TEST(RenderQuality, NamesReadBackAndNothingElseParses) {
  for (RenderQuality q : {RenderQuality::Auto, RenderQuality::Low, RenderQuality::Medium, RenderQuality::High})
    EXPECT_EQ(ParseRenderQuality(RenderQualityName(q)), q);
  // Parsing is exact: a capital letter, a trailing space or a number gives nullopt and does not
  // fall back to Auto.
  for (const char* bad : {"", "Low", "ultra", "low ", "1"}) EXPECT_EQ(ParseRenderQuality(bad), std::nullopt) << bad;
}

TEST(FrameStats, RateFromIntervalsAndTimesFromWork) {
  FrameStats stats;
  EXPECT_EQ(stats.Readout(), "");
  // Frames 20 ms apart, busy for 10 ms but one of 18 ms; then the old ones roll out.
  for (int i = 0; i < 59; ++i) stats.Record(0.02, 0.01);
  // The rate comes from the interval, 1 / 0.02 = 50, not from the work time. The mean is (590 +
  // 18) / 60 = 10.13 ms, which the readout shows as 10.1.
  stats.Record(0.02, 0.018);
  EXPECT_NEAR(stats.fps(), 50, 1e-6);
  EXPECT_NEAR(stats.worstWorkMs(), 18, 1e-6);
  EXPECT_NEAR(stats.meanWorkMs(), (59 * 10 + 18) / 60.0, 1e-6);
  EXPECT_EQ(stats.Readout(), "50 fps  10.1 ms  worst 18.0 ms");
  // Sixty new frames push out all sixty old ones, the 18 ms peak included, so the worst falls to
  // 5.
  for (int i = 0; i < 60; ++i) stats.Record(0.01, 0.005);
  EXPECT_NEAR(stats.fps(), 100, 1e-6);
  EXPECT_NEAR(stats.worstWorkMs(), 5, 1e-6);
}

}  // namespace
}  // namespace engine::testing
