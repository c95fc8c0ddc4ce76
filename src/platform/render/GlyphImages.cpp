#include "platform/render/GlyphImages.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>
#include <thread>
#include <utility>

#include "platform/render/Font.h"

namespace engine {
namespace {

constexpr char32_t kFirstAhead = 32;
constexpr char32_t kLastAhead = 126;

using Key = std::pair<std::string, char32_t>;

// Images made ahead and not yet taken, and those being made. Cleared when: each image is taken
// (a window's atlas keeps its own copy), or never for letters no screen draws (a few hundred
// kilobytes at most); the threads end when they have made their letters, or at exit.
struct Ahead {
    std::mutex mutex;
    std::condition_variable made;
    std::map<Key, GlyphImages::Image> ready;
    std::map<Key, bool> claimed;  // true once taken by the atlas
    std::vector<std::string> started;
    std::atomic<bool> stopping{false};
    std::vector<std::thread> makers;  // last

    ~Ahead() {
        stopping = true;
        for (std::thread& maker : makers) {
            maker.join();
        }
    }
};

Ahead& ahead() {
    static Ahead state;
    return state;
}

// Claims the letter for the caller unless someone (a maker or the atlas) already has.
bool Claim(Ahead& state, const Key& key) {
    return state.claimed.try_emplace(key, false).second;
}

void MakeLetters(const std::string& path) {
    std::string error;
    const std::unique_ptr<Font> font = Font::Load(path, error);
    if (!font) {
        return;
    }
    Ahead& state = ahead();
    for (char32_t codepoint = kFirstAhead; codepoint <= kLastAhead && !state.stopping; ++codepoint) {
        const Key key{path, codepoint};
        {
            std::lock_guard lock(state.mutex);
            if (!Claim(state, key)) {
                continue;
            }
        }
        GlyphImages::Image image = GlyphImages::MakeNow(*font, codepoint);
        {
            std::lock_guard lock(state.mutex);
            state.ready.emplace(key, std::move(image));
        }
        state.made.notify_all();
    }
}

}  // namespace

void GlyphImages::MakeAhead(const std::vector<std::string>& fontPaths) {
    Ahead& state = ahead();
    std::lock_guard lock(state.mutex);
    for (const std::string& path : fontPaths) {
        if (std::find(state.started.begin(), state.started.end(), path) != state.started.end()) {
            continue;
        }
        state.started.push_back(path);
        state.makers.emplace_back([path] { MakeLetters(path); });
    }
}

GlyphImages::Image GlyphImages::Get(const Font& font, char32_t codepoint) {
    Ahead& state = ahead();
    const Key key{font.path(), codepoint};
    {
        std::unique_lock lock(state.mutex);
        if (!Claim(state, key)) {
            // Made ahead, or being made: a few hundred microseconds at most.
            state.made.wait(lock, [&] { return state.ready.count(key) > 0 || state.claimed[key]; });
            if (auto found = state.ready.find(key); found != state.ready.end()) {
                Image image = std::move(found->second);
                state.ready.erase(found);
                state.claimed[key] = true;
                return image;
            }
            // Taken before by another atlas (a second window): make its own.
            return MakeNow(font, codepoint);
        }
        state.claimed[key] = true;
    }
    return MakeNow(font, codepoint);
}

GlyphImages::Image GlyphImages::MakeNow(const Font& font, char32_t codepoint) {
    Image made;
    const stbtt_fontinfo& info = font.info();
    const float scale = stbtt_ScaleForPixelHeight(&info, GlyphAtlas::kReferenceSize);
    unsigned char* pixels =
        stbtt_GetGlyphSDF(&info, scale, font.GlyphIndex(codepoint), GlyphAtlas::kPadding, 128,
                          GlyphAtlas::kDistanceScale, &made.width, &made.height, &made.xoff, &made.yoff);
    if (pixels && made.width > 0 && made.height > 0) {
        made.pixels.assign(pixels, pixels + size_t(made.width) * size_t(made.height));
    } else {
        made = Image{};
    }
    if (pixels) {
        stbtt_FreeSDF(pixels, nullptr);
    }
    return made;
}

}  // namespace engine
