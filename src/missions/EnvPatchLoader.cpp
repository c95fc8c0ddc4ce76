/*
 * Switches environment nodes on by index; shown patches add up until HideAllPatches switches them
 * off.
 */
#include "missions/EnvPatchLoader.h"

#include <string>

#include "platform/core/Log.h"
#include "platform/core/Node.h"

void EnvPatchLoader::HideAllPatches() {
    for (const auto& patch : patches) {
        if (patch) {
            patch->SetActive(false);
        }
    }
}

void EnvPatchLoader::LoadPatch(int index) {
    if (index < 0 || index >= static_cast<int>(patches.size())) {
        engine::Log::Error("EnvPatchLoader on " + node().Path() + ": no patch " + std::to_string(index) +
                           " (it has " + std::to_string(patches.size()) + ")");
        return;
    }
    // An empty slot within range is skipped silently, while an index out of range logs an error.
    if (patches[index]) {
        patches[index]->SetActive(true);
    }
}
