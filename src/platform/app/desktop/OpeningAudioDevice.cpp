/*
 * Stands in for a sound device that is still opening and passes calls on to it afterwards. The
 * opening thread gets the device, hands it what was stored meanwhile and publishes it through
 * open_; calls go through Ready, which reads open_ without a lock. While that is null, voice calls
 * do nothing, and the listener and clips are stored under mutex_. Open publishes under the same
 * mutex, so a caller that checks IsOpen again while holding it either finds the device or stores
 * in time for the handover.
 */
#include "platform/app/desktop/OpeningAudioDevice.h"

#include "platform/audio/NullAudioDevice.h"
#include "platform/core/Log.h"

namespace engine {

OpeningAudioDevice::OpeningAudioDevice(Opener open)
    : opener_(std::move(open)), thread_([this](std::stop_token stop) { Open(stop); }) {}

OpeningAudioDevice::~OpeningAudioDevice() {
    thread_.request_stop();
    if (thread_.joinable()) {
        thread_.join();
    }
}

void OpeningAudioDevice::Open(const std::stop_token& stop) {
    Opened opened = opener_ ? opener_(stop) : Opened{};
    std::lock_guard lock(mutex_);
    device_ = opened.device ? std::move(opened.device) : std::make_shared<NullAudioDevice>();
    if (listener_) {
        device_->SetListener(listener_->first, listener_->second);
    }
    for (const AudioClipPtr& clip : preparedAhead_) {
        device_->Prepare(clip);
    }
    preparedAhead_.clear();
    warning_ = std::move(opened.warning);
    warningPending_.store(!warning_.empty(), std::memory_order_relaxed);
    // Comes after the handover: this release store pairs with the acquire load in Ready, so a
    // caller that sees the pointer also sees the finished device_ and the warning, though
    // warningPending_ itself is relaxed.
    open_.store(device_.get(), std::memory_order_release);
    opened_.notify_all();
}

AudioDevice* OpeningAudioDevice::Ready() const {
    AudioDevice* device = open_.load(std::memory_order_acquire);
    // The exchange lets a single caller log the warning, even when several find the device open at
    // once.
    if (device && warningPending_.exchange(false, std::memory_order_relaxed)) {
        Log::Warning(warning_);
    }
    return device;
}

void OpeningAudioDevice::WaitUntilOpen() {
    {
        std::unique_lock lock(mutex_);
        opened_.wait(lock, [this] { return IsOpen(); });
    }
    Ready();
}

VoiceId OpeningAudioDevice::StartVoice(const VoiceRequest& request) {
    AudioDevice* device = Ready();
    return device ? device->StartVoice(request) : 0;
}

// Until the device is open no voice exists, so there is nothing to stop, move or ask about.
void OpeningAudioDevice::StopVoice(VoiceId voice) {
    if (AudioDevice* device = Ready()) {
        device->StopVoice(voice);
    }
}

void OpeningAudioDevice::SetVoiceVolume(VoiceId voice, float volume) {
    if (AudioDevice* device = Ready()) {
        device->SetVoiceVolume(voice, volume);
    }
}

void OpeningAudioDevice::SetVoicePosition(VoiceId voice, glm::vec3 position) {
    if (AudioDevice* device = Ready()) {
        device->SetVoicePosition(voice, position);
    }
}

bool OpeningAudioDevice::IsVoicePlaying(VoiceId voice) const {
    const AudioDevice* device = Ready();
    return device && device->IsVoicePlaying(voice);
}

void OpeningAudioDevice::SetListener(glm::vec3 position, glm::vec3 right) {
    if (AudioDevice* device = Ready()) {
        device->SetListener(position, right);
        return;
    }
    std::lock_guard lock(mutex_);
    // Ready found nothing before the lock was taken, so the check is made again: once Open has
    // done its handover, a stored value would never reach the device.
    if (IsOpen()) {
        device_->SetListener(position, right);  // it opened in between
    } else {
        listener_ = std::make_pair(position, right);
    }
}

void OpeningAudioDevice::Prepare(const AudioClipPtr& clip) {
    if (AudioDevice* device = Ready()) {
        device->Prepare(clip);
        return;
    }
    std::lock_guard lock(mutex_);
    if (IsOpen()) {
        device_->Prepare(clip);
    } else {
        preparedAhead_.push_back(clip);
    }
}

bool OpeningAudioDevice::CanStart(const AudioClipPtr& clip) {
    AudioDevice* device = Ready();
    return device && device->CanStart(clip);
}

}  // namespace engine
