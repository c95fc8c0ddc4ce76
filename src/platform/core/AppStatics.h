#pragma once

#include <functional>

namespace engine {

// Statics that live for one run of the app register a reset here, so every
// app (and every test) starts like a fresh launch.
class AppStatics {
  public:
    using Reset = std::function<void()>;

    // Registers at static-initialisation time: `static AppStatics::OnAppStart r{[] { ... }};`
    struct OnAppStart {
        explicit OnAppStart(Reset reset) { Register(std::move(reset)); }
    };

    static void Register(Reset reset);
    static void ResetAll();
};

}  // namespace engine
