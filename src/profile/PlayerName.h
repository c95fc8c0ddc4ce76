#pragma once

#include <string>
#include <string_view>

// What of a player's name may reach the screen. A name can come from a keyboard, a game-services
// sign-in or a profile edited by hand: control characters in it would break the line it is drawn
// on, and direction controls (overrides, embeddings, isolates, marks) would reorder the text
// drawn after it. Our text is laid out left to right with no direction rules, so a name with
// those taken out can reorder nothing but itself: it stays isolated from what surrounds it.
class PlayerName {
  public:
    // `name` (UTF-8) without its control and direction-control characters; bytes that are not
    // UTF-8 are kept as they are, for the font to show as it can.
    static std::string Displayable(std::string_view name);
};
