#include "mission/PlayerUIManager.h"

#include "platform/core/AppStatics.h"

engine::Ref<PlayerUIManager> PlayerUIManager::instance;

namespace {
engine::AppStatics::OnAppStart resetPlayerUi{[] { PlayerUIManager::instance.reset(); }};
}

void PlayerUIManager::OnFirstActive() {
    instance = this;
}
