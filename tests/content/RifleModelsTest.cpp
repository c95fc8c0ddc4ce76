#include "content/rifles/RifleModels.h"

#include <gtest/gtest.h>

#include "combat/SliderSettings.h"
#include "missions/MissionCatalog.h"
#include "missions/TargetSizeCheck.h"
#include "profile/GameData.h"

namespace {

// The campaign as shipped: at the full zoom of the rifle its cash buys by then, every target stands
// tall enough to aim at; and full zoom is where each rifle's zoom slider stops.
TEST(RifleModels, ShippedTargetsStandTallEnoughAtTheRifleTheCampaignBuys) {
    const TargetSizeCheck::Optics optics = content::RifleModels::Optics();
    try {
        TargetSizeCheck::Check(*MissionCatalog::Shipped(), *GameData::Shipped(), optics, "missions.json");
    } catch (const MissionCatalogError& error) {
        ADD_FAILURE() << error.what();
    }
}

}  // namespace
