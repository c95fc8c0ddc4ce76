#include "platform/input/InputWords.h"

#include <utility>

#include "platform/core/Device.h"

namespace engine {

namespace {

// The wording a "{touch|keys}" group at the start of `rest` stands for, and its length; an empty
// length when `rest` does not start with a whole group.
std::pair<std::string_view, size_t> Alternative(std::string_view rest, bool touchScreen) {
    const size_t close = rest.find('}');
    if (close == std::string_view::npos) {
        return {{}, 0};
    }
    const std::string_view inside = rest.substr(1, close - 1);
    const size_t bar = inside.find('|');
    if (bar == std::string_view::npos || inside.find_first_of("{|", bar + 1) != std::string_view::npos ||
        inside.substr(0, bar).find('{') != std::string_view::npos) {
        return {{}, 0};
    }
    return {touchScreen ? inside.substr(0, bar) : inside.substr(bar + 1), close + 1};
}

}  // namespace

std::string InputWords(std::string_view text, bool touchScreen) {
    std::string out;
    out.reserve(text.size());
    size_t at = 0;
    while (at < text.size()) {
        if (text[at] == '{') {
            if (const auto [words, length] = Alternative(text.substr(at), touchScreen); length > 0) {
                out.append(words);
                at += length;
                continue;
            }
        }
        out.push_back(text[at++]);
    }
    return out;
}

std::string InputWords(std::string_view text) {
    return InputWords(text, Device::Current().HasTouchScreen());
}

}  // namespace engine
