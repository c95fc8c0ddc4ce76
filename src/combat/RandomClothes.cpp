/*
 * Each enable draws an outfit, and a face with hair, each behind its own switch. Both pickers keep
 * one order: check the lists, hide the parts, draw, show, then record the index drawn. A failed
 * check returns before anything is hidden.
 */
#include "combat/RandomClothes.h"

#include <string>

#include "platform/core/Log.h"
#include "platform/core/Node.h"
#include "platform/core/Random.h"

namespace {
void HideAll(const std::vector<engine::Ref<engine::Node>>& parts) {
    for (const auto& part : parts) {
        if (part) {
            part->SetActive(false);
        }
    }
}
void Show(const engine::Ref<engine::Node>& part) {
    if (part) {
        part->SetActive(true);
    }
}
// Callers rule out an empty list first, because the result is used directly as an index.
int Pick(size_t count) {
    return engine::Random::Range(0, static_cast<int>(count));
}
}  // namespace

void RandomClothes::OnEnable() {
    if (randomizeCloth == RandomizeClothes::Yes) {
        PickClothes();
    }
    if (randomizeFaceNHair == RandomizeFaceNHair::Yes) {
        PickFaceAndHair();
    }
}

void RandomClothes::PickClothes() {
    // Tops and bottoms come in matched pairs by index; a short list would leave a top without trousers.
    if (tops.empty() || bottoms.size() < tops.size()) {
        engine::Log::Warning("RandomClothes on " + node().Path() +
                             ": needs at least one top and as many bottoms as tops; outfit left as placed");
        return;
    }
    HideAll(tops);
    HideAll(bottoms);
    // One draw serves both lists. With 3 tops and 5 bottoms, bottoms 3 and 4 are hidden but never
    // drawn.
    const int index = Pick(tops.size());
    Show(tops[index]);
    Show(bottoms[index]);
    randCounterClothes = index;
}

void RandomClothes::PickFaceAndHair() {
    if (faces.empty() || hairs.empty()) {
        engine::Log::Warning("RandomClothes on " + node().Path() +
                             ": needs at least one face and one hair; face and hair left as placed");
        return;
    }
    HideAll(faces);
    HideAll(hairs);
    const int face = Pick(faces.size());
    // A second draw, so face and hair combine freely and their lists may differ in length.
    const int hair = Pick(hairs.size());
    Show(faces[face]);
    Show(hairs[hair]);
    randCounterFace = face;
    randCounterHair = hair;
}
