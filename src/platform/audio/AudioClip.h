#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <span>
#include <string>
#include <vector>

namespace engine {

// A sound made in memory: mono samples at 44.1 kHz, either float (-1..1) or
// 16-bit. Clips are shared, read-only assets; components hold them as AudioClipPtr.
//
// A deferred clip knows its name and length at once but makes its samples from its
// recipe only when they are first needed, on whichever thread asks first (a device's
// preparing thread, or a play that cannot wait). Making them is safe from any thread
// and happens once; a second asker waits for the first.
class AudioClip {
  public:
    static constexpr int kSampleRate = 44100;
    using Recipe = std::function<std::vector<float>()>;

    AudioClip(std::string name, std::vector<float> samples);
    AudioClip(std::string name, std::vector<int16_t> samples);
    // The recipe's samples are cut or padded to `sampleCount`, so the length never lies.
    AudioClip(std::string name, int sampleCount, Recipe recipe);

    static std::shared_ptr<const AudioClip> FromFloat(std::string name, std::vector<float> samples);
    static std::shared_ptr<const AudioClip> FromPcm16(std::string name, std::vector<int16_t> samples);
    static std::shared_ptr<const AudioClip> Deferred(std::string name, float seconds, Recipe recipe);

    const std::string& name() const { return name_; }
    int frequency() const { return kSampleRate; }
    int sampleCount() const { return sampleCount_; }
    // Seconds.
    float length() const;
    bool isFloat() const { return isFloat_; }

    // The samples exist: true at once for a clip made from samples.
    bool isReady() const { return ready_.load(std::memory_order_acquire); }
    // Makes the samples now if no one has; returns once they exist.
    void Prepare() const;

    // These make the samples first if they are not there yet.
    std::span<const float> floatSamples() const;
    std::span<const int16_t> pcm16Samples() const;
    // The samples as 16-bit, whichever way they were made (floats clamped to -1..1).
    std::vector<int16_t> ToPcm16() const;

  private:
    std::string name_;
    int sampleCount_ = 0;
    bool isFloat_ = true;
    // Written once, inside `made_`, before `ready_` is set; read only after.
    mutable std::vector<float> floats_;
    std::vector<int16_t> pcm16_;
    // Cleared when: the samples are made (what it captured is not needed again).
    mutable Recipe recipe_;
    mutable std::once_flag made_;
    mutable std::atomic<bool> ready_{false};
};

using AudioClipPtr = std::shared_ptr<const AudioClip>;

}  // namespace engine
