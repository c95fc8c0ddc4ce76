/*
 * Feeds arbitrary bytes to ServicesConfig::Parse, which must accept them or throw
 * ServicesConfigError naming its source.
 */
#include <cstddef>
#include <cstdint>

#include "FuzzSupport.h"
#include "services/ServicesConfig.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    ExpectLoadOrClearRefusal<ServicesConfigError>(
        data, size,
        [](std::string_view text, std::string_view source) { ServicesConfig::Parse(text, source); });
    return 0;
}
