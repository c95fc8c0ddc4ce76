/*
 * Each update turns the node by speed about x, without scaling by elapsed time.
 */
#include "missions/TyreRotation.h"

#include "platform/core/Node.h"

void TyreRotation::Update() {
    node().Rotate(glm::vec3(speed, 0.0f, 0.0f));
}
