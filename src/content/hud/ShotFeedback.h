#pragma once

#include <string>

#include "combat/DamageManager.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/UiTypes.h"

namespace engine {
class AudioSource;
class Node;
}  // namespace engine

class GameStateManager;

namespace content {

// Every shot answers on the play screen. One that strikes someone: a brief marker round the crosshair,
// the wet slap of the hit (at 300 m the sound at the hit point would never carry back), and the
// killing-info line naming the part struck, or "Head shot" / "Kill" when he goes down; someone the
// mission protects gets his warning ("Hostage hit!") in the failure colour instead. One that strikes
// nobody says "Miss", while its dust shows where it went. Sits on the play screen and listens only
// while it is shown; time counts only while the screen can be seen, so nothing runs out behind the
// bullet camera.
class ShotFeedback : public engine::Component {
  public:
    static constexpr double kMarkerSeconds = 0.45;
    static constexpr double kLineSeconds = 2.5;
    static constexpr const char* kMissWords = "Miss";

    // The killing-info words for a hit on a part ("Head shot", "Body shot", "Leg shot", ...).
    static std::string Words(const DamageManager::Struck& hit);
    static bool IsHeadShot(const DamageManager::Struck& hit);

    // Builds the marker round the centre of `play` and the feedback on it.
    static ShotFeedback& Build(engine::Node& play, GameStateManager& manager);

    engine::Ref<engine::Node> marker;
    engine::Ref<GameStateManager> manager;
    engine::Ref<engine::AudioSource> audio;
    engine::AudioClipPtr fleshSound;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Update() override;

  private:
    void Answer(const DamageManager::Struck& hit);
    void AnswerMiss();
    void ShowLine(const std::string& words, engine::Color color);
    void HideKillLine();

    // Seconds of visible time left for the marker and the line. Cleared when: the screen is built.
    double markerLeft_ = 0.0;
    double lineLeft_ = 0.0;
};

}  // namespace content
