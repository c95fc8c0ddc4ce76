#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace engine {
class AudioSource;
class Node;
}  // namespace engine

// Button helpers that show or hide an object with the button click.
class OnOffManager : public engine::Component {
  public:
    engine::Ref<engine::AudioSource> buttonAudioSource;
    engine::Ref<engine::Node> offer;

    void SetFasle(engine::Node& g);
    void SetActive(engine::Node& g);
    void HideOffer();

  private:
    void PlayClick();
};
