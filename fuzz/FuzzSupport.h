#pragma once

#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

// A loader may refuse what it is given, but only with its own error, and that error
// must name the file it read: a player who edited a data file by hand needs to know which.
template <typename Error, typename Load>
void ExpectLoadOrClearRefusal(const uint8_t* data, size_t size, Load load) {
    static constexpr std::string_view kSource = "fuzzed.json";
    const std::string text(reinterpret_cast<const char*>(data), size);
    try {
        load(std::string_view(text), kSource);
    } catch (const Error& error) {
        if (std::string_view(error.what()).find(kSource) == std::string_view::npos) {
            std::fprintf(stderr, "refusal does not name the file: %s\n", error.what());
            std::abort();
        }
    }
}
