/*
 * Switches off the node that carries this component when called.
 */
#include "mission/HideGameobject.h"

#include "platform/core/Node.h"

void HideGameobject::HideThis() {
    node().SetActive(false);
}
