#pragma once

#include <filesystem>
#include <string>

namespace engine {

// The one policy both of our SQLite files keep: a file is set aside only when SQLite has read it
// and found it is not a database or not sound. A full disk, an I/O error, a read-only folder, a
// missing permission or another process's lock says nothing about the file, which is kept as it is.
class DamagedFile {
  public:
    // True for the result codes that mean SQLite read the file and found it damaged.
    static bool IsDamage(int sqliteCode);
    // True when the file holds bytes but does not even start like a database. Asked before SQLite
    // opens it, because SQLite would delete a journal beside such a file that we mean to keep.
    static bool IsPlainlyNotADatabase(const std::filesystem::path& path);
    // The problem behind a code that is not damage, in words a player can read: "the disk is full".
    static std::string Describe(int sqliteCode);
    // Moves the file to the first free "<name>.corrupt-<n>" beside it, its -wal and -shm files
    // with it (a journal of the damaged file must never be replayed into a fresh one); a name
    // already taken is never overwritten. Returns the new path, or empty when the file could
    // not be moved.
    static std::filesystem::path SetAside(const std::filesystem::path& path);
    // For a journal that is not the file's own: keeps a copy of the file with the journal beside
    // it under the first free "<name>.corrupt-<n>", and takes the journal (and its index) away
    // from the file, which stays where it is. Returns the copy's path, or empty when the pair
    // could not be kept.
    static std::filesystem::path SetAsideJournal(const std::filesystem::path& path);
};

}  // namespace engine
