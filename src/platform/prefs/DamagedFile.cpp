/*
 * Tells a damaged SQLite file from one that merely cannot be used now, and moves damaged files or
 * foreign journals out of the way under a free name. The checks work on a result code SQLite gave
 * or on the file's first bytes, without opening a database. File system errors are taken as error
 * codes, so a failed move comes back as an empty path for the caller to handle.
 */
#include "platform/prefs/DamagedFile.h"

#include <sqlite3.h>

#include <cstring>
#include <fstream>
#include <system_error>

namespace engine {
namespace {

std::filesystem::path WithSuffix(std::filesystem::path path, const std::string& suffix) {
    path += suffix;
    return path;
}

bool Taken(const std::filesystem::path& path) {
    std::error_code error;
    // A name we cannot even look at (type "none") counts as taken: it must not be written over.
    return std::filesystem::symlink_status(path, error).type() != std::filesystem::file_type::not_found;
}

// A candidate is free only when its -wal and -shm names are free too, since those are filled next.
// If save.db.corrupt-1 is gone but save.db.corrupt-1-wal is still there, the answer is
// save.db.corrupt-2, if that is free.
std::filesystem::path FreeSetAsidePath(const std::filesystem::path& path) {
    for (int n = 1;; ++n) {
        const std::filesystem::path candidate = WithSuffix(path, ".corrupt-" + std::to_string(n));
        if (!Taken(candidate) && !Taken(WithSuffix(candidate, "-wal")) &&
            !Taken(WithSuffix(candidate, "-shm"))) {
            return candidate;
        }
    }
}

void MoveCompanion(const std::filesystem::path& from, const std::filesystem::path& to) {
    std::error_code error;
    if (std::filesystem::exists(from, error)) {
        std::filesystem::rename(from, to, error);
        // A companion that cannot be moved is deleted, because it would otherwise sit beside
        // whatever file next takes the old name.
        if (error) {
            std::filesystem::remove(from, error);
        }
    }
}

}  // namespace

bool DamagedFile::IsDamage(int sqliteCode) {
    // The low byte is the primary code and extended codes add detail above it, so 267 (256 + 11)
    // still counts as SQLITE_CORRUPT, 11.
    const int primary = sqliteCode & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

bool DamagedFile::IsPlainlyNotADatabase(const std::filesystem::path& path) {
    static constexpr char kHeader[] = "SQLite format 3";  // and its terminating zero: 16 bytes
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error) || std::filesystem::file_size(path, error) == 0 ||
        error) {
        return false;
    }
    std::ifstream file(path, std::ios::binary);
    char start[sizeof kHeader] = {};
    // A file that cannot be read says nothing about its bytes.
    if (!file.read(start, sizeof start)) {
        // A file shorter than 16 bytes is judged by what it has: "SQLit" could be a header cut
        // short and gives false, while "hello" gives true.
        return file.gcount() > 0 && std::memcmp(start, kHeader, static_cast<size_t>(file.gcount())) != 0;
    }
    return std::memcmp(start, kHeader, sizeof kHeader) != 0;
}

std::string DamagedFile::Describe(int sqliteCode) {
    switch (sqliteCode & 0xff) {
        case SQLITE_FULL:
            return "the disk is full";
        case SQLITE_READONLY:
            return "the profile folder is read-only";
        case SQLITE_PERM:
        case SQLITE_AUTH:
            return "the game may not write its profile";
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
            return "another program holds the profile";
        case SQLITE_NOMEM:
            return "the device is out of memory";
        case SQLITE_CANTOPEN:
            return "the profile folder cannot be written";
        default:
            return "the disk cannot be written";
    }
}

std::filesystem::path DamagedFile::SetAside(const std::filesystem::path& path) {
    const std::filesystem::path aside = FreeSetAsidePath(path);
    std::error_code error;
    std::filesystem::rename(path, aside, error);
    if (error) {
        return {};
    }
    MoveCompanion(WithSuffix(path, "-wal"), WithSuffix(aside, "-wal"));
    MoveCompanion(WithSuffix(path, "-shm"), WithSuffix(aside, "-shm"));
    return aside;
}

std::filesystem::path DamagedFile::SetAsideJournal(const std::filesystem::path& path) {
    const std::filesystem::path aside = FreeSetAsidePath(path);
    std::error_code error;
    // Copy first, then move the journal: if either step fails the copy is removed and the profile
    // still has its journal, as before. The -shm index goes last, once the pair is kept.
    std::filesystem::copy_file(path, aside, error);
    if (!error) {
        std::filesystem::rename(WithSuffix(path, "-wal"), WithSuffix(aside, "-wal"), error);
    }
    if (error) {
        std::filesystem::remove(aside, error);
        return {};
    }
    std::filesystem::remove(WithSuffix(path, "-shm"), error);
    return aside;
}

}  // namespace engine
