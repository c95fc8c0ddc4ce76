/*
 * Replaces the font files the program draws with while it runs. A missing letter's codepoint goes
 * to page script, which fetches both whole faces, writes them at FontSet's own paths in
 * Emscripten's file system and calls the exported function, which then tells FontSet.
 * Module.sniperWholeFonts is the shared guard: while it is set, further requests return at once,
 * and a failure empties it so the next missing letter can try again.
 */
#include "platform/app/web/WebFonts.h"

#include <emscripten.h>

#include "platform/core/Log.h"
#include "platform/render/Font.h"

namespace engine {

namespace {
// clang-format off
EM_JS(void, FetchWholeFaces, (const char* regularPath, const char* boldPath, int codepoint), {
    if (Module.sniperWholeFonts) return;
    Module.sniperWholeFonts = "fetching";
    console.info("A text needs U+" + codepoint.toString(16).toUpperCase().padStart(4, "0") +
                 ", outside the shipped letters: fetching the whole fonts");
    const faces = [[UTF8ToString(regularPath), "fonts/DejaVuSans.ttf"],
                   [UTF8ToString(boldPath), "fonts/DejaVuSans-Bold.ttf"]];
    Promise.all(faces.map(function(face) {
        return fetch(face[1]).then(function(response) {
            // fetch rejects when the network fails, but a 404 still resolves, and its error page
            // would be written as a font.
            if (!response.ok) throw new Error(face[1] + " answered " + response.status);
            return response.arrayBuffer();
        }).then(function(bytes) { return [face[0], new Uint8Array(bytes)]; });
    })).then(function(files) {
        // Promise.all gets here only with both faces in hand, so a failed download leaves both
        // files as they were.
        files.forEach(function(file) { FS.writeFile(file[0], file[1]); });
        Module.sniperWholeFonts = "loaded";
        Module.ccall("sniper_whole_fonts_arrived", null, ["number"], [1]);
    }).catch(function(error) {
        Module.sniperWholeFonts = undefined;
        console.warn("The whole fonts could not be fetched: " + error);
        Module.ccall("sniper_whole_fonts_arrived", null, ["number"], [0]);
    });
});
// clang-format on
}  // namespace

void WebFonts::FetchWholeFacesWhenNeeded() {
    FontSet::SetMissingLetterHandler([](char32_t codepoint) {
        FetchWholeFaces(FontSet::kRegularPath, FontSet::kBoldPath, int(codepoint));
    });
}

}  // namespace engine

extern "C" EMSCRIPTEN_KEEPALIVE void sniper_whole_fonts_arrived(int arrived) {
    if (arrived) {
        engine::Log::Info("The whole fonts arrived: every letter of a name can be drawn");
        engine::FontSet::FilesReplaced();
    } else {
        engine::Log::Warning(
            "The whole fonts could not be fetched; letters outside the game's own stay boxes");
    }
}
