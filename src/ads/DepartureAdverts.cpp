/*
 * Walks a three-step cycle held in the static position. ShowNext moves the position on before it
 * asks for an advert, so a turn is spent whether or not one appears.
 */
#include "ads/DepartureAdverts.h"

#include "ads/AdsManager.h"
#include "platform/core/AppStatics.h"

int DepartureAdverts::position = 0;

namespace {

engine::AppStatics::OnAppStart resetDepartureAdverts{[] { DepartureAdverts::position = 0; }};

}  // namespace

void DepartureAdverts::ShowNext() {
    AdsManager* ads = AdsManager::instance.get();
    if (!ads) {
        return;
    }
    switch (position) {
        case 0:
            position = 1;
            // With no video ready the turn still goes to an interstitial: from 0 the position is
            // already 1, so the next departure asks for another one.
            if (engine::VideoAds::IsReady(engine::VideoAds::kDefaultPlacement)) {
                ads->ShowVideoNetworkAd();
            } else {
                ShowInterstitial();
            }
            break;
        case 1:
            position = 2;
            ShowInterstitial();
            break;
        case 2:
            position = 0;
            ads->ShowMainInterstitial();
            break;
        default:
            break;
    }
}

void DepartureAdverts::ShowInterstitial() {
    AdsManager* ads = AdsManager::instance.get();
    if (!ads) {
        return;
    }
    if (ads->IsAltInterstitialAvailable()) {
        ads->ShowAltInterstitial();
    } else {
        ads->ShowMainInterstitial();
    }
}
