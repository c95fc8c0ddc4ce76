#pragma once

#include "frontend/LinksConfig.h"
#include "platform/core/Ref.h"

namespace engine {
class AudioSource;
class Node;
}  // namespace engine
class InfoDialoge;
class MainMenu;
class Settings;

namespace content {

// What the menu scene's screen builders hand to one another while the scene is
// built in steps (one screen a step). Cleared when: the builder's last step has run.
struct MenuScreens {
    LinksConfig links;
    engine::Ref<engine::Node> canvas;
    engine::Ref<engine::AudioSource> click;
    engine::Ref<engine::AudioSource> music;
    engine::Ref<MainMenu> mainMenu;
    engine::Ref<engine::Node> levelSelection;
    engine::Ref<engine::Node> gearSelection;
    engine::Ref<Settings> settings;
    engine::Ref<engine::Node> settingsPanel;
    engine::Ref<engine::Node> namePanel;
    engine::Ref<engine::Node> privacyPanel;
    engine::Ref<InfoDialoge> infoDialog;
};

}  // namespace content
