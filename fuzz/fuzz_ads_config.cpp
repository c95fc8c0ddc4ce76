/*
 * Feeds arbitrary bytes to AdsConfig::Parse, which must accept them or throw AdsConfigError naming
 * its source.
 */
#include <cstddef>
#include <cstdint>

#include "FuzzSupport.h"
#include "ads/AdsConfig.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    ExpectLoadOrClearRefusal<AdsConfigError>(
        data, size, [](std::string_view text, std::string_view source) { AdsConfig::Parse(text, source); });
    return 0;
}
