#include "content/menus/MenusScene.h"

#include <memory>

#include "content/menus/LevelSelectScreen.h"
#include "content/menus/MainMenuScreen.h"
#include "content/menus/MenuScreens.h"
#include "content/menus/MenuWidgets.h"
#include "content/menus/NamePanel.h"
#include "content/menus/PrivacyPanel.h"
#include "content/menus/SettingsPanel.h"
#include "content/menus/ShopScreen.h"
#include "content/sounds/SoundBank.h"
#include "menus/EnergyBar.h"
#include "menus/MainMenu.h"
#include "mission/InfoDialoge.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Scene.h"
#include "platform/ui/Button.h"
#include "profile/SoundSwitches.h"

namespace content {

namespace {

void BuildMenuAudio(engine::Scene& scene, MenuScreens& screens) {
    engine::Node& audio = scene.CreateNode("Audio");
    auto& click = audio.CreateChild("ButtonClick").AddComponent<engine::AudioSource>();
    click.clip = SoundBank::Get().buttonClick;
    screens.click = click;
    auto& music = audio.CreateChild("Music").AddComponent<engine::AudioSource>();
    music.clip = SoundBank::Get().menuMusic;
    music.loop = true;
    music.playOnEnable = true;
    music.music = true;
    music.volume = 0.6f;
    music.node().SetActive(SoundSwitches::MusicOn());
    screens.music = music;
}

void BuildCanvas(engine::Scene& scene, MenuScreens& screens) {
    engine::Canvas& canvas = engine::ui::MakeCanvas(scene);
    // A 4:3 screen gets more height instead of less width, so the rows built for 1280 units stay whole.
    canvas.expand = true;
    MakeBackdrop(canvas.node());
    screens.canvas = canvas.node();
}

// Every screen's top bar offers the name panel: its hint says "Tap your name" wherever it shows.
void WireTopBarNames(MenuScreens& screens) {
    if (!screens.namePanel || !screens.mainMenu) {
        return;
    }
    for (engine::Node* screen :
         {&screens.mainMenu->node(), screens.levelSelection.get(), screens.gearSelection.get()}) {
        engine::Node* name = screen ? screen->Find("TopBar/Name") : nullptr;
        if (engine::Button* button = name ? name->GetComponent<engine::Button>() : nullptr) {
            OpenOnClick(*button, *screens.namePanel, screens.click);
        }
    }
}

// A launch straight into the menus (a developer's shortcut) still has energy counted;
// after a normal start-up the one made there lives on and this copy removes itself.
void BuildEnergyBar(engine::Scene& scene) {
    scene.CreateNode("EnergyBar").AddComponent<EnergyBar>();
}

}  // namespace

void BuildMenusScene(engine::SceneSteps& steps) {
    auto screens = std::make_shared<MenuScreens>();
    steps.Add([screens](engine::Scene& scene) {
        screens->links = LinksConfig::Shipped();
        BuildMenuAudio(scene, *screens);
        BuildCanvas(scene, *screens);
    });
    steps.Add([screens](engine::Scene&) { BuildMainMenuScreen(*screens); });
    steps.Add([screens](engine::Scene&) { BuildLevelSelectScreen(*screens); });
    steps.Add([screens](engine::Scene& scene) { BuildShopScreen(scene, *screens); });
    steps.Add([screens](engine::Scene&) { BuildSettingsPanel(*screens); });
    steps.Add([screens](engine::Scene&) { BuildNamePanel(*screens); });
    steps.Add([screens](engine::Scene&) { BuildPrivacyPanel(*screens); });
    steps.Add([screens](engine::Scene&) { screens->infoDialog = MakeInfoDialog(*screens->canvas); });
    steps.Add([screens](engine::Scene& scene) {
        WireMainMenu(*screens);
        WireLevelSelectScreen(*screens);
        WireShopScreen(*screens);
        WireTopBarNames(*screens);
        BuildEnergyBar(scene);
    });
}

}  // namespace content
