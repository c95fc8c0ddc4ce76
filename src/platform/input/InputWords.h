#pragma once

#include <string>
#include <string_view>

namespace engine {

// Texts that name the player's input hold both wordings as "{touch words|keyboard and mouse
// words}", and are shown with the one that fits the device: a phone in a browser reads "pinch",
// a desktop "scroll". A brace without its bar or its closing brace stays as written.
std::string InputWords(std::string_view text, bool touchScreen);
// The same for the device the game runs on.
std::string InputWords(std::string_view text);

}  // namespace engine
