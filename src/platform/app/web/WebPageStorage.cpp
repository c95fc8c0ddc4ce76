/*
 * Moves data between the C++ heap and the page's Module.gameStorage. Reads answer at once from
 * what the page holds. Writes and timers file their callback under a ticket number in Waiting,
 * pass that number to page script and return; the page later hands it to sniper_storage_settled,
 * which runs the callback once.
 */
#include "platform/app/web/WebPageStorage.h"

#include <emscripten.h>

#include <cstdlib>
#include <map>
#include <utility>

namespace engine::WebPageStorage {

namespace {

// Writes the browser has not answered yet, by the number the page hands back.
// Cleared when: each is answered.
std::map<int, Settled>& Waiting() {
    static std::map<int, Settled> waiting;
    return waiting;
}

int Wait(Settled settled) {
    static int last = 0;
    // Tickets count up from 1, so a late answer can't reach the callback of a newer write.
    Waiting().emplace(++last, std::move(settled));
    return last;
}

// Takes a heap string from the page.
std::string Taken(char* text) {
    std::string copy = text ? text : "";
    std::free(text);
    return copy;
}

// clang-format off
EM_JS(char*, ReadKept, (const char* what), {
    const kept = Module.gameStorage || { refusal: 'the page did not open the storage', profile: {}, legacy: {} };
    const name = UTF8ToString(what);
    const text = name === 'refusal' ? kept.refusal : JSON.stringify(kept[name] || {});
    const size = lengthBytesUTF8(text) + 1;
    const out = _malloc(size);
    stringToUTF8(text, out, size);
    return out;
});

EM_JS(int, KeptImageSize, (), {
    const image = Module.gameStorage && Module.gameStorage.gameServicesImage;
    return image ? image.length : 0;
});

EM_JS(void, CopyKeptImage, (unsigned char* into), {
    HEAPU8.set(Module.gameStorage.gameServicesImage, into);
});

EM_JS(void, StartProfileWrite, (const char* batchJson, int ticket), {
    Module.gameStorage.writeProfile(JSON.parse(UTF8ToString(batchJson)), function(reason) {
        // lengthBytesUTF8 leaves out the closing zero, so "full" needs 5 bytes. The buffer passes
        // to sniper_storage_settled, which frees it.
        const size = lengthBytesUTF8(reason) + 1;
        const text = _malloc(size);
        stringToUTF8(reason, text, size);
        _sniper_storage_settled(ticket, text);
    });
});

EM_JS(void, StartImageWrite, (const unsigned char* image, int size, int ticket), {
    // A copy: the heap may move or be reused before the transaction runs.
    Module.gameStorage.writeGameServicesImage(HEAPU8.slice(image, image + size), function(reason) {
        const length = lengthBytesUTF8(reason) + 1;
        const text = _malloc(length);
        stringToUTF8(reason, text, length);
        _sniper_storage_settled(ticket, text);
    });
});

EM_JS(void, StartTimer, (int milliseconds, int ticket), {
    setTimeout(function() { _sniper_storage_settled(ticket, 0); }, milliseconds);
});
// clang-format on

}  // namespace

std::string Refusal() {
    return Taken(ReadKept("refusal"));
}

nlohmann::json ProfileEntries() {
    // With exceptions turned off, text that doesn't parse gives a discarded value instead of
    // throwing.
    return nlohmann::json::parse(Taken(ReadKept("profile")), nullptr, false);
}

nlohmann::json LegacyProfileEntries() {
    return nlohmann::json::parse(Taken(ReadKept("legacy")), nullptr, false);
}

std::vector<unsigned char> GameServicesImage() {
    std::vector<unsigned char> image(static_cast<size_t>(KeptImageSize()));
    // With no image kept the size is 0, and CopyKeptImage would have no array to copy from.
    if (!image.empty()) {
        CopyKeptImage(image.data());
    }
    return image;
}

void WriteProfile(const nlohmann::json& batch, Settled settled) {
    // The ticket is filed before the page is called, so even an immediate answer finds its
    // callback. The dumped text lives until this statement ends, and the page has parsed it by
    // then.
    StartProfileWrite(batch.dump().c_str(), Wait(std::move(settled)));
}

void KeepGameServicesImage(const std::vector<unsigned char>& image, Settled settled) {
    StartImageWrite(image.data(), static_cast<int>(image.size()), Wait(std::move(settled)));
}

void After(int milliseconds, std::function<void()> due) {
    StartTimer(milliseconds, Wait([due = std::move(due)](const std::string&) { due(); }));
}

}  // namespace engine::WebPageStorage

// The page's answer to a write or a timer; `reason` is a heap string (or null) this takes.
extern "C" EMSCRIPTEN_KEEPALIVE void sniper_storage_settled(int ticket, char* reason) {
    using engine::WebPageStorage::Settled;
    auto& waiting = engine::WebPageStorage::Waiting();
    const auto found = waiting.find(ticket);
    std::string text = reason ? reason : "";
    // Freed before the ticket is checked, so an answer to an unknown ticket leaks nothing.
    std::free(reason);
    if (found == waiting.end()) {
        return;
    }
    Settled settled = std::move(found->second);
    // Erased before the call, because the callback may start another write or timer, which adds to
    // this same map.
    waiting.erase(found);
    settled(text);
}
