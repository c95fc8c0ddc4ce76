/*
 * Reads the raw bytes of a database and its -wal file to decide whether the two belong together,
 * without SQLite. WhyForeign checks the journal's header, then walks its frames with a running
 * checksum to find the first page as last committed, and compares page size and profile number
 * with the database's own header. Doubt on the way, such as a missing file, a bad header checksum
 * or no commit, gives an empty answer, so the journal is not called foreign.
 */
#include "platform/prefs/JournalOwner.h"

#include <array>
#include <fstream>
#include <vector>

namespace engine {
namespace {

constexpr size_t kDatabaseHeaderSize = 100;
constexpr size_t kPageSizeAt = 16;
constexpr size_t kProfileNumberAt = 60;
constexpr size_t kJournalHeaderSize = 32;
constexpr size_t kFrameHeaderSize = 24;
constexpr uint32_t kJournalMagicLittle = 0x377f0682;
constexpr uint32_t kJournalMagicBig = 0x377f0683;

uint32_t BigEndian(const unsigned char* bytes) {
    return static_cast<uint32_t>(bytes[0]) << 24 | static_cast<uint32_t>(bytes[1]) << 16 |
           static_cast<uint32_t>(bytes[2]) << 8 | static_cast<uint32_t>(bytes[3]);
}

uint32_t LittleEndian(const unsigned char* bytes) {
    return static_cast<uint32_t>(bytes[3]) << 24 | static_cast<uint32_t>(bytes[2]) << 16 |
           static_cast<uint32_t>(bytes[1]) << 8 | static_cast<uint32_t>(bytes[0]);
}

bool ReadAt(std::ifstream& file, uint64_t offset, unsigned char* into, size_t count) {
    // An earlier read past the end leaves the stream failed, and seekg would then do nothing, so
    // the flags are cleared first. A short read counts as failure.
    file.clear();
    file.seekg(static_cast<std::streamoff>(offset));
    return static_cast<bool>(file.read(reinterpret_cast<char*>(into), static_cast<std::streamsize>(count)));
}

// The running checksum SQLite keeps over a journal: pairs of 32-bit words, in the byte order the
// journal's magic names. Only frames it verifies are ever replayed, so only those are judged.
struct Checksum {
    bool bigEndian = false;
    uint32_t first = 0;
    uint32_t second = 0;

    // Both sums wrap at 32 bits and carry on from the previous call, so bytes must be added in
    // journal order. From zero, the words 1 and 2 give first = 1 and second = 0 + 2 + 1 = 3.
    void Add(const unsigned char* bytes, size_t count) {
        for (size_t i = 0; i + 8 <= count; i += 8) {
            const uint32_t a = bigEndian ? BigEndian(bytes + i) : LittleEndian(bytes + i);
            const uint32_t b = bigEndian ? BigEndian(bytes + i + 4) : LittleEndian(bytes + i + 4);
            first += a + second;
            second += b + first;
        }
    }
    bool Matches(const unsigned char* stored) const {
        // The stored sums are big-endian whatever order the words were added in.
        return BigEndian(stored) == first && BigEndian(stored + 4) == second;
    }
};

uint32_t PageSizeOf(const unsigned char* header) {
    // The two-byte field cannot hold 65536, so 1 stands for it; bytes 0x10 0x00 give 4096.
    const uint32_t size = static_cast<uint32_t>(header[kPageSizeAt]) << 8 | header[kPageSizeAt + 1];
    return size == 1 ? 65536 : size;
}

struct CommittedFirstPage {
    bool anyCommit = false;
    bool found = false;
    uint32_t profileNumber = 0;
};

// The first page as the journal's last verified commit leaves it.
CommittedFirstPage FirstPageCommittedIn(std::ifstream& journal, uint32_t pageSize, Checksum checksum,
                                        uint32_t salt1, uint32_t salt2) {
    CommittedFirstPage committed;
    CommittedFirstPage sinceCommit = committed;
    std::vector<unsigned char> page(pageSize);
    std::array<unsigned char, kFrameHeaderSize> frame{};
    // Frames lie back to back after the header: with 4096-byte pages they start at 32, 4152 and
    // 8272.
    for (uint64_t at = kJournalHeaderSize;; at += kFrameHeaderSize + pageSize) {
        if (!ReadAt(journal, at, frame.data(), frame.size()) ||
            !ReadAt(journal, at + kFrameHeaderSize, page.data(), page.size())) {
            break;
        }
        // Other salts mark frames left from an earlier use of the journal, so the part that counts
        // ends here.
        if (BigEndian(&frame[8]) != salt1 || BigEndian(&frame[12]) != salt2) {
            break;
        }
        // The sum covers the first 8 bytes of the frame header and the page, not the salts or the
        // stored checksum.
        checksum.Add(frame.data(), 8);
        checksum.Add(page.data(), page.size());
        if (!checksum.Matches(&frame[16])) {
            break;
        }
        if (BigEndian(&frame[0]) == 1) {
            sinceCommit.found = true;
            sinceCommit.profileNumber = BigEndian(&page[kProfileNumberAt]);
        }
        // A nonzero word here marks a commit. What was seen so far is taken over only then, so
        // frames after the last commit leave no trace. sinceCommit is not reset, so a first page
        // from an earlier commit still counts.
        if (BigEndian(&frame[4]) != 0) {
            committed = sinceCommit;
            committed.anyCommit = true;
        }
    }
    return committed;
}

}  // namespace

uint32_t JournalOwner::ProfileNumber(const std::filesystem::path& database) {
    std::ifstream file(database, std::ios::binary);
    std::array<unsigned char, kDatabaseHeaderSize> header{};
    return ReadAt(file, 0, header.data(), header.size()) ? BigEndian(&header[kProfileNumberAt]) : 0;
}

std::string JournalOwner::WhyForeign(const std::filesystem::path& database) {
    std::filesystem::path journalPath = database;
    journalPath += "-wal";
    std::ifstream file(database, std::ios::binary);
    std::ifstream journal(journalPath, std::ios::binary);
    std::array<unsigned char, kDatabaseHeaderSize> header{};
    std::array<unsigned char, kJournalHeaderSize> journalHeader{};
    // A file not yet written holds nothing a journal could be told apart from.
    if (!journal || !ReadAt(file, 0, header.data(), header.size()) ||
        !ReadAt(journal, 0, journalHeader.data(), journalHeader.size())) {
        return {};
    }
    const uint32_t magic = BigEndian(&journalHeader[0]);
    if (magic != kJournalMagicLittle && magic != kJournalMagicBig) {
        return {};  // SQLite ignores it too
    }
    Checksum checksum{magic == kJournalMagicBig};
    checksum.Add(journalHeader.data(), 24);
    if (!checksum.Matches(&journalHeader[24])) {
        return {};
    }
    const uint32_t pageSize = BigEndian(&journalHeader[8]);
    // Checked before a page buffer is sized by it. A power of two shares no bit with itself minus
    // one: 4096 & 4095 is 0.
    if (pageSize < 512 || pageSize > 65536 || (pageSize & (pageSize - 1)) != 0) {
        return {};
    }
    const CommittedFirstPage first = FirstPageCommittedIn(
        journal, pageSize, checksum, BigEndian(&journalHeader[16]), BigEndian(&journalHeader[20]));
    if (!first.anyCommit) {
        return {};
    }
    if (pageSize != PageSizeOf(header.data())) {
        return "its pages are " + std::to_string(pageSize) + " bytes, the profile's " +
               std::to_string(PageSizeOf(header.data()));
    }
    const uint32_t own = BigEndian(&header[kProfileNumberAt]);
    // A profile that has no number yet (made before profiles had one) cannot be told by it.
    if (own != 0 && first.found && first.profileNumber != own) {
        return "it belongs to profile number " + std::to_string(first.profileNumber) + ", not " +
               std::to_string(own);
    }
    return {};
}

}  // namespace engine
