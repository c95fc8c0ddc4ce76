/*
 * Wraps SQLite's default VFS in a shim that forwards file calls to the system's layer, after first
 * checking three kinds of test state. An armed fault makes matching calls return an error code, a
 * countdown stops the process at a chosen call, and a power-cut record keeps the synced content of
 * written files so that they can be rolled back. Install must run before a database is opened for
 * its files to pass through here; Arm, RecordForPowerCut and StopAtCall run it themselves. The
 * state is shared by the whole process, so it outlasts a test unless it is cleared.
 */
#include "FaultVfs.h"

#include <sqlite3.h>
#include <sys/stat.h>

#include <csignal>

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cstring>
#include <map>
#include <mutex>
#include <string>

namespace testing_support {
namespace {

using Fault = FaultVfs::Fault;

struct Armed {
    std::mutex mutex;
    Fault fault = Fault::None;
    std::string pathPart;
    // Atomic because Refuse counts after FaultFor has released the mutex, and Failed reads it
    // without locking.
    std::atomic<int> failed{0};
};

// A function-local static is built on first use, so it is ready whenever a file call or a test
// asks for it.
Armed& armed() {
    static Armed state;
    return state;
}

// Calls left before the process stops itself; 0: never. Only the forked writer of a kill test sets it.
std::atomic<int> callsBeforeStop{0};

// The file methods that use this call it before doing anything else, so the stopped call has not
// reached the disk. With 3 set, two calls pass and the third raises SIGSTOP; the counter then
// rests at 0 and later calls run freely if the process is continued.
void CountCall() {
    if (callsBeforeStop.load() > 0 && --callsBeforeStop == 0) {
        ::raise(SIGSTOP);
    }
}

// What a power cut would leave of each file written since the recording began: its content at
// its last sync. Cleared when: RestorePower.
struct PowerCut {
    std::mutex mutex;
    bool recording = false;
    // Atomic so that PowerIsOff can check it on each write without taking the mutex.
    std::atomic<bool> off{false};
    std::map<std::string, std::string> synced;
};

PowerCut& powerCut() {
    static PowerCut state;
    return state;
}

// Both are filled once by Install. SQLite keeps the pointer it is given at registration, so the
// shim needs static storage.
sqlite3_vfs* real = nullptr;
sqlite3_vfs shim;

// Our file wraps the system's, which lives right behind it in the same allocation.
struct File {
    // Must stay the first member: SQLite only knows a sqlite3_file pointer, and Of casts that same
    // address back to File.
    sqlite3_file base;
    sqlite3_file* real;
    // Owned by this file and deleted in Close; null for a file opened without a name, which
    // neither faults nor the power-cut record touch.
    std::string* path;
};

File& Of(sqlite3_file* file) {
    return *reinterpret_cast<File*>(file);
}

// Before the first write after a sync, the file as the disk surely holds it.
void KeepSyncedContent(File& f) {
    PowerCut& cut = powerCut();
    std::lock_guard lock(cut.mutex);
    // An existing entry means the file was already written since its last sync, so storing it
    // again would keep unsynced bytes as if they were synced.
    if (!cut.recording || !f.path || cut.synced.count(*f.path)) {
        return;
    }
    sqlite3_int64 size = 0;
    // Size and content are read straight from the real file, so an armed fault cannot fail this
    // read and it does not count toward StopAtCall.
    f.real->pMethods->xFileSize(f.real, &size);
    std::string content(static_cast<size_t>(size), '\0');
    if (size > 0) {
        f.real->pMethods->xRead(f.real, content.data(), static_cast<int>(size), 0);
    }
    cut.synced.emplace(*f.path, std::move(content));
}

// Forgets the kept content once a sync has succeeded, as the file itself is now the synced state.
// The next write or truncation records it afresh.
void Synced(const File& f) {
    PowerCut& cut = powerCut();
    std::lock_guard lock(cut.mutex);
    if (f.path) {
        cut.synced.erase(*f.path);
    }
}

bool PowerIsOff() {
    return powerCut().off.load();
}

// Picks the fault for one file by a plain substring match: with "-wal" armed, "a.db-wal" is hit
// and "a.db" is not. An empty part matches every named file.
Fault FaultFor(const File& file) {
    Armed& state = armed();
    std::lock_guard lock(state.mutex);
    if (state.fault == Fault::None || !file.path) {
        return Fault::None;
    }
    return state.pathPart.empty() || file.path->find(state.pathPart) != std::string::npos ? state.fault
                                                                                          : Fault::None;
}

// Every injected failure returns through here, which keeps the count behind Failed in step with
// what SQLite was told.
int Refuse(int code) {
    ++armed().failed;
    return code;
}

int Close(sqlite3_file* file) {
    File& f = Of(file);
    const int code = f.real->pMethods ? f.real->pMethods->xClose(f.real) : SQLITE_OK;
    delete f.path;
    f.path = nullptr;
    return code;
}

int Read(sqlite3_file* file, void* buffer, int amount, sqlite3_int64 offset) {
    CountCall();
    File& f = Of(file);
    if (FaultFor(f) == Fault::DiskError) {
        return Refuse(SQLITE_IOERR_READ);
    }
    return f.real->pMethods->xRead(f.real, buffer, amount, offset);
}

int Write(sqlite3_file* file, const void* buffer, int amount, sqlite3_int64 offset) {
    CountCall();
    File& f = Of(file);
    // Comes before the recording and the fault check: with the power off a write reports success
    // but changes nothing, so a store still open can close without disturbing the rolled-back
    // files.
    if (PowerIsOff()) {
        return SQLITE_OK;
    }
    // Has to run before xWrite, or the kept content would already include the new bytes.
    KeepSyncedContent(f);
    switch (FaultFor(f)) {
        case Fault::DiskFull:
            return Refuse(SQLITE_FULL);
        case Fault::DiskError:
        case Fault::WritesFail:
            return Refuse(SQLITE_IOERR_WRITE);
        default:
            return f.real->pMethods->xWrite(f.real, buffer, amount, offset);
    }
}

int Truncate(sqlite3_file* file, sqlite3_int64 size) {
    CountCall();
    File& f = Of(file);
    if (PowerIsOff()) {
        return SQLITE_OK;
    }
    KeepSyncedContent(f);
    switch (FaultFor(f)) {
        case Fault::DiskFull:
            return Refuse(SQLITE_FULL);
        case Fault::DiskError:
        case Fault::WritesFail:
            return Refuse(SQLITE_IOERR_TRUNCATE);
        default:
            return f.real->pMethods->xTruncate(f.real, size);
    }
}

int Sync(sqlite3_file* file, int flags) {
    CountCall();
    File& f = Of(file);
    if (PowerIsOff()) {
        return SQLITE_OK;
    }
    // Only DiskError fails a sync. A refused sync never reaches Synced, so the older content stays
    // on record for CutPower.
    if (FaultFor(f) == Fault::DiskError) {
        return Refuse(SQLITE_IOERR_FSYNC);
    }
    const int code = f.real->pMethods->xSync(f.real, flags);
    if (code == SQLITE_OK) {
        Synced(f);
    }
    return code;
}

int FileSize(sqlite3_file* file, sqlite3_int64* size) {
    return Of(file).real->pMethods->xFileSize(Of(file).real, size);
}

int Lock(sqlite3_file* file, int level) {
    CountCall();
    File& f = Of(file);
    // Shared locks still pass under Busy, so readers carry on while a reserved or higher lock is
    // refused.
    if (level > SQLITE_LOCK_SHARED && FaultFor(f) == Fault::Busy) {
        return Refuse(SQLITE_BUSY);
    }
    return f.real->pMethods->xLock(f.real, level);
}

int Unlock(sqlite3_file* file, int level) {
    CountCall();
    return Of(file).real->pMethods->xUnlock(Of(file).real, level);
}

int CheckReservedLock(sqlite3_file* file, int* out) {
    return Of(file).real->pMethods->xCheckReservedLock(Of(file).real, out);
}

int FileControl(sqlite3_file* file, int op, void* arg) {
    return Of(file).real->pMethods->xFileControl(Of(file).real, op, arg);
}

int SectorSize(sqlite3_file* file) {
    return Of(file).real->pMethods->xSectorSize(Of(file).real);
}

int DeviceCharacteristics(sqlite3_file* file) {
    return Of(file).real->pMethods->xDeviceCharacteristics(Of(file).real);
}

int ShmMap(sqlite3_file* file, int page, int pageSize, int extend, void volatile** out) {
    CountCall();
    File& f = Of(file);
    const Fault fault = FaultFor(f);
    // Only a call that may grow the index is refused; mapping a region that already exists still
    // works. Both disk faults report SQLITE_IOERR_SHMSIZE here.
    if (extend && (fault == Fault::DiskFull || fault == Fault::DiskError || fault == Fault::ReadOnlyFolder)) {
        return Refuse(fault == Fault::ReadOnlyFolder ? SQLITE_READONLY_CANTINIT : SQLITE_IOERR_SHMSIZE);
    }
    return f.real->pMethods->xShmMap(f.real, page, pageSize, extend, out);
}

int ShmLock(sqlite3_file* file, int offset, int n, int flags) {
    CountCall();
    File& f = Of(file);
    // Slot 0 of the journal index is the writers' lock: held elsewhere, no write can begin.
    constexpr int kWriterSlot = 0;
    // Both flags are needed: releasing the slot carries SQLITE_SHM_UNLOCK instead, so it passes
    // even while Busy is armed.
    if (offset == kWriterSlot && (flags & SQLITE_SHM_LOCK) && (flags & SQLITE_SHM_EXCLUSIVE) &&
        FaultFor(f) == Fault::Busy) {
        return Refuse(SQLITE_BUSY);
    }
    return f.real->pMethods->xShmLock(f.real, offset, n, flags);
}

void ShmBarrier(sqlite3_file* file) {
    Of(file).real->pMethods->xShmBarrier(Of(file).real);
}

int ShmUnmap(sqlite3_file* file, int deleteFlag) {
    return Of(file).real->pMethods->xShmUnmap(Of(file).real, deleteFlag);
}

int Fetch(sqlite3_file* file, sqlite3_int64 offset, int amount, void** out) {
    // No memory-mapped reads: every read must pass through Read to be failed.
    *out = nullptr;
    (void)file;
    (void)offset;
    (void)amount;
    // Success with a null pointer tells SQLite that no mapping is available, and it falls back to
    // xRead.
    return SQLITE_OK;
}

int Unfetch(sqlite3_file* file, sqlite3_int64 offset, void* pointer) {
    (void)file;
    (void)offset;
    (void)pointer;
    return SQLITE_OK;
}

// The entries are positional and must follow the order of sqlite3_io_methods. Version 3 is what
// makes SQLite look at the shared-memory and fetch entries.
const sqlite3_io_methods kMethods = {3,
                                     Close,
                                     Read,
                                     Write,
                                     Truncate,
                                     Sync,
                                     FileSize,
                                     Lock,
                                     Unlock,
                                     CheckReservedLock,
                                     FileControl,
                                     SectorSize,
                                     DeviceCharacteristics,
                                     ShmMap,
                                     ShmLock,
                                     ShmBarrier,
                                     ShmUnmap,
                                     Fetch,
                                     Unfetch};

bool Exists(const char* path) {
    struct stat info;
    return path && ::stat(path, &info) == 0;
}

int Open(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* file, int flags, int* outFlags) {
    File& f = Of(file);
    // SQLite calls xClose after a failed open if pMethods is set, so it stays null until the real
    // open has succeeded.
    f.base.pMethods = nullptr;
    // The real file starts right after File, in the extra space that Install asks for through
    // szOsFile.
    f.real = reinterpret_cast<sqlite3_file*>(&f + 1);
    f.path = nullptr;
    // A temporary File that only carries the name, so FaultFor can be asked before anything is
    // opened; f.path is set only on success, which leaves nothing to free on the error returns.
    File probe{{nullptr}, nullptr, name ? new std::string(name) : nullptr};
    const Fault fault = FaultFor(probe);
    delete probe.path;
    if (fault == Fault::ReadOnlyFolder && (flags & SQLITE_OPEN_READWRITE)) {
        if (!Exists(name)) {
            return Refuse(SQLITE_CANTOPEN);
        }
        // An existing file still opens, but with the write and create flags swapped for read-only,
        // so SQLite treats the database as one it cannot write.
        flags = (flags & ~(SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE)) | SQLITE_OPEN_READONLY;
    }
    const int code = real->xOpen(real, name, f.real, flags, outFlags);
    if (code != SQLITE_OK) {
        return code;
    }
    f.path = name ? new std::string(name) : nullptr;
    f.base.pMethods = &kMethods;
    return SQLITE_OK;
}

int Delete(sqlite3_vfs*, const char* name, int syncDirectory) {
    if (PowerIsOff()) {
        return SQLITE_OK;
    }
    return real->xDelete(real, name, syncDirectory);
}

}  // namespace

void FaultVfs::Install() {
    static std::once_flag once;
    // Runs once only: a second pass would find the shim as the default and make it forward to
    // itself.
    std::call_once(once, [] {
        sqlite3_initialize();
        real = sqlite3_vfs_find(nullptr);
        // Copying the whole struct keeps the system's own functions for everything except the
        // entries replaced below.
        shim = *real;
        shim.zName = "fault";
        shim.szOsFile = static_cast<int>(sizeof(File)) + real->szOsFile;
        shim.xOpen = Open;
        shim.xDelete = Delete;
        shim.pNext = nullptr;
        sqlite3_vfs_register(&shim, 1);
    });
}

void FaultVfs::Arm(Fault fault, std::string pathPart) {
    Install();
    Armed& state = armed();
    std::lock_guard lock(state.mutex);
    state.fault = fault;
    state.pathPart = std::move(pathPart);
    state.failed = 0;
}

// Leaves the failure count alone, so a test can still read Failed after the fault has been lifted.
void FaultVfs::Clear() {
    Armed& state = armed();
    std::lock_guard lock(state.mutex);
    state.fault = Fault::None;
    state.pathPart.clear();
}

int FaultVfs::Failed() {
    return armed().failed;
}

void FaultVfs::RecordForPowerCut() {
    Install();
    PowerCut& cut = powerCut();
    std::lock_guard lock(cut.mutex);
    cut.synced.clear();
    cut.recording = true;
}

void FaultVfs::CutPower() {
    PowerCut& cut = powerCut();
    std::lock_guard lock(cut.mutex);
    for (const auto& [path, content] : cut.synced) {
        // Plain system calls go round the shim, and without O_CREAT a file deleted since its
        // record was made is skipped rather than brought back.
        const int fd = ::open(path.c_str(), O_WRONLY | O_CLOEXEC);
        if (fd < 0) {
            continue;
        }
        // Emptying the file first removes any unsynced tail: a file synced as "AB" and then grown
        // to "ABCD" ends as "AB". One synced while empty just stays empty.
        if (::ftruncate(fd, 0) == 0 && !content.empty()) {
            [[maybe_unused]] const ssize_t written = ::pwrite(fd, content.data(), content.size(), 0);
        }
        ::close(fd);
    }
    cut.synced.clear();
    cut.recording = false;
    // Set while the mutex is still held, after the files are restored.
    cut.off = true;
}

void FaultVfs::RestorePower() {
    PowerCut& cut = powerCut();
    std::lock_guard lock(cut.mutex);
    cut.off = false;
    cut.recording = false;
    cut.synced.clear();
}

// Counts from this moment and replaces an earlier countdown; 0 turns it off.
void FaultVfs::StopAtCall(int calls) {
    Install();
    callsBeforeStop = calls;
}

}  // namespace testing_support
