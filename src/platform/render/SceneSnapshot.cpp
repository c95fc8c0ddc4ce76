/*
 * Flattens the live node trees into one list of meshes with world matrices, walking depth first
 * and multiplying matrices on the way down. The items hold plain pointers to renderers and root
 * nodes, so they are good only while those objects live.
 */
#include "platform/render/SceneSnapshot.h"

#include "platform/core/Engine.h"
#include "platform/render/Camera.h"
#include "platform/render/Environment.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"

namespace engine {

void SceneSnapshot::Gather() {
    // Emptied before the engine check, so without an engine no pointers from the last frame
    // remain.
    items.clear();
    camera = nullptr;
    light = nullptr;
    environment = nullptr;
    if (!Engine::Exists()) {
        return;
    }
    camera = Camera::Main();
    Engine::Get().ForEachRoot([&](Node& root) { Visit(root, glm::mat4(1.0f), root); });
}

void SceneSnapshot::Visit(Node& node, const glm::mat4& parentWorld, const Node& root) {
    // An inactive node drops its whole subtree, while a disabled component drops only itself.
    if (!node.activeSelf()) {
        return;
    }
    const glm::mat4 world = parentWorld * node.LocalMatrix();
    for (const auto& component : node.components()) {
        Component* c = component.get();
        if (!c->enabled()) {
            continue;
        }
        if (auto* renderer = dynamic_cast<MeshRenderer*>(c)) {
            if (renderer->mesh && !renderer->materials.empty()) {
                items.push_back(Item{renderer, world, &root});
            }
        } else if (auto* sun = dynamic_cast<Light*>(c)) {
            // The first enabled one in walk order wins.
            if (!light) {
                light = sun;
            }
        } else if (auto* env = dynamic_cast<Environment*>(c)) {
            if (!environment) {
                environment = env;
            }
        }
    }
    for (const auto& child : node.children()) {
        Visit(*child, world, root);
    }
}

}  // namespace engine
