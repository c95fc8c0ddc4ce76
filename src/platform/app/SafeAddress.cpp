#include "platform/app/SafeAddress.h"

namespace engine {

bool IsWebAddress(const std::string& address) {
    const bool web = address.rfind("https://", 0) == 0 || address.rfind("http://", 0) == 0;
    if (!web) {
        return false;
    }
    for (unsigned char c : address) {
        // Blanks, controls and quotes have no place in an address and are how one is abused.
        if (c <= 0x20 || c == 0x7F || c == '"' || c == '\'' || c == '`' || c == '\\') {
            return false;
        }
    }
    return true;
}

}  // namespace engine
