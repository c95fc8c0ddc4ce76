#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/gameservices/GameServicesStore.h"

namespace engine {

// The game-services records in the page's storage, beside the profile: each image is one durable
// write, and one the browser refuses (a full storage) is tried again by itself with the newest
// image until one goes through.
class WebGameServicesKeeper final : public StoreImageKeeper {
  public:
    std::vector<unsigned char> Kept() override;
    void Keep(std::vector<unsigned char> image) override;

    static constexpr int kRetryMilliseconds = 1000;

  private:
    void Write();
    void Settled(uint64_t write, const std::string& reason);

    // The newest image; the one a retry writes. Cleared when: never.
    std::vector<unsigned char> newest_;
    uint64_t lastWrite_ = 0;
    // Cleared when: the retry runs.
    bool retryWaiting_ = false;
    // Cleared when: a write goes through; one warning per run of refusals.
    bool refused_ = false;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace engine
