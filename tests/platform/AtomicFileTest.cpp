#include "engine/platform/AtomicFile.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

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

TEST(AtomicFile, WritersRacingOnOneFileEachPutAWholeTextInPlace) {
  // Two games saving to one data folder: every write must succeed, and a reader must only
  // ever find one writer's whole text, never an empty or a partial file.
  TempDir dir;
  const std::filesystem::path file = dir / "save.xml";
  const std::vector<std::string> texts = {std::string(20000, 'a'), std::string(30000, 'b')};
  ASSERT_TRUE(WriteFileAtomic(file, texts[0]));
  constexpr int kWrites = 200;
  std::vector<int> failures(texts.size(), 0);
  std::vector<std::thread> writers;
  for (size_t w = 0; w < texts.size(); ++w)
    writers.emplace_back([&, w] {
      for (int i = 0; i < kWrites; ++i) failures[w] += WriteFileAtomic(file, texts[w]) ? 0 : 1;
    });
  int bad = 0;
  for (int i = 0; i < 2 * kWrites; ++i) {
    const auto text = ReadFile(file);
    if (!text || (*text != texts[0] && *text != texts[1])) ++bad;
  }
  for (auto& writer : writers) writer.join();
  EXPECT_EQ(failures, (std::vector<int>{0, 0}));
  EXPECT_EQ(bad, 0) << "reads that found no file, or not one whole text";
  const auto left = std::distance(std::filesystem::directory_iterator(dir.path()), {});
  EXPECT_EQ(left, 1) << "temp files left behind";
}

TEST(AtomicFile, AFailedWriteLeavesNoTempFile) {
  TempDir dir;
  std::filesystem::create_directories(dir / "taken");
  // A folder where the file should be: the rename fails after the temp file is written.
  EXPECT_FALSE(WriteFileAtomic(dir / "taken", "x"));
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1);
}

}  // namespace
}  // namespace engine
