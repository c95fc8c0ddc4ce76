#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

enum class RandomizeClothes { No, Yes };
enum class RandomizeFaceNHair { No, Yes };

// Dresses a character from random outfit, face and hair parts each time it is enabled.
class RandomClothes : public engine::Component {
  public:
    RandomizeClothes randomizeCloth = RandomizeClothes::No;
    RandomizeFaceNHair randomizeFaceNHair = RandomizeFaceNHair::No;
    std::vector<engine::Ref<engine::Node>> tops;
    std::vector<engine::Ref<engine::Node>> bottoms;
    std::vector<engine::Ref<engine::Node>> faces;
    std::vector<engine::Ref<engine::Node>> hairs;
    // Cleared when: never; the next enable overwrites them.
    int randCounterClothes = 0;
    int randCounterFace = 0;
    int randCounterHair = 0;

    void OnEnable() override;

  private:
    void PickClothes();
    void PickFaceAndHair();
};
