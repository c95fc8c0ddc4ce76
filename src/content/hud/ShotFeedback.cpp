/*
 * Two static hooks drive this code: DamageManager::onStruck leads to Answer for a hit, and
 * Ballistics::onFlightEnded leads to AnswerMiss for a flight that struck nothing. Both end in
 * ShowLine, which writes through the mission manager's killing-info text and starts a countdown
 * that Update runs down. Build has to register the marker picture before it makes the image that
 * asks for it by name. The hooks capture this component, so they are set on enable and cleared on
 * disable and on destruction.
 */
#include "content/hud/ShotFeedback.h"

#include <cmath>
#include <memory>

#include "combat/ProtectedCharacter.h"
#include "content/sounds/SoundBank.h"
#include "mission/GameStateManager.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameClock.h"
#include "platform/core/Node.h"
#include "platform/render/SpriteSet.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiHelpers.h"
#include "platform/weaponkit/Ballistics.h"
#include "platform/weaponkit/HitZone.h"

namespace content {
namespace {

constexpr const char* kMarkerSprite = "HitMarker";

// Four short diagonal strokes round an open centre, so the target under the crosshair stays seen.
engine::TexturePtr MarkerPicture() {
    constexpr int kSize = 64;
    // The clear pixels are white with zero alpha, not black, so blending at a stroke's edge does
    // not darken it.
    auto picture =
        std::make_shared<engine::Texture>(kMarkerSprite, kSize, kSize, glm::u8vec4(255, 255, 255, 0));
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            const float u = (static_cast<float>(x) + 0.5f) / kSize * 2.0f - 1.0f;
            const float v = (static_cast<float>(y) + 0.5f) / kSize * 2.0f - 1.0f;
            // Absolute values fold the four quarters into one, so a single test draws all four
            // strokes. On the diagonal itself |u| = |v| = a gives 1.414a, so the limits 0.45 and
            // 1.25 run a stroke from about 0.32 to 0.88 of the way to the corner.
            const float alongDiagonal = (std::abs(u) + std::abs(v)) / std::sqrt(2.0f);
            const float offDiagonal = std::abs(std::abs(u) - std::abs(v)) / std::sqrt(2.0f);
            if (offDiagonal < 0.07f && alongDiagonal > 0.45f && alongDiagonal < 1.25f) {
                picture->SetPixel(x, y, glm::u8vec4(255, 255, 255, 255));
            }
        }
    }
    return picture;
}

bool PartIs(const engine::Node& part, const char* prefix) {
    // Searching back from position 0 can only match at the start, so this is a prefix test: "Leg"
    // matches a part named "LegLeft" but not "LeftLeg".
    return part.name().rfind(prefix, 0) == 0;
}

}  // namespace

bool ShotFeedback::IsHeadShot(const DamageManager::Struck& hit) {
    // The same rule that counts head shots: a body-kind zone with suffix 0.
    const engine::HitZone* zone = hit.part.GetComponent<engine::HitZone>();
    return zone && zone->kind == engine::HitZone::Kind::Body && hit.suffix == 0;
}

// The order of the tests decides the words: a fatal head shot reads "Head shot", a fatal leg hit
// reads "Kill", and the limb is named only if he survives it.
std::string ShotFeedback::Words(const DamageManager::Struck& hit) {
    if (IsHeadShot(hit)) {
        return "Head shot";
    }
    if (hit.killed) {
        return "Kill";
    }
    if (PartIs(hit.part, "Leg")) {
        return "Leg shot";
    }
    if (PartIs(hit.part, "Arm")) {
        return "Arm shot";
    }
    return "Body shot";
}

ShotFeedback& ShotFeedback::Build(engine::Node& play, GameStateManager& manager) {
    engine::Service<engine::SpriteSet>().Register(kMarkerSprite, MarkerPicture());
    engine::Image& picture = engine::ui::MakeImage(play, "HitMarker", engine::RectSpec::Center({56, 56}),
                                                   engine::Color{1.0f, 0.92f, 0.85f, 0.95f}, kMarkerSprite);
    picture.raycastTarget = false;
    picture.node().SetActive(false);
    ShotFeedback& feedback = play.AddComponent<ShotFeedback>();
    feedback.marker = picture.node();
    feedback.manager = manager;
    engine::AudioSource& audio = play.AddComponent<engine::AudioSource>();
    feedback.audio = audio;
    feedback.fleshSound = SoundBank::Get().fleshImpact;
    return feedback;
}

void ShotFeedback::OnEnable() {
    DamageManager::onStruck = [this](const DamageManager::Struck& hit) { Answer(hit); };
    engine::Ballistics::onFlightEnded = [this](const engine::Ballistics::Flight& flight) {
        // A flight that struck someone is left to onStruck; answering it here as well would
        // overwrite its words.
        if (flight.struck.empty()) {
            AnswerMiss();
        }
    };
}

void ShotFeedback::OnDisable() {
    DamageManager::onStruck = nullptr;
    engine::Ballistics::onFlightEnded = nullptr;
}

void ShotFeedback::OnDestroy() {
    OnDisable();
}

void ShotFeedback::Answer(const DamageManager::Struck& hit) {
    if (engine::AudioSource* source = audio.get(); source && fleshSound) {
        source->PlayOneShot(fleshSound);
    }
    if (engine::Node* shown = marker.get()) {
        shown->SetActive(true);
        // A second hit while the marker is up starts the full time again and does not add to what
        // was left.
        markerLeft_ = kMarkerSeconds;
    }
    if (const auto* spared = hit.character.GetComponent<ProtectedCharacter>()) {
        ShowLine(spared->warning, engine::ui::Theme::kDanger);
    } else {
        ShowLine(Words(hit), engine::ui::Theme::kAccent);
    }
}

void ShotFeedback::AnswerMiss() {
    // Plain white: a miss is news, not a mistake; the dust it raised says where it went.
    ShowLine(kMissWords, engine::ui::Theme::kText);
}

void ShotFeedback::ShowLine(const std::string& words, engine::Color color) {
    GameStateManager* mission = manager.get();
    if (!mission) {
        return;
    }
    if (engine::Text* line = mission->killingInfoText.get()) {
        line->color = color;
    }
    mission->ShowKillingText(words);
    lineLeft_ = kLineSeconds;
}

void ShotFeedback::Update() {
    // Behind the bullet camera the screen is faded out: what it says waits to be seen.
    if (engine::GroupAlpha(node()) <= 0.0f) {
        return;
    }
    const double seconds = engine::GameClock::realFrameTime;
    // The first test makes the hiding happen once, on the frame the time runs out. With 0.45 s
    // left and frames of 0.1 s, the fifth frame takes it below zero, and later frames skip it.
    if (markerLeft_ > 0.0 && (markerLeft_ -= seconds) <= 0.0) {
        if (engine::Node* shown = marker.get()) {
            shown->SetActive(false);
        }
    }
    // Hiding just once matters here, as the text belongs to the manager: hiding it on each later
    // frame would also blank a line shown by other means.
    if (lineLeft_ > 0.0 && (lineLeft_ -= seconds) <= 0.0) {
        HideKillLine();
    }
}

void ShotFeedback::HideKillLine() {
    GameStateManager* mission = manager.get();
    if (engine::Text* line = mission ? mission->killingInfoText.get() : nullptr) {
        line->node().SetActive(false);
    }
}

}  // namespace content
