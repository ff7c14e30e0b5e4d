// Everything this program writes, and the `crypt` runs it starts, goes into one folder of
// its own under the system's temporary folder, removed at the end.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <string>

namespace {

class SaveTempFolder : public ::testing::Environment {
 public:
  void SetUp() override {
    const char* outer = getenv("TMPDIR");
    folder_ = std::filesystem::path(outer && *outer ? outer : "/tmp") / ("crypt-save-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder_);
    setenv("TMPDIR", folder_.c_str(), 1);
  }
  void TearDown() override {
    std::error_code ec;
    std::filesystem::remove_all(folder_, ec);
  }

 private:
  std::filesystem::path folder_;
};

[[maybe_unused]] ::testing::Environment* const kFolder = ::testing::AddGlobalTestEnvironment(new SaveTempFolder);

}  // namespace
