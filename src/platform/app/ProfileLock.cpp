#include "platform/app/ProfileLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <csignal>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <limits>

#include "platform/core/Log.h"

namespace engine {
namespace {

// The holder writes its process id into the file, so the refusal can name it. The id is named only
// while that process lives: a holder that has not written its own yet leaves a dead one's there.
std::string HolderOf(int fd) {
    char text[32] = {};
    const ssize_t length = ::pread(fd, text, sizeof text - 1, 0);
    if (length <= 0) {
        return {};
    }
    char* end = nullptr;
    const long pid = std::strtol(text, &end, 10);
    const bool wholeNumber = end != text && (*end == '\0' || *end == '\n');
    if (!wholeNumber || pid <= 0 || pid > std::numeric_limits<pid_t>::max()) {
        return {};
    }
    const bool alive = ::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM;
    return alive ? std::to_string(pid) : std::string();
}

}  // namespace

ProfileLock::~ProfileLock() {
    if (fd_ >= 0) {
        ::close(fd_);
    }
}

std::unique_ptr<ProfileLock> ProfileLock::Take(const std::filesystem::path& directory, std::string& refusal) {
    refusal.clear();
    const std::filesystem::path file = directory / kFileName;
    // Close-on-exec: a browser the game opens must not inherit the hold and outlive the game with it.
    const int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) {
        Log::Warning("cannot make the profile lock " + file.string() + " (" + std::strerror(errno) +
                     "); a second copy of the game on this profile would not be stopped");
        return nullptr;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int why = errno;
        if (why == EWOULDBLOCK) {
            const std::string holder = HolderOf(fd);
            refusal = "another copy of the game" +
                      (holder.empty() ? std::string() : " (process " + holder + ")") +
                      " is using the profile in " + directory.string() +
                      ": close it first, or start this one with --profile and another folder";
            ::close(fd);
            return nullptr;
        }
        Log::Warning("cannot lock the profile " + file.string() + " (" + std::strerror(why) +
                     "); a second copy of the game on this profile would not be stopped");
        ::close(fd);
        return nullptr;
    }
    const std::string pid = std::to_string(::getpid()) + "\n";
    if (::ftruncate(fd, 0) != 0 ||
        ::pwrite(fd, pid.data(), pid.size(), 0) != static_cast<ssize_t>(pid.size())) {
        // The hold is what counts; the process id is only for the message.
        Log::Info("the profile lock " + file.string() + " is held but could not record this process");
    }
    return std::unique_ptr<ProfileLock>(new ProfileLock(fd));
}

}  // namespace engine
