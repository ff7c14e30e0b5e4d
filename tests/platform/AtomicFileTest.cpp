/*
 * Checks that whole-file writes and reads keep every byte, create missing parent folders, and
 * report failure through a return value and an error text.
 */
#include "engine/platform/AtomicFile.h"

#include <gtest/gtest.h>

#include "tests/platform/TempDir.h"

namespace engine {
namespace {

using namespace std::string_literals;

TEST(AtomicFile, WritesAndReadsBytesExactly) {
  TempDir dir;
  // The s suffix keeps the zero byte and what follows; a plain literal would end there.
  const std::string bytes = "line\r\n\0\xff end"s;
  ASSERT_TRUE(WriteFileAtomic(dir / "a" / "b.bin", bytes));
  EXPECT_EQ(ReadFile(dir / "a" / "b.bin"), bytes);
  ASSERT_TRUE(WriteFileAtomic(dir / "a" / "b.bin", ""));
  EXPECT_EQ(ReadFile(dir / "a" / "b.bin"), "");
}

TEST(AtomicFile, ReadsNothingButRegularFiles) {
  TempDir dir;
  EXPECT_EQ(ReadFile(dir / "missing"), std::nullopt);
  EXPECT_EQ(ReadFile(dir.path()), std::nullopt);
}

TEST(AtomicFile, FailureSaysWhatAndWhere) {
  TempDir dir;
  ASSERT_TRUE(WriteFileAtomic(dir / "plain", "x"));
  std::string error;
  // A regular file stands where the parent folder should be, which fails for every user.
  EXPECT_FALSE(WriteFileAtomic(dir / "plain" / "inside.txt", "y", &error));
  EXPECT_NE(error.find((dir / "plain").string()), std::string::npos) << error;
  EXPECT_EQ(ReadFile(dir / "plain"), "x");
}

}  // namespace
}  // namespace engine
