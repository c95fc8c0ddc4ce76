#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "platform/automation/ScriptParser.h"

// Any text parses into steps or into one "script:LINE: why" error; never both, never a crash.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto result = engine::ScriptParser::Parse(text);
    if (!result.ok() && result.error.rfind("script:", 0) != 0) {
        std::fprintf(stderr, "parse error without its line: %s\n", result.error.c_str());
        std::abort();
    }
    return 0;
}
