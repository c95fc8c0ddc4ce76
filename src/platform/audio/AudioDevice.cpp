/*
 * Keeps the one current sound output in a function-local static, built on first use, and replaces
 * it on Install or app start.
 */
#include "platform/audio/AudioDevice.h"

#include "platform/audio/NullAudioDevice.h"
#include "platform/core/AppStatics.h"

namespace engine {
namespace {

// Cleared when: an app starts.
std::shared_ptr<AudioDevice>& installed() {
    static std::shared_ptr<AudioDevice> device = std::make_shared<NullAudioDevice>();
    return device;
}

AppStatics::OnAppStart resetDevice{[] { installed() = std::make_shared<NullAudioDevice>(); }};

}  // namespace

AudioDevice& AudioDevice::Current() {
    return *installed();
}

// Shares ownership, so the device outlives a later Install; a reference from Current may not.
std::shared_ptr<AudioDevice> AudioDevice::CurrentShared() {
    return installed();
}

void AudioDevice::Install(std::shared_ptr<AudioDevice> device) {
    installed() = device ? std::move(device) : std::make_shared<NullAudioDevice>();
}

}  // namespace engine
