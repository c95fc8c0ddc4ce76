#include "support/RealGameFixture.h"

#include <cstdlib>
#include <system_error>
#include <vector>

#include <unistd.h>

namespace testing_support {

void RealGameFixture::SetUp() {
    const char* binary = std::getenv("SNIPER_BINARY");
    if (!binary || !*binary) {
        GTEST_SKIP() << "SNIPER_BINARY is not set (CTest sets it to the built game)";
    }
    binary_ = binary;
    std::string pattern = "/tmp/" + folderName_ + ".XXXXXX";
    std::vector<char> writable(pattern.begin(), pattern.end());
    writable.push_back('\0');
    ASSERT_NE(::mkdtemp(writable.data()), nullptr);
    work_ = writable.data();
}

void RealGameFixture::TearDown() {
    // A failed test's folder stays, with the runs' logs and profiles, for whoever reads its failure.
    if (!work_.empty() && !HasFailure()) {
        std::error_code ignored;
        std::filesystem::remove_all(work_, ignored);
    }
}

}  // namespace testing_support
