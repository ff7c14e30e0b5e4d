// The trace file: every line written whole as it comes, and a write the disk refuses is
// reported when the file is closed, never passed over.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/Trace.h"
#include "tests/core/TestWorld.h"

namespace engine {
namespace {

std::string Contents(const std::filesystem::path& file) {
  std::ostringstream text;
  text << std::ifstream(file).rdbuf();
  return text.str();
}

TEST(TraceFile, HoldsEveryLineAndClosesCleanly) {
  const std::filesystem::path dir = testing::TempDir();
  Trace trace;
  ASSERT_TRUE(trace.OpenFile((dir / "trace.jsonl").string()));
  trace.SetClock(2, 0.05);
  trace.Emit("mark", {{"n", 1}});
  trace.Emit("mark", {{"n", 2}});
  EXPECT_TRUE(trace.CloseFile()) << trace.error();
  EXPECT_EQ(Contents(dir / "trace.jsonl"),
            "{\"frame\":2,\"time\":0.05,\"kind\":\"mark\",\"n\":1}\n{\"frame\":2,\"time\":0.05,\"kind\":\"mark\",\"n\":2}\n");
  std::filesystem::remove_all(dir);
}

// /dev/full refuses every write with ENOSPC, as a full disk does.
TEST(TraceFile, AWriteTheDiskRefusesIsReportedWithTheFile) {
  Trace trace;
  ASSERT_TRUE(trace.OpenFile("/dev/full"));
  for (int i = 0; i < 3; ++i) trace.Emit("mark", {{"text", std::string(3000, 'x')}});
  EXPECT_FALSE(trace.CloseFile());
  EXPECT_EQ(trace.error(), "cannot write the trace to /dev/full: No space left on device");
}

TEST(TraceFile, AFileThatCannotBeMadeSaysWhy) {
  Trace trace;
  EXPECT_FALSE(trace.OpenFile("/nonexistent-folder/trace.jsonl"));
  EXPECT_EQ(trace.error(), "cannot write the trace to /nonexistent-folder/trace.jsonl: No such file or directory");
  EXPECT_FALSE(trace.enabled());
}

}  // namespace
}  // namespace engine
