#pragma once

#include <functional>
#include <string>

namespace engine {

enum class ShowResult { Failed = 0, Skipped = 1, Finished = 2 };

struct ShowOptions {
    // Called once when the advert ends (or could not be shown).
    std::function<void(ShowResult)> resultCallback;
};

// The VideoAdNetwork client: adverts by placement name ("" is the default
// placement), ready or not, shown with options that carry a result handler.
// Set up from its own configuration when the app starts.
class VideoAdNetwork {
  public:
    virtual ~VideoAdNetwork() = default;
    virtual bool IsReady(const std::string& placementId) const = 0;
    virtual void Show(const std::string& placementId, const ShowOptions& options) = 0;
};

}  // namespace engine
