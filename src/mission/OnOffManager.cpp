/*
 * Plays the click, if a source is set, and then switches the node passed in; HideOffer makes no
 * sound.
 */
#include "mission/OnOffManager.h"

#include "platform/audio/AudioSource.h"
#include "platform/core/Node.h"

void OnOffManager::SetFasle(engine::Node& g) {
    PlayClick();
    g.SetActive(false);
}

void OnOffManager::SetActive(engine::Node& g) {
    PlayClick();
    g.SetActive(true);
}

void OnOffManager::HideOffer() {
    if (offer) {
        offer->SetActive(false);
    }
}

void OnOffManager::PlayClick() {
    if (buttonAudioSource) {
        buttonAudioSource->Play();
    }
}
