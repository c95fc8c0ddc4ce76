/*
 * Holds a sound's samples as float or 16-bit and makes deferred ones on first need. Clips built
 * from samples are ready at once; a clip with a recipe stays unready until Prepare runs it, which
 * floatSamples and, for float clips, ToPcm16 trigger themselves.
 */
#include "platform/audio/AudioClip.h"

#include <algorithm>
#include <cmath>

namespace engine {

AudioClip::AudioClip(std::string name, std::vector<float> samples)
    : name_(std::move(name)),
      sampleCount_(static_cast<int>(samples.size())),
      isFloat_(true),
      floats_(std::move(samples)),
      ready_(true) {}

// The count and the empty check read `samples` before it is moved, which holds because members
// initialise in the header's order. An empty clip counts as float.
AudioClip::AudioClip(std::string name, std::vector<int16_t> samples)
    : name_(std::move(name)),
      sampleCount_(static_cast<int>(samples.size())),
      isFloat_(samples.empty()),
      pcm16_(std::move(samples)),
      ready_(true) {}

AudioClip::AudioClip(std::string name, int sampleCount, Recipe recipe)
    : name_(std::move(name)),
      sampleCount_(std::max(0, sampleCount)),
      isFloat_(true),
      recipe_(std::move(recipe)) {}

std::shared_ptr<const AudioClip> AudioClip::FromFloat(std::string name, std::vector<float> samples) {
    return std::make_shared<const AudioClip>(std::move(name), std::move(samples));
}

std::shared_ptr<const AudioClip> AudioClip::FromPcm16(std::string name, std::vector<int16_t> samples) {
    return std::make_shared<const AudioClip>(std::move(name), std::move(samples));
}

std::shared_ptr<const AudioClip> AudioClip::Deferred(std::string name, float seconds, Recipe recipe) {
    // Rounds to the nearest sample: 0.5 s gives 22050. Negative lengths become 0.
    const int count =
        static_cast<int>(std::lround(std::max(0.0f, seconds) * static_cast<float>(kSampleRate)));
    return std::make_shared<const AudioClip>(std::move(name), count, std::move(recipe));
}

float AudioClip::length() const {
    return static_cast<float>(sampleCount_) / static_cast<float>(kSampleRate);
}

void AudioClip::Prepare() const {
    if (isReady()) {
        return;
    }
    // Later callers block here until the first is done. If the recipe throws, the flag stays unset
    // and the next caller tries again.
    std::call_once(made_, [this] {
        std::vector<float> samples = recipe_ ? recipe_() : std::vector<float>();
        samples.resize(static_cast<size_t>(sampleCount_), 0.0f);
        floats_ = std::move(samples);
        recipe_ = nullptr;
        // Must come last: a thread that sees true in isReady then also sees the finished floats_.
        ready_.store(true, std::memory_order_release);
    });
}

std::span<const float> AudioClip::floatSamples() const {
    Prepare();
    return floats_;
}

// Converts nothing: a float clip gives an empty span here, so use ToPcm16 when either kind may
// arrive.
std::span<const int16_t> AudioClip::pcm16Samples() const {
    return pcm16_;
}

std::vector<int16_t> AudioClip::ToPcm16() const {
    if (!isFloat()) {
        return pcm16_;
    }
    const std::span<const float> floats = floatSamples();
    std::vector<int16_t> out(floats.size());
    std::transform(floats.begin(), floats.end(), out.begin(), [](float sample) {
        // NaN is caught first because clamp would let it through to lround. Then 0.5 becomes 16384
        // and -1 becomes -32767.
        const float clamped = std::isnan(sample) ? 0.0f : std::clamp(sample, -1.0f, 1.0f);
        return static_cast<int16_t>(std::lround(clamped * 32767.0f));
    });
    return out;
}

}  // namespace engine
