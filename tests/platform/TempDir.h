/*
 * Gives a test its own folder, named after the test, the process id and a running number, so that
 * parallel processes and several folders in one test do not collide.
 */
#pragma once
// A fresh folder under the system temp folder for one test, removed with its content.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <string>

namespace engine {

class TempDir {
 public:
  TempDir() {
    // Shared by every TempDir in the process.
    static int made = 0;
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string("crypt-") + (test ? test->name() : "test");
    // The unsigned char parameter matters: isalnum is undefined for negative values.
    std::replace_if(name.begin(), name.end(), [](unsigned char c) { return !std::isalnum(c) && c != '-'; }, '_');
    name += "-" + std::to_string(::getpid()) + "-" + std::to_string(++made);
    path_ = std::filesystem::temp_directory_path() / name;
    // Process ids are reused, so a folder left by a killed run could have this name.
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
  }
  ~TempDir() {
    // The error code form keeps a failed removal from throwing out of the destructor.
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  // A copy would delete the folder while the other object still uses it.
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::filesystem::path& path() const { return path_; }
  std::filesystem::path operator/(const std::filesystem::path& sub) const { return path_ / sub; }

 private:
  std::filesystem::path path_;
};

}  // namespace engine
