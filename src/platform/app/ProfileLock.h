#pragma once

#include <filesystem>
#include <memory>
#include <string>

namespace engine {

// The running game's hold on its profile folder: a second copy started on the same folder would
// race the first for every value it writes, so it is told who holds the folder and stops.
// The operating system drops the hold when the process ends, however it ends, so a killed
// game never leaves a stale lock behind.
class ProfileLock {
  public:
    ~ProfileLock();
    ProfileLock(const ProfileLock&) = delete;
    ProfileLock& operator=(const ProfileLock&) = delete;

    static constexpr const char* kFileName = "profile.lock";

    // Takes the folder. Returns the lock; or nothing with `refusal` saying which process holds the
    // folder; or nothing with an empty `refusal` when no lock file can be made there at all (a
    // read-only folder, which no copy can write anyway), where the game plays on without one.
    static std::unique_ptr<ProfileLock> Take(const std::filesystem::path& directory, std::string& refusal);

  private:
    explicit ProfileLock(int fd) : fd_(fd) {}
    int fd_ = -1;
};

}  // namespace engine
