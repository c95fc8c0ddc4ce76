/*
 * Feeds arbitrary bytes to GameData::Parse, which must accept them or throw GameDataError naming
 * its source.
 */
#include <cstddef>
#include <cstdint>

#include "FuzzSupport.h"
#include "profile/GameData.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    ExpectLoadOrClearRefusal<GameDataError>(
        data, size, [](std::string_view text, std::string_view source) { GameData::Parse(text, source); });
    return 0;
}
