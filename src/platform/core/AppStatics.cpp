/*
 * Collects the statics' resets in a function-local list, which exists even when a static in
 * another file registers first.
 */
#include "platform/core/AppStatics.h"

#include <vector>

namespace engine {
namespace {
std::vector<AppStatics::Reset>& resets() {
    static std::vector<AppStatics::Reset> all;
    return all;
}
}  // namespace

void AppStatics::Register(Reset reset) {
    resets().push_back(std::move(reset));
}

void AppStatics::ResetAll() {
    for (const Reset& reset : resets()) {
        reset();
    }
}

}  // namespace engine
