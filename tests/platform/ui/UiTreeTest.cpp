/*
 * Checks the order in which canvases and their graphics are walked for drawing. Canvases are
 * collected from lowest to highest, then each tree is visited parent first with siblings in
 * creation order, and the names and alphas are gathered into flat lists.
 */
#include "platform/ui/UiTree.h"

#include <gtest/gtest.h>

#include "platform/ui/CanvasGroup.h"
#include "platform/ui/UiHelpers.h"
#include "support/EngineFixture.h"

namespace {

using engine::RectSpec;
namespace ui = engine::ui;

class UiTreeTest : public testing_support::EngineFixture {};

TEST_F(UiTreeTest, GraphicsDrawCanvasByCanvasParentsBeforeChildren) {
    engine::Canvas& top = ui::MakeCanvas(scene(), "Top", 5);
    engine::Canvas& base = ui::MakeCanvas(scene(), "Base", 0);
    ui::MakeImage(top.node(), "Popup", RectSpec::Fill());
    engine::Image& panel = ui::MakeImage(base.node(), "Panel", RectSpec::Center({200, 100}));
    ui::MakeLabel(panel.node(), "Title", "Hi", RectSpec::Fill());
    ui::MakeImage(panel.node(), "Hidden", RectSpec::Fill()).node().SetActive(false);
    ui::MakeImage(panel.node(), "Off", RectSpec::Fill()).SetEnabled(false);
    ui::MakeImage(base.node(), "Later", RectSpec::Fill());
    auto& fade = panel.node().AddComponent<engine::CanvasGroup>();
    fade.alpha = 0.5f;
    // A canvas inside another is part of its tree, not a second root.
    ui::MakeImage(panel.node(), "Nested", RectSpec::Fill()).node().AddComponent<engine::Canvas>();

    std::vector<engine::Canvas*> canvases;
    engine::CollectCanvases(canvases);
    // Top was created first, so this order can come only from the canvas order values.
    ASSERT_EQ(canvases, (std::vector<engine::Canvas*>{&base, &top}));

    std::vector<std::string> order;
    std::vector<float> alphas;
    for (engine::Canvas* canvas : canvases) {
        engine::ForEachDrawnGraphic(*canvas, [&](const engine::UiDrawItem& item) {
            order.push_back(item.graphic->node().name());
            alphas.push_back(item.alpha);
        });
    }
    // Hidden (inactive node) and Off (disabled component) are skipped, and Nested appears once.
    // The group's 0.5 on Panel reaches its descendants but not its sibling Later.
    EXPECT_EQ(order, (std::vector<std::string>{"Panel", "Title", "Nested", "Later", "Popup"}));
    EXPECT_EQ(alphas, (std::vector<float>{0.5f, 0.5f, 0.5f, 1.0f, 1.0f}));
}

}  // namespace
