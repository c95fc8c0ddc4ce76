/*
 * Shows the wind relative to where the main camera looks, as a needle of dots on a dial and a line
 * of text. Each frame Update passes the current wind and view direction to Read, which splits the
 * wind into parts along and across the view, and Show draws the result. Only x and z count, so
 * vertical wind and the pitch of the view do not affect the reading. Build creates the dots and
 * label that Show later moves and rewrites.
 */
#include "content/hud/WindCue.h"

#include <cmath>
#include <cstdio>

#include "platform/core/Node.h"
#include "platform/render/Camera.h"
#include "platform/ui/UiHelpers.h"
#include "platform/weaponkit/WindHolder.h"

namespace content {
namespace {

namespace ui = engine::ui;
using engine::RectSpec;

constexpr engine::Color kDial{0.06f, 0.08f, 0.1f, 0.6f};
constexpr engine::Color kNeedle = engine::ui::Theme::kAccent;

glm::vec3 ViewForward() {
    if (engine::Camera* camera = engine::Camera::Main()) {
        return camera->node().Forward();
    }
    // With no main camera the view is taken as -Z, the same heading Read falls back to.
    return {0.0f, 0.0f, -1.0f};
}

std::string Label(float speed, float across) {
    if (speed < WindCue::kCalm) {
        return "Calm";
    }
    // The push is named only when the crosswind is a real share of the wind.
    const char* push = std::abs(across) < 0.25f * speed ? "" : across > 0.0f ? "  \u2192" : "  \u2190";
    char line[48];
    std::snprintf(line, sizeof line, "Wind %.1f m/s%s", static_cast<double>(speed), push);
    return line;
}

}  // namespace

WindCue::Reading WindCue::Read(glm::vec3 wind, glm::vec3 viewForward) {
    Reading reading;
    glm::vec2 forward(viewForward.x, viewForward.z);
    // Normalising a vector of almost no length would give a meaningless or NaN heading.
    if (glm::length(forward) < 1e-4f) {
        forward = {0.0f, -1.0f};  // looking straight down: take the default heading
    }
    forward = glm::normalize(forward);
    // Facing -Z, forward is (0, -1) and right is (1, 0), which is +X. A wind of (3, 0, -4) then
    // reads as speed 5, along 4 and across 3.
    const glm::vec2 right(-forward.y, forward.x);
    const glm::vec2 air(wind.x, wind.z);
    reading.speed = glm::length(air);
    reading.along = glm::dot(air, forward);
    reading.across = glm::dot(air, right);
    reading.label = Label(reading.speed, reading.across);
    return reading;
}

void WindCue::Update() {
    Show(Read(engine::WindHolder::Current(), ViewForward()));
}

void WindCue::Show(const Reading& reading) {
    const bool calm = reading.speed < kCalm;
    // Calm air skips the division by speed. The example of along 4 and across 3 gives (0.6, -0.8),
    // pointing up and to the right.
    const glm::vec2 direction =
        calm ? glm::vec2(0.0f)
             : glm::vec2(reading.across, -reading.along) / reading.speed;  // canvas y is down
    for (int i = 0; i < kNeedleDots; ++i) {
        if (engine::RectLayout* dot = needle[i].get()) {
            dot->node().SetActive(!calm);
            // Dots sit at equal steps from the hub, the last at dialRadius. The needle's length
            // therefore stays the same at any wind speed, and only the label tells the strength.
            const float share = static_cast<float>(i + 1) / static_cast<float>(kNeedleDots);
            dot->SetAnchoredPosition(direction * dialRadius * share);
        }
    }
    // The label is rewritten only when its words change, not every frame.
    if (engine::Text* line = text.get(); line && shown_ != reading.label) {
        shown_ = reading.label;
        line->SetText(reading.label);
    }
}

WindCue& WindCue::Build(engine::Node& parent, const std::string& name, glm::vec2 anchor, glm::vec2 position) {
    engine::Node& root =
        ui::MakePanel(parent, name, RectSpec::At(anchor, position, {250, 96}), engine::ui::Theme::kPanel);
    WindCue& cue = root.AddComponent<WindCue>();
    engine::Image& dial =
        ui::MakeImage(root, "Dial", RectSpec::At({0, 0.5f}, {12, 0}, {80, 80}), kDial, "Circle");
    dial.raycastTarget = false;
    ui::MakeImage(dial.node(), "Rim", RectSpec::Fill(), engine::Rgb(0xF2F2F2, 0.7f), "RingThin")
        .raycastTarget = false;
    // The hub the needle turns on; alone, it reads as still air.
    ui::MakeImage(dial.node(), "Hub", RectSpec::Center({8, 8}), engine::Rgb(0xF2F2F2, 0.8f), "Circle")
        .raycastTarget = false;
    for (int i = 0; i < kNeedleDots; ++i) {
        // Dots grow toward the tip, so the needle reads as an arrow.
        const float size = 7.0f + 2.5f * static_cast<float>(i);
        engine::Image& dot = ui::MakeImage(dial.node(), "Needle" + std::to_string(i),
                                           RectSpec::Center({size, size}), kNeedle, "Circle");
        dot.raycastTarget = false;
        // Kept in order from hub to tip, which Show relies on when it places them.
        cue.needle[i] = dot.node().GetComponent<engine::RectLayout>();
    }
    engine::Text& label =
        ui::MakeLabel(root, "Text", "Calm", RectSpec::Stretch({0, 0}, {1, 1}, {100, 8}, {-8, -8}), 24.0f,
                      engine::TextAlign::Left);
    label.bold = true;
    label.wrap = false;
    label.bestFit = true;
    cue.text = label;
    return cue;
}

}  // namespace content
