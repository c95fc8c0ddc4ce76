#pragma once

#include <memory>
#include <string>
#include <vector>

namespace engine {

// What the game asks of the phone or desktop it runs on.
class Device {
  public:
    virtual ~Device() = default;
    virtual void Vibrate() = 0;
    virtual void OpenUrl(const std::string& address) = 0;
    virtual void Quit() = 0;
    // Seconds before the screen dims; kNeverSleep keeps it on.
    virtual void SetSleepTimeout(int seconds) = 0;
    virtual void SetQualityLevel(int level) = 0;
    virtual int QualityLevel() const = 0;
    virtual std::string PackageIdentifier() const = 0;
    virtual bool QuitRequested() const = 0;
    // False where the app cannot end itself (a browser tab is closed by the player).
    virtual bool CanQuit() const = 0;
    // Whether the player can play by touch here, so texts name touches, not keys and a mouse.
    virtual bool HasTouchScreen() const = 0;

    static constexpr int kNeverSleep = -1;

    static Device& Current();
    static void Install(std::shared_ptr<Device> device);
};

// Records every request; used headless and in tests. A desktop build wraps it
// to open addresses and quit for real.
class RecordingDevice : public Device {
  public:
    void Vibrate() override { ++vibrations; }
    void OpenUrl(const std::string& address) override { openedUrls.push_back(address); }
    void Quit() override { quitRequested = true; }
    void SetSleepTimeout(int seconds) override { sleepTimeout = seconds; }
    void SetQualityLevel(int level) override { qualityLevel = level; }
    int QualityLevel() const override { return qualityLevel; }
    std::string PackageIdentifier() const override { return packageIdentifier; }
    bool QuitRequested() const override { return quitRequested; }
    bool CanQuit() const override { return canQuit; }
    bool HasTouchScreen() const override { return touchScreen; }

    int vibrations = 0;
    std::vector<std::string> openedUrls;
    bool quitRequested = false;
    int sleepTimeout = 0;
    int qualityLevel = 3;
    std::string packageIdentifier = "com.sniper.mission";
    bool canQuit = true;
    bool touchScreen = false;
};

}  // namespace engine
