#include "ads/RewardReceivers.h"

#include <map>
#include <utility>

#include "platform/core/AppStatics.h"

namespace {

struct Holding {
    const void* holder = nullptr;
    RewardReceivers::Receiver receiver;
};

// Cleared when the app starts; a purpose is held while its screen can grant it.
std::map<int, Holding>& holdings() {
    static std::map<int, Holding> all;
    return all;
}

engine::AppStatics::OnAppStart resetReceivers{[] { holdings().clear(); }};

void Deliver(int purpose, std::function<void()> RewardReceivers::Receiver::*outcome) {
    const auto found = holdings().find(purpose);
    if (found == holdings().end()) {
        return;
    }
    // A copy: the outcome may show or hide screens, which hold and release purposes.
    const std::function<void()> deliver = found->second.receiver.*outcome;
    if (deliver) {
        deliver();
    }
}

}  // namespace

void RewardReceivers::Hold(int purpose, const void* holder, Receiver receiver) {
    holdings()[purpose] = Holding{holder, std::move(receiver)};
}

void RewardReceivers::Release(int purpose, const void* holder) {
    const auto found = holdings().find(purpose);
    if (found != holdings().end() && found->second.holder == holder) {
        holdings().erase(found);
    }
}

void RewardReceivers::Grant(int purpose) {
    Deliver(purpose, &Receiver::granted);
}

void RewardReceivers::Refuse(int purpose) {
    Deliver(purpose, &Receiver::refused);
}
