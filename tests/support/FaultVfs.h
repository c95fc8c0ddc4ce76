#pragma once

#include <string>
#include <utility>

namespace testing_support {

// A file layer under SQLite, like the one SQLite's own crash tests use: every call goes to the
// system's layer unless a test has armed a fault, which then makes the chosen calls fail the way
// a full disk, a failing disk, a lock held elsewhere or a read-only folder does. Install makes it
// SQLite's default for the whole test program, so every store in it goes through it unchanged.
class FaultVfs {
  public:
    enum class Fault {
        None,
        DiskFull,        // writes, truncations and growing the journal index fail with SQLITE_FULL
        DiskError,       // reads and writes fail with SQLITE_IOERR
        WritesFail,      // writes alone fail with SQLITE_IOERR (the file reads fine)
        Busy,            // every lock beyond a shared one is refused with SQLITE_BUSY
        ReadOnlyFolder,  // files open read-only; none can be made
    };

    static void Install();
    // Arms `fault` for files whose path contains `pathPart` (every file when empty), until Clear.
    static void Arm(Fault fault, std::string pathPart = "");
    static void Clear();
    // How many calls the armed faults have failed since the last Arm.
    static int Failed();
    // The process stops itself (SIGSTOP) at the `calls`-th file call from now, before that call
    // reaches the disk: a parent can then kill it at a chosen point inside a write, whatever the
    // machine's speed.
    static void StopAtCall(int calls);

    // A power cut, as a dying battery makes one: from RecordForPowerCut on, each file's content
    // as of its last sync is kept; CutPower puts every file back to that, dropping each write
    // not yet synced, and then the machine is off: writes, syncs and deletes do nothing until
    // RestorePower. Stores still open when the power went are closed while it is off.
    static void RecordForPowerCut();
    static void CutPower();
    static void RestorePower();
};

// Arms a fault for the scope's lifetime.
class ArmedFault {
  public:
    explicit ArmedFault(FaultVfs::Fault fault, std::string pathPart = "") {
        FaultVfs::Arm(fault, std::move(pathPart));
    }
    ~ArmedFault() { FaultVfs::Clear(); }
    ArmedFault(const ArmedFault&) = delete;
    ArmedFault& operator=(const ArmedFault&) = delete;
};

}  // namespace testing_support
