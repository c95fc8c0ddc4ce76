#pragma once

#include <filesystem>
#include <stdexcept>
#include <string>

// A links file that cannot be used: the message names the file, the entry and the reason.
class LinksConfigError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// The addresses the menus open outside the game, and who answers privacy
// questions: configuration in data/links.json, not code.
struct LinksConfig {
    // The store's app-details address; a package identifier is appended to it.
    std::string storeDetailsAddress;
    std::string developerPage;
    std::string socialPage;
    // An e-mail address named in the privacy notice.
    std::string privacyContact;

    // Reads and validates a file; throws LinksConfigError when it is unusable.
    static LinksConfig Load(const std::filesystem::path& path);
    static LinksConfig Parse(const std::string& text, const std::string& source);
    // The shipped data/links.json. A file that cannot be used is logged as an
    // error and gives empty links: the link buttons then open nothing.
    static LinksConfig Shipped();
    static std::filesystem::path ShippedPath();
};
