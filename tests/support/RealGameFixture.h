#pragma once

#include <filesystem>
#include <string>

#include <gtest/gtest.h>

namespace testing_support {

// The real game's binary (CTest names it in SNIPER_BINARY) and a temporary folder of the test's
// own, removed after it unless it failed. Without a binary the test is skipped: run alone,
// outside CTest.
class RealGameFixture : public ::testing::Test {
  protected:
    // The folder is made under /tmp as `folderName`.XXXXXX.
    explicit RealGameFixture(std::string folderName) : folderName_(std::move(folderName)) {}

    // A fixture's own SetUp calls this first and returns when it skipped or failed.
    void SetUp() override;
    void TearDown() override;
    bool Ready() const { return !IsSkipped() && !HasFatalFailure(); }

    std::string binary_;
    std::filesystem::path work_;

  private:
    std::string folderName_;
};

}  // namespace testing_support
