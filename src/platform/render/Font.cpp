/*
 * Loads TrueType faces through stb_truetype, measures text with them and packs glyph images into
 * one square atlas. Metrics are scaled on loading, so a text size means the height from ascent to
 * descent. GlyphAtlas::Find makes a glyph when it is first asked for and remembers the result,
 * blank ones included. A letter the face lacks goes from the atlas through FontSet to one app-wide
 * handler. Two counters that only rise announce changes: the files generation for replaced font
 * files, the atlas version for new pixels.
 */
#include "platform/render/Font.h"

#include <algorithm>
#include <atomic>
#include <fstream>

#include "platform/core/AppStatics.h"
#include "platform/render/GlyphImages.h"

namespace engine {

namespace {
// Cleared when: the app starts (the handler), never (the generation: a face loaded before a
// replacement must always see it as newer).
std::function<void(char32_t)> missingLetterHandler;
std::atomic<uint64_t> filesGeneration{0};
const AppStatics::OnAppStart resetMissingLetterHandler{[] { missingLetterHandler = nullptr; }};
}  // namespace

std::unique_ptr<Font> Font::Load(const std::string& path, std::string& error) {
    std::ifstream file(path, std::ios::binary | std::ios::ate);
    if (!file) {
        error = "cannot open the font " + path;
        return nullptr;
    }
    std::unique_ptr<Font> font(new Font());
    font->path_ = path;
    // The file was opened at its end, so tellg gives its size; a failed tellg (-1) counts as
    // empty. stb_truetype keeps pointing into these bytes, so data_ must stay unchanged for as
    // long as info_ is used.
    font->data_.resize(size_t(std::max<std::streamoff>(file.tellg(), 0)));
    file.seekg(0);
    file.read(reinterpret_cast<char*>(font->data_.data()), std::streamsize(font->data_.size()));
    const int offset = stbtt_GetFontOffsetForIndex(font->data_.data(), 0);
    if (font->data_.empty() || offset < 0 || !stbtt_InitFont(&font->info_, font->data_.data(), offset)) {
        error = "not a TrueType font: " + path;
        return nullptr;
    }
    int ascent = 0, descent = 0, gap = 0;
    stbtt_GetFontVMetrics(&font->info_, &ascent, &descent, &gap);
    // Descent is negative in the font's units: ascent 1900 and descent -500 span 2400, so an
    // advance of 1200 becomes 0.5, or 10 pixels at size 20. The floor of 1 avoids dividing by
    // zero.
    font->unitScale_ = 1.0f / float(std::max(ascent - descent, 1));
    font->ascent_ = float(ascent) * font->unitScale_;
    for (char32_t c = 0; c < 256; ++c) {
        int advance = 0, bearing = 0;
        stbtt_GetCodepointHMetrics(&font->info_, int(c), &advance, &bearing);
        font->latinAdvance_[c] = float(advance) * font->unitScale_;
    }
    font->hasKerning_ = stbtt_GetKerningTableLength(&font->info_) > 0;
    return font;
}

float Font::Advance(char32_t codepoint, float size) const {
    if (codepoint < 256) {
        return latinAdvance_[codepoint] * size;
    }
    int advance = 0, bearing = 0;
    stbtt_GetCodepointHMetrics(&info_, int(codepoint), &advance, &bearing);
    return float(advance) * unitScale_ * size;
}

float Font::Kerning(char32_t a, char32_t b, float size) const {
    if (!hasKerning_) {
        return 0.0f;
    }
    return float(stbtt_GetCodepointKernAdvance(&info_, int(a), int(b))) * unitScale_ * size;
}

int Font::GlyphIndex(char32_t codepoint) const {
    return stbtt_FindGlyphIndex(&info_, int(codepoint));
}

// Returns an empty string on success. The bold face is tried only after the regular one has
// loaded, so the error tells of the first failure.
std::string FontSet::Load(const std::string& regularPath, const std::string& boldPath) {
    std::string error;
    regular = Font::Load(regularPath, error);
    if (regular) {
        bold = Font::Load(boldPath, error);
    }
    if (!regular || !bold) {
        return error +
               " (the game's font comes from the Debian package fonts-dejavu-core: "
               "sudo apt-get install fonts-dejavu-core)";
    }
    return "";
}

// An empty function turns reporting off. The handler has no lock, so it must not be replaced while
// another thread reports a letter.
void FontSet::SetMissingLetterHandler(std::function<void(char32_t)> handler) {
    missingLetterHandler = std::move(handler);
}

void FontSet::ReportMissingLetter(char32_t codepoint) {
    if (missingLetterHandler) {
        missingLetterHandler(codepoint);
    }
}

bool FontSet::DrawsSomething(char32_t codepoint) {
    const bool space = codepoint == 0x20 || codepoint == 0xA0 ||
                       (codepoint >= 0x2000 && codepoint <= 0x200A) || codepoint == 0x202F ||
                       codepoint == 0x205F || codepoint == 0x3000;
    const bool control = codepoint < 0x20 || (codepoint >= 0x7F && codepoint < 0xA0);
    const bool invisibleMark = codepoint == 0xAD || (codepoint >= 0x200B && codepoint <= 0x200F) ||
                               (codepoint >= 0x2028 && codepoint <= 0x202E) ||
                               (codepoint >= 0x2060 && codepoint <= 0x206F) || codepoint == 0xFEFF;
    return !space && !control && !invisibleMark;
}

void FontSet::FilesReplaced() {
    ++filesGeneration;
}

uint64_t FontSet::FilesGeneration() {
    return filesGeneration.load();
}

GlyphAtlas::GlyphAtlas() {
    Clear();
}

void GlyphAtlas::Clear() {
    pixels_.assign(size_t(kSize) * size_t(kSize), 0);
    // The pen starts at (1, 1), so glyphs never overwrite this texel.
    pixels_[0] = 255;  // SolidTexel
    slots_.clear();
    latinSlots_.fill(0);
    latinFonts_[0] = latinFonts_[1] = nullptr;
    pen_ = glm::ivec2(1);
    rowHeight_ = 0;
    ++version_;
}

GlyphAtlas::Entry GlyphAtlas::Find(const Font& font, char32_t codepoint) {
    // The first two fonts asked for (regular and bold) get a direct table for common letters.
    int fontSlot = -1;
    for (int i = 0; i < 2; ++i) {
        if (!latinFonts_[i]) {
            latinFonts_[i] = &font;
        }
        if (latinFonts_[i] == &font) {
            fontSlot = i;
            break;
        }
    }
    const bool direct = fontSlot >= 0 && codepoint < 2048;
    // The second font's 'A' (65) lands at 2048 + 65 = 2113. Without a font slot the index wraps to
    // a meaningless number, so it is used only when `direct` holds.
    const size_t directIndex = size_t(fontSlot) * 2048 + size_t(codepoint);
    if (direct && latinSlots_[directIndex] > 0) {
        return slots_[size_t(latinSlots_[directIndex] - 1)].entry;
    }
    if (!direct) {
        // Other fonts and code points from 2048 up are searched one by one, at a cost that grows
        // with the glyphs held.
        for (const Slot& slot : slots_) {
            if (slot.key == Key{&font, codepoint}) {
                return slot.entry;
            }
        }
    }
    Entry entry = Make(font, codepoint);
    slots_.push_back(Slot{{&font, codepoint}, entry});
    if (direct) {
        // The slot's index plus one, as 0 marks a letter not made yet.
        latinSlots_[directIndex] = int(slots_.size());
    }
    return slots_.back().entry;
}

GlyphAtlas::Entry GlyphAtlas::Make(const Font& font, char32_t codepoint) {
    Entry entry;
    // Glyph 0 is the face's missing-glyph box. Find keeps the entry whatever comes of it, so a
    // letter is reported once per font until the next Clear.
    if (font.GlyphIndex(codepoint) == 0 && FontSet::DrawsSomething(codepoint)) {
        FontSet::ReportMissingLetter(codepoint);
    }
    const GlyphImages::Image made = GlyphImages::Get(font, codepoint);
    const int w = made.width, h = made.height;
    if (made.pixels.empty()) {
        return entry;  // a blank (space) or a glyph the face lacks
    }
    // Glyphs fill rows from left to right with one empty texel between them. After a row at y 1
    // whose tallest glyph is 20, the next starts at y 22.
    if (pen_.x + w + 1 > kSize) {
        pen_ = glm::ivec2(1, pen_.y + rowHeight_ + 1);
        rowHeight_ = 0;
    }
    if (pen_.y + h + 1 > kSize) {
        // Full: start over. Entries handed out before stay valid values, merely stale for a frame.
        Clear();
    }
    for (int y = 0; y < h; ++y) {
        std::copy_n(made.pixels.begin() + ptrdiff_t(size_t(y) * size_t(w)), size_t(w),
                    pixels_.begin() + ptrdiff_t(size_t(pen_.y + y) * size_t(kSize) + size_t(pen_.x)));
    }
    entry.uvMin = glm::vec2(pen_) / float(kSize);
    entry.uvMax = glm::vec2(pen_ + glm::ivec2(w, h)) / float(kSize);
    // Offset and size are fractions of the reference size, so one image serves every text size: a
    // glyph half that size wide gets 0.5.
    entry.offset = glm::vec2(float(made.xoff), float(made.yoff)) / kReferenceSize;
    entry.size = glm::vec2(float(w), float(h)) / kReferenceSize;
    pen_.x += w + 1;
    rowHeight_ = std::max(rowHeight_, h);
    ++version_;
    return entry;
}

}  // namespace engine
