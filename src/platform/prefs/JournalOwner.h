#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

namespace engine {

// Whether the write-ahead journal ("-wal") beside a profile is its own. SQLite replays any sound
// journal it finds into the file beside it, and nothing in a journal names its file: one copied
// from another profile, or left by another database, would replace the player's values in silence.
// So every write of ours also writes the file's first page, which carries the profile's own
// number; a journal whose committed first page carries another one, or whose pages are of another
// size, came from elsewhere.
class JournalOwner {
  public:
    // Why the journal beside `database` is not its own, in a sentence for the log; empty when it
    // may be (also when there is no journal, or nothing committed in it to tell by).
    static std::string WhyForeign(const std::filesystem::path& database);
    // The number a profile's first page carries (its header's user version), 0 when unreadable.
    static uint32_t ProfileNumber(const std::filesystem::path& database);
};

}  // namespace engine
