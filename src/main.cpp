#include "platform/core/Engine.h"
#include "platform/core/Log.h"

int main() {
    engine::Engine engine;
    engine::Log::Info("sniper");
    return 0;
}
