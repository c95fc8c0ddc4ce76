#pragma once

#include <string>

namespace engine {

// Only plain web addresses go to the system's browser: an address from a data file must
// never become a local file, a command or another program's scheme.
bool IsWebAddress(const std::string& address);

}  // namespace engine
