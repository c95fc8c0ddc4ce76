#include "content/player/PlayerRig.h"

#include <cmath>
#include <memory>
#include <string>

#include "combat/DamageManager.h"
#include "combat/FPSInputController.h"
#include "combat/SliderSettings.h"
#include "content/rifles/RifleModels.h"
#include "content/sounds/SoundBank.h"
#include "mission/GameStateManager.h"
#include "mission/PlayerUIManager.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Node.h"
#include "platform/render/Camera.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Slider.h"
#include "platform/ui/UiHelpers.h"
#include "platform/weaponkit/BulletCamera.h"
#include "platform/weaponkit/FirstPersonController.h"
#include "platform/weaponkit/FirstPersonMotor.h"
#include "platform/weaponkit/Rifle.h"
#include "platform/weaponkit/WeaponHandler.h"
#include "profile/PlayerPrefsManager.h"

namespace content {
namespace {

using engine::Node;

constexpr float kEyeHeight = 1.62f;
// Where the rifle sits in the view: low and to the right, so the target stays clear, and inside the
// controls of the right thumb, so it never sits behind FIRE or RELOAD.
constexpr glm::vec3 kRifleInView{0.15f, -0.23f, -0.5f};

engine::Rifle::Overlays PlayerInterface() {
    engine::Rifle::Overlays overlays;
    if (PlayerUIManager* ui = PlayerUIManager::instance.get()) {
        overlays.scope = ui->scope;
        overlays.noise = ui->noise;
        overlays.zoomSlider = ui->slider;
    }
    return overlays;
}

void AddRifles(Node& head, engine::WeaponHandler& handler, engine::AudioSource& audio) {
    const SoundBank& sounds = SoundBank::Get();
    Node& rack = head.CreateChild("Rifles");
    // A left-handed layout holds the rifle on the left, inside the left thumb's controls.
    const bool leftHanded = PlayerPrefsManager::GetControlLayoutMirrored() == PlayerPrefsManager::Yes;
    rack.SetLocalPosition(leftHanded ? glm::vec3(-kRifleInView.x, kRifleInView.y, kRifleInView.z)
                                     : kRifleInView);
    for (int i = 0; i < RifleModels::kCount; ++i) {
        Node& slot = rack.CreateChild(std::string("Rifle") + std::to_string(i));
        engine::Rifle& rifle = slot.AddComponent<engine::Rifle>();
        rifle.sheet = RifleModels::Sheet(i);
        rifle.takeOverlays = PlayerInterface;
        Node& model = RifleModels::Build(slot, i);
        rifle.model = model;
        rifle.muzzle = *model.Child("Muzzle");
        rifle.audio = audio;
        rifle.shotSound = sounds.rifleShot;
        rifle.boltSound = sounds.bolt;
        rifle.reloadSound = sounds.reload;
        rifle.emptySound = sounds.emptyClick;
        handler.rifles.push_back(rifle);
    }
}

// Each rifle has its own zoom range: the slider follows whichever rifle is in hand.
void FitZoomSlider(int rifle) {
    PlayerUIManager* ui = PlayerUIManager::instance.get();
    engine::Slider* zoom = ui ? ui->slider.get() : nullptr;
    if (SliderSettings* settings = zoom ? zoom->GetComponent<SliderSettings>() : nullptr) {
        settings->FitTo(rifle);
    }
}

// The skip layer covers the whole screen during a show, so the pause button would only skip the
// shot: it goes while the shot shows, and comes back unless the attempt ended meanwhile.
void HidePauseButton(bool showing) {
    GameStateManager* manager = GameStateManager::instance.get();
    if (manager && manager->pauseButton) {
        manager->pauseButton->SetActive(!showing && !manager->AttemptOver());
    }
}

// The play screen (scope picture, controls, clock and counters) would hang over the bullet's
// flight: it fades out while the shot shows.
void HideControls(bool showing) {
    PlayerUIManager* ui = PlayerUIManager::instance.get();
    if (!ui) {
        return;
    }
    Node& screen = ui->node().parent() ? *ui->node().parent() : ui->node();
    engine::CanvasGroup* group = screen.GetComponent<engine::CanvasGroup>();
    if (!group) {
        group = &screen.AddComponent<engine::CanvasGroup>();
    }
    group->alpha = showing ? 0.0f : 1.0f;
    group->blocksRaycasts = !showing;
    HidePauseButton(showing);
}

// The camera that rides the bullet, a small tracer to look at, and a full-screen layer that skips.
void AddBulletCamera(Node& sniper) {
    Node& rig = sniper.CreateChild("BulletCamera");
    engine::BulletCamera& follower = rig.AddComponent<engine::BulletCamera>();
    Node& eye = rig.CreateChild("Eye");
    engine::Camera& camera = eye.AddComponent<engine::Camera>();
    camera.depth = 10;
    camera.fieldOfView = 45.0f;
    camera.nearClip = 0.02f;
    camera.SetEnabled(false);
    follower.camera = camera;

    Node& bullet = rig.CreateChild("Bullet");
    engine::Mesh slug = engine::Mesh::Capsule(0.012f, 0.05f, 8, glm::vec4(0.85f, 0.65f, 0.3f, 1.0f));
    slug.Transform(glm::mat4(glm::vec4(1, 0, 0, 0), glm::vec4(0, 0, -1, 0), glm::vec4(0, 1, 0, 0),
                             glm::vec4(0, 0, 0, 1)));
    bullet.AddComponent<engine::MeshRenderer>(std::make_shared<engine::Mesh>(std::move(slug)),
                                              engine::MakeMaterial("Bullet", glm::vec4(1)));
    bullet.SetActive(false);
    follower.bulletModel = bullet;

    // A canvas of its own above every screen, so a tap anywhere skips the shot.
    engine::Canvas& layer = engine::ui::MakeCanvas(*sniper.scene(), "BulletCameraCanvas", 50);
    engine::ui::ButtonStyle clear;
    clear.background = engine::colors::kClear;
    clear.labelColor = engine::ui::Theme::kText;
    clear.fontSize = 24.0f;
    engine::Button& skip =
        engine::ui::MakeButton(layer.node(), "SkipShot", "Tap to skip", engine::RectSpec::Fill(), clear);
    if (engine::Text* label = skip.node().GetComponentInChildren<engine::Text>()) {
        label->alignment = engine::TextAlign::Bottom;
        label->outline = true;
    }
    skip.onClick.AddListener(follower, [&follower] { follower.Skip(); });
    skip.node().SetActive(false);
    follower.skipOverlay = skip.node();
    follower.onShow = HideControls;
}

}  // namespace

Node& PlayerRig::Build(Node& post) {
    Node& sniper = post.CreateChild("Sniper");
    engine::AudioSource& audio = sniper.AddComponent<engine::AudioSource>();

    Node& head = sniper.CreateChild("Head");
    head.SetLocalPosition({0, kEyeHeight, 0});
    // The post may look down on the street: the body stands upright facing the post's way and the
    // head takes the tilt.
    const glm::vec3 facing = post.Forward();
    sniper.SetRotation(glm::angleAxis(std::atan2(-facing.x, -facing.z), glm::vec3(0, 1, 0)));
    head.SetLocalRotation(glm::angleAxis(std::asin(glm::clamp(facing.y, -1.0f, 1.0f)), glm::vec3(1, 0, 0)));
    engine::Camera& eye = head.AddComponent<engine::Camera>();
    eye.nearClip = 0.03f;

    sniper.AddComponent<engine::FirstPersonMotor>();
    engine::FirstPersonController& controller = sniper.AddComponent<engine::FirstPersonController>();
    controller.head = head;
    engine::WeaponHandler& handler = sniper.AddComponent<engine::WeaponHandler>();
    handler.view = eye;
    handler.controller = controller;
    handler.selectedRifle = [] { return PlayerPrefsManager::GetCurrentlySelectedPlayer(); };
    handler.ownsRifle = OwnsRifle;
    // No shot behind the briefing, the pause, an outcome or an advert.
    handler.mayFire = [] { return !GameStateManager::ScreenOverPlay(); };
    handler.onRifleSelected = FitZoomSlider;
    controller.weapons = handler;
    AddRifles(head, handler, audio);

    DamageManager& self = sniper.AddComponent<DamageManager>();
    self.IsPlayer = true;
    sniper.AddComponent<FPSInputController>();
    AddBulletCamera(sniper);
    return sniper;
}

bool PlayerRig::OwnsRifle(int index) {
    return PlayerPrefsManager::GetUnlockPlayer(index) == PlayerPrefsManager::Yes;
}

int PlayerRig::OwnedRifleCount() {
    int owned = 0;
    for (int i = 0; i < RifleModels::kCount; ++i) {
        owned += OwnsRifle(i) ? 1 : 0;
    }
    return owned;
}

}  // namespace content
