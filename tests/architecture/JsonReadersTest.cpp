#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;

// The scenes are built from typed data the loaders checked at start-up; a builder that read JSON
// again would read fields no check has seen.
TEST(JsonReaders, NothingUnderContentReadsJson) {
    const fs::path content = fs::path(SNIPER_SOURCE_DIR) / "src" / "content";
    ASSERT_TRUE(fs::is_directory(content)) << content;
    std::ostringstream readers;
    int read = 0;
    for (const auto& entry : fs::recursive_directory_iterator(content)) {
        if (!entry.is_regular_file()) {
            continue;
        }
        ++read;
        std::ifstream in(entry.path());
        std::string text;
        for (int line = 1; std::getline(in, text); ++line) {
            if (text.find("nlohmann") != std::string::npos) {
                readers << fs::relative(entry.path(), content).string() << ":" << line << ": " << text
                        << "\n";
            }
        }
    }
    EXPECT_GT(read, 50) << "the files of src/content were not read";
    EXPECT_EQ(readers.str(), "") << "JSON read under src/content:\n" << readers.str();
}

}  // namespace
