#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace engine {

// A sound made in memory: mono samples at 44.1 kHz, either float (-1..1) or
// 16-bit. Clips are shared, read-only assets; components hold them as AudioClipPtr.
class AudioClip {
  public:
    static constexpr int kSampleRate = 44100;

    AudioClip(std::string name, std::vector<float> samples);
    AudioClip(std::string name, std::vector<int16_t> samples);

    static std::shared_ptr<const AudioClip> FromFloat(std::string name, std::vector<float> samples);
    static std::shared_ptr<const AudioClip> FromPcm16(std::string name, std::vector<int16_t> samples);

    const std::string& name() const { return name_; }
    int frequency() const { return kSampleRate; }
    int sampleCount() const;
    // Seconds.
    float length() const;
    bool isFloat() const { return !floats_.empty() || pcm16_.empty(); }

    std::span<const float> floatSamples() const { return floats_; }
    std::span<const int16_t> pcm16Samples() const { return pcm16_; }
    // The samples as 16-bit, whichever way they were made (floats clamped to -1..1).
    std::vector<int16_t> ToPcm16() const;

  private:
    std::string name_;
    std::vector<float> floats_;
    std::vector<int16_t> pcm16_;
};

using AudioClipPtr = std::shared_ptr<const AudioClip>;

}  // namespace engine
