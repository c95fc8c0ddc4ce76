#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/core/Template.h"

namespace engine {
class Image;
class Node;
class Text;
struct SceneLoad;
}  // namespace engine

// The start-up scene's controller. Once per launch it prepares the device,
// writes a fresh profile's first values, records the advert consent, creates the
// advert manager and the game-services facade that live for the whole run, and
// loads the next scene behind a loading screen with a progress ring.
class Splash : public engine::Component {
  public:
    static constexpr const char* kDefaultPlayerName = "Soldier";
    static constexpr float kFirstRunSensitivity = 5.0f;
    static constexpr int kStartingScore = 100;

    // ---- scene configuration ----
    bool deleteAllWhenStart = false;
    int startDelay = 3;
    // The launch's --start-delay, which wins over the scene's startDelay when given (the start-up
    // benchmarks start at once). Set by main before the first scene; cleared when: never.
    static inline std::optional<int> launchStartDelay;
    int startingScore = kStartingScore;
    engine::Template adManagerObject;
    engine::Template playServices;
    engine::Ref<engine::Node> gdprPanel;
    engine::Ref<engine::Node> loadingScreen;
    engine::Ref<engine::Image> loadingRadial;
    engine::Ref<engine::Text> loadingText;

    // The next scene's load in progress (cleared when: never; the scene change ends this object).
    std::shared_ptr<engine::SceneLoad> ao;

    void OnFirstActive() override;

    void GDPRDone();
    void SeeReleventAds();
    void SeeLessReleventAds();
    engine::Routine Method();
    engine::Routine LoadTheLevel(int buildIndex);

  private:
    // One value a fresh profile gets, and its key.
    struct FirstRunValue {
        std::string key;
        std::function<void()> write;
    };

    void StartUpSequence();
    // Every first-run value but the "FirstRun" marker itself, in the order they are written.
    std::vector<FirstRunValue> FirstRunValues() const;
    void WriteFirstRunValues();
    void RepairProfile();
    void ShowProgress(float fill, int percent);
    // The ring and the percentage for a share (0..1) of the whole start-up.
    void ShowStartUp(float fill);
    // The share of the ring the waiting takes before the load fills the rest.
    static constexpr float kWaitShare = 0.6f;
};
