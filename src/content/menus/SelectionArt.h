#pragma once

namespace content {

// The pictures of the selection and shop screens, registered with the sprite set once.
struct SelectionArt {
    static constexpr const char* kCard = "MissionCard";
    static constexpr const char* kCardSelected = "MissionCardSelected";
    static void Register();
};

}  // namespace content
