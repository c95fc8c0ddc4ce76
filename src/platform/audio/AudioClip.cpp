#include "platform/audio/AudioClip.h"

#include <algorithm>
#include <cmath>

namespace engine {

AudioClip::AudioClip(std::string name, std::vector<float> samples)
    : name_(std::move(name)), floats_(std::move(samples)) {}

AudioClip::AudioClip(std::string name, std::vector<int16_t> samples)
    : name_(std::move(name)), pcm16_(std::move(samples)) {}

std::shared_ptr<const AudioClip> AudioClip::FromFloat(std::string name, std::vector<float> samples) {
    return std::make_shared<const AudioClip>(std::move(name), std::move(samples));
}

std::shared_ptr<const AudioClip> AudioClip::FromPcm16(std::string name, std::vector<int16_t> samples) {
    return std::make_shared<const AudioClip>(std::move(name), std::move(samples));
}

int AudioClip::sampleCount() const {
    return static_cast<int>(isFloat() ? floats_.size() : pcm16_.size());
}

float AudioClip::length() const {
    return static_cast<float>(sampleCount()) / static_cast<float>(kSampleRate);
}

std::vector<int16_t> AudioClip::ToPcm16() const {
    if (!isFloat()) {
        return pcm16_;
    }
    std::vector<int16_t> out(floats_.size());
    std::transform(floats_.begin(), floats_.end(), out.begin(), [](float sample) {
        const float clamped = std::isnan(sample) ? 0.0f : std::clamp(sample, -1.0f, 1.0f);
        return static_cast<int16_t>(std::lround(clamped * 32767.0f));
    });
    return out;
}

}  // namespace engine
