/*
 * Builds a fixed outdoor scene and a HUD out of primitive shapes, with no asset files named for
 * the models. The mesh helpers shape a tree, a person and a car standing on y = 0, and AddModel
 * turns such a mesh into a node with a renderer. Build calls them row by row along -z, then places
 * the camera and lays the HUD on a canvas of its own. Positions, heights and colours come from the
 * loop counters and not from random numbers, so equal `rows` give the same scene and frame times
 * can be compared between runs.
 */
#pragma once

#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/Engine.h"
#include "platform/render/Camera.h"
#include "platform/render/Environment.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/UiHelpers.h"

// A small town in the late afternoon, with a HUD: what the renderer tests and the
// frame-time benchmark draw when no mission scene is wanted. `rows` sets how busy it is.
namespace render_showcase {

// Takes the mesh by value and moves it into a shared pointer handed to the renderer, so two calls
// with equal shapes still hold two meshes. The position is local to the parent, and the returned
// node lets a caller hang further parts on it.
inline engine::Node& AddModel(engine::Node& parent, const std::string& name, engine::Mesh mesh,
                              glm::vec4 color, glm::vec3 position) {
    engine::Node& node = parent.CreateChild(name);
    node.SetLocalPosition(position);
    auto shared = std::make_shared<engine::Mesh>(std::move(mesh));
    node.AddComponent<engine::MeshRenderer>(shared, engine::MakeMaterial(name, color));
    return node;
}

// The trunk is 2 high and raised by 1 to stand on the ground. The two cones overlap it and each
// other, so no gap shows between the parts.
inline engine::Mesh Tree() {
    using engine::Mesh;
    Mesh tree = Mesh::Cylinder(0.15f, 2.0f, 6, {0.45f, 0.3f, 0.18f, 1});
    tree.Transform(glm::translate(glm::mat4(1), {0, 1, 0}));
    tree.Merge(Mesh::Cone(1.2f, 2.6f, 7, {0.32f, 0.52f, 0.24f, 1}),
               glm::translate(glm::mat4(1), {0, 2.9f, 0}));
    tree.Merge(Mesh::Cone(0.9f, 2.0f, 7, {0.36f, 0.58f, 0.26f, 1}),
               glm::translate(glm::mat4(1), {0, 3.9f, 0}));
    return tree;
}

inline engine::Mesh Person(glm::vec4 shirt) {
    using engine::Mesh;
    Mesh body = Mesh::Capsule(0.28f, 1.2f, 8, shirt);
    body.Transform(glm::translate(glm::mat4(1), {0, 1.0f, 0}));
    body.Merge(Mesh::Sphere(0.18f, 8, 6, {0.86f, 0.68f, 0.52f, 1}),
               glm::translate(glm::mat4(1), {0, 1.78f, 0}));
    // One leg mesh is merged twice under mirrored offsets. It is 0.5 tall and raised by 0.25,
    // which puts the soles at y = 0.
    Mesh leg = Mesh::Box({0.16f, 0.5f, 0.18f}, {0.2f, 0.22f, 0.3f, 1});
    body.Merge(leg, glm::translate(glm::mat4(1), {-0.12f, 0.25f, 0}));
    body.Merge(leg, glm::translate(glm::mat4(1), {0.12f, 0.25f, 0}));
    return body;
}

inline engine::Mesh Car(glm::vec4 paint) {
    using engine::Mesh;
    Mesh car = Mesh::Box({1.8f, 0.6f, 4.0f}, paint);
    car.Transform(glm::translate(glm::mat4(1), {0, 0.6f, 0}));
    // The cabin rests on the body: the body spans 0.3 to 0.9 and the cabin starts at 1.15 - 0.25 =
    // 0.9. Darkening by 0.85 scales alpha too, so 0.15 is added back to return an opaque paint to
    // 1.
    car.Merge(Mesh::Box({1.6f, 0.5f, 2.0f}, paint * 0.85f + glm::vec4(0, 0, 0, 0.15f)),
              glm::translate(glm::mat4(1), {0, 1.15f, -0.2f}));
    const Mesh wheel = Mesh::Cylinder(0.35f, 0.25f, 10, {0.1f, 0.1f, 0.1f, 1});
    for (float x : {-0.9f, 0.9f}) {
        for (float z : {-1.3f, 1.3f}) {
            // The matrix on the right acts first: the wheel is turned to put its axis across the
            // car, then moved into place. Its centre height equals its radius, so it touches the
            // ground.
            car.Merge(wheel, glm::rotate(glm::translate(glm::mat4(1), {x, 0.35f, z}), glm::radians(90.0f),
                                         {0, 0, 1}));
        }
    }
    return car;
}

// Builds the world and its HUD in `scene`. The camera stands at the near edge of town.
inline void Build(engine::Scene& scene, int rows = 6) {
    using engine::Mesh;
    engine::Node& world = scene.CreateNode("World");
    auto& environment = world.AddComponent<engine::Environment>();
    (void)environment;
    engine::Node& sun = world.CreateChild("Sun");
    sun.AddComponent<engine::Light>();

    AddModel(world, "Ground", Mesh::Plane({600, 600}, 1), {0.78f, 0.68f, 0.5f, 1}, {0, 0, 0});
    // The road is 0.02 thick with its centre at 0.01, so its top lies above the ground plane and
    // the two do not fight for the same depth.
    AddModel(world, "Road", Mesh::Box({8, 0.02f, 600}), {0.35f, 0.34f, 0.33f, 1}, {0, 0.01f, 0});
    const glm::vec4 walls[] = {
        {0.86f, 0.62f, 0.42f, 1}, {0.92f, 0.84f, 0.7f, 1}, {0.7f, 0.45f, 0.35f, 1}, {0.8f, 0.76f, 0.62f, 1}};
    // A row adds 23 models: on both sides three houses of three parts, a tree and a person, then
    // one car. The default of 6 rows makes 138, and 0 rows leave the ground, the road and the HUD.
    for (int row = 0; row < rows; ++row) {
        for (int side = -1; side <= 1; side += 2) {
            for (int k = 0; k < 3; ++k) {
                const float z = -12.0f - float(row) * 22.0f - float(k) * 6.5f;
                // The middle house of three stands 3 units further back, which leaves room in
                // front of it for the tree at x = 6.
                const float x = float(side) * (10.0f + float(k % 2) * 3.0f);
                // Heights run from 4 to 12 in steps of 2. The + 2 keeps the sum positive when side
                // is -1: without it row 0, k 0 would give -1 % 5 = -1 and a house only 2 high.
                const float height = 4.0f + float((row * 7 + k * 3 + side + 2) % 5) * 2.0f;
                engine::Node& house = AddModel(world, "House", Mesh::Box({6, height, 6}),
                                               walls[size_t(row + k + side + 2) % 4], {x, height * 0.5f, z});
                AddModel(house, "Roof", Mesh::Box({6.4f, 0.4f, 6.4f}), {0.55f, 0.3f, 0.22f, 1},
                         {0, height * 0.5f, 0});
                // -side picks the wall facing the road. That wall is 3 from the house's centre, so
                // at 3.01 the thin pane stands slightly proud of it and stays visible.
                AddModel(house, "Window", Mesh::Box({0.05f, 1.2f, 1.6f}), {0.3f, 0.42f, 0.5f, 1},
                         {-float(side) * 3.01f, height * 0.2f, 0});
            }
            AddModel(world, "Tree", Tree(), glm::vec4(1),
                     {float(side) * 6.0f, 0, -20.0f - float(row) * 22.0f});
            AddModel(world, "Person", Person({0.7f, 0.2f + 0.1f * float(row % 3), 0.2f, 1}), glm::vec4(1),
                     {float(side) * 5.0f + 0.5f, 0, -16.0f - float(row) * 22.0f});
        }
        // Even rows put the car at x = -2 and odd rows at x = 2, one in each half of the 8-wide
        // road.
        AddModel(world, "Car", Car(walls[size_t(row) % 4] * glm::vec4(0.9f, 0.6f, 0.5f, 1)), glm::vec4(1),
                 {float(row % 2 ? 2 : -2), 0, -25.0f - float(row) * 22.0f});
    }
    engine::Node& player = scene.CreateNode("Player");
    player.SetPosition({0, 2.2f, 8});
    auto& camera = player.AddComponent<engine::Camera>();
    camera.fieldOfView = 55.0f;
    player.SetEulerAngles({4.0f, 0, 0});

    namespace ui = engine::ui;
    engine::Canvas& canvas = ui::MakeCanvas(scene, "Canvas");
    engine::Node& hud = ui::MakeNode(canvas.node(), "Hud");
    ui::MakePanel(hud, "TopBar", engine::RectSpec::Stretch({0, 0}, {1, 0}, {0, 0}, {0, 70}),
                  ui::Theme::kPanel);
    ui::MakeLabel(hud, "Cash", "Cash : 500", engine::RectSpec::At({0, 0}, {24, 12}, {360, 46}), 32,
                  engine::TextAlign::Left);
    ui::MakeLabel(hud, "Objective", "Eliminate the target before he reaches the car.",
                  engine::RectSpec::At({0.5f, 0}, {0, 90}, {520, 90}), 26, engine::TextAlign::Top)
        .outline = true;
    engine::Image& ring =
        ui::MakeFilledImage(hud, "Timer", engine::RectSpec::At({1, 0}, {-60, 110}, {90, 90}),
                            engine::FillMethod::Radial360, ui::Theme::kAccent, "Ring");
    // A part-filled ring needs the radial shape, where a full one would cover its whole rect.
    ring.SetFillAmount(0.62f);
    ui::MakeImage(hud, "Crosshair", engine::RectSpec::Center({64, 64}), engine::colors::kWhite, "Crosshair");
    ui::MakeButton(hud, "Fire", "FIRE", engine::RectSpec::At({1, 1}, {-40, -40}, {170, 90}));
    ui::MakeSlider(hud, "Zoom", engine::RectSpec::At({0, 1}, {40, -40}, {300, 40}), 1, 6, 3);
    ui::MakeToggle(hud, "Sound", "Sound", engine::RectSpec::At({0, 0.5f}, {40, 0}, {220, 44}), true);
}

}  // namespace render_showcase
