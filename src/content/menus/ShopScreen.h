#pragma once

#include "content/menus/MenuScreens.h"

namespace engine {
class Scene;
}

namespace content {

// The sniper shop: the rifle on a lit stage turned by dragging, its stat bars,
// lock, price, BUY and SELECT, the skin selector and free coins.
void BuildShopScreen(engine::Scene& scene, MenuScreens& screens);
// Connects the shop to what is built after it (the information dialog).
void WireShopScreen(MenuScreens& screens);

}  // namespace content
