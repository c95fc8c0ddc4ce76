/*
 * Uses the first input byte to pick one of two parsers and hands it the remaining bytes as text.
 */
#include <cstddef>
#include <cstdint>
#include <stdexcept>

#include "FuzzSupport.h"
#include "frontend/LinksConfig.h"
#include "menus/RifleStats.h"

// The shop's rifle table and the menus' outside links: two small files, one target.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // An empty input has no selector byte to read.
    if (size == 0) {
        return 0;
    }
    // The lowest bit decides: 0x01 goes to RifleStats, 0x02 to LinksConfig.
    if (data[0] & 1) {
        ExpectLoadOrClearRefusal<std::runtime_error>(
            data + 1, size - 1,
            [](std::string_view text, std::string_view source) { RifleStats::Parse(text, source); });
    } else {
        ExpectLoadOrClearRefusal<LinksConfigError>(
            data + 1, size - 1, [](std::string_view text, std::string_view source) {
                LinksConfig::Parse(std::string(text), std::string(source));
            });
    }
    return 0;
}
