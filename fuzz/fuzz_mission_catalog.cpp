/*
 * Feeds arbitrary bytes to MissionCatalog::Parse, which must accept them or throw
 * MissionCatalogError naming its source.
 */
#include <cstddef>
#include <cstdint>

#include "FuzzSupport.h"
#include "missions/MissionCatalog.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    ExpectLoadOrClearRefusal<MissionCatalogError>(
        data, size,
        [](std::string_view text, std::string_view source) { MissionCatalog::Parse(text, source); });
    return 0;
}
