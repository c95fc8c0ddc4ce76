/*
 * Saves each new image at once and keeps retrying the newest while the browser refuses it. Keep
 * replaces newest_ and calls Write; the answer comes to Settled, which may set a timer that calls
 * Write again.
 */
#include "platform/app/web/WebGameServicesKeeper.h"

#include <utility>

#include "platform/app/web/WebPageStorage.h"
#include "platform/core/Log.h"

namespace engine {

std::vector<unsigned char> WebGameServicesKeeper::Kept() {
    return WebPageStorage::GameServicesImage();
}

void WebGameServicesKeeper::Keep(std::vector<unsigned char> image) {
    newest_ = std::move(image);
    Write();
}

void WebGameServicesKeeper::Write() {
    const uint64_t write = ++lastWrite_;
    // The browser may answer after this object is gone, so the captured `this` is used only while
    // alive_ still exists.
    std::weak_ptr<bool> alive = alive_;
    WebPageStorage::KeepGameServicesImage(newest_, [this, alive, write](const std::string& reason) {
        if (!alive.expired()) {
            Settled(write, reason);
        }
    });
}

void WebGameServicesKeeper::Settled(uint64_t write, const std::string& reason) {
    if (reason.empty()) {
        if (refused_) {
            refused_ = false;
            Log::Info("Game services store: the browser's storage takes the records again");
        }
        return;
    }
    if (!refused_) {
        refused_ = true;
        Log::Warning("Game services store: the browser's storage refused the records (" + reason +
                     "); they are kept in memory and written as soon as it takes them");
    }
    // A later write carries everything this one did; only the last one waits for a retry.
    if (write != lastWrite_ || retryWaiting_) {
        // If writes 1 and 2 are both refused, 1 stops here and 2 sets the timer, whose retry goes
        // out as 3.
        return;
    }
    retryWaiting_ = true;
    std::weak_ptr<bool> alive = alive_;
    WebPageStorage::After(kRetryMilliseconds, [this, alive] {
        if (!alive.expired()) {
            retryWaiting_ = false;
            Write();
        }
    });
}

}  // namespace engine
