#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <stb_truetype.h>

#include "platform/render/TextLayout.h"

namespace engine {

// One TrueType face, read from a file at run time. `size` everywhere is the height
// from the highest ascender to the lowest descender, in whatever units the caller
// draws in.
class Font final : public GlyphMetrics {
  public:
    // Returns null and sets `error` when the file is missing or not a font.
    static std::unique_ptr<Font> Load(const std::string& path, std::string& error);

    float Advance(char32_t codepoint, float size) const override;
    float Kerning(char32_t a, char32_t b, float size) const override;
    float Ascent(float size) const override { return ascent_ * size; }

    // 0 when the face has no glyph for it.
    int GlyphIndex(char32_t codepoint) const;
    const stbtt_fontinfo& info() const { return info_; }
    const std::string& path() const { return path_; }

  private:
    Font() = default;

    std::string path_;
    std::vector<unsigned char> data_;  // stb_truetype reads the file in place
    stbtt_fontinfo info_{};
    float unitScale_ = 0.0f;  // font units to a size of 1
    float ascent_ = 0.0f;     // at a size of 1
    // Advances of the first 256 code points at a size of 1; most labels live there.
    std::array<float, 256> latinAdvance_{};
    bool hasKerning_ = false;
};

// The game's two faces: the Debian DejaVu Sans, regular and bold.
struct FontSet {
    static constexpr const char* kRegularPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    static constexpr const char* kBoldPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

    std::unique_ptr<Font> regular;
    std::unique_ptr<Font> bold;

    // Returns "" or a message naming the missing file and the package that brings it.
    std::string Load(const std::string& regularPath = kRegularPath, const std::string& boldPath = kBoldPath);
    const Font& Get(bool isBold) const { return isBold && bold ? *bold : *regular; }

    // Where the shipped faces hold only the letters the game's own texts use (the web build cuts
    // them to keep the download small), a player's name may need one they lack. The handler is
    // told of each such letter the first time a face is asked to draw it, so the platform can
    // fetch the whole faces. Cleared when: the app starts.
    static void SetMissingLetterHandler(std::function<void(char32_t)> handler);
    static void ReportMissingLetter(char32_t codepoint);
    // Whether a face without this code point leaves a gap a player would notice: spaces, controls
    // and the invisible direction and joining marks draw nothing in any face.
    static bool DrawsSomething(char32_t codepoint);
    // Bumped when the font files were replaced by whole ones; a renderer whose faces were loaded
    // at an older count loads them again. Cleared when: never.
    static void FilesReplaced();
    static uint64_t FilesGeneration();
};

// Signed-distance images of the glyphs drawn so far, packed into one 8-bit image
// (128 on the outline, brighter inside). A distance image scales to any size and
// gives outlines for free. Glyphs are added on first use; a full atlas starts over.
class GlyphAtlas {
  public:
    struct Entry {
        glm::vec2 uvMin{0.0f}, uvMax{0.0f};
        glm::vec2 offset{0.0f};  // from the pen on the baseline to the image's top-left, at size 1
        glm::vec2 size{0.0f};    // image size at size 1; zero for blanks
    };

    static constexpr int kSize = 1024;
    static constexpr float kReferenceSize = 40.0f;  // glyph height the distances are made at
    static constexpr int kPadding = 5;
    // Distance (in reference pixels) that one step of the 0..255 value stands for.
    static constexpr float kDistanceScale = 128.0f / float(kPadding);

    GlyphAtlas();

    // By value: the table behind it moves as glyphs are added.
    Entry Find(const Font& font, char32_t codepoint);
    // A texel that reads fully inside, for solid bars drawn with the text (the caret).
    static glm::vec2 SolidTexel() { return glm::vec2(0.5f / float(kSize)); }

    int width() const { return kSize; }
    int height() const { return kSize; }
    const std::vector<unsigned char>& pixels() const { return pixels_; }
    // Bumps when pixels change. Cleared when: never (only grows).
    uint64_t version() const { return version_; }
    // Forgets every glyph: the faces they were drawn from are gone.
    void Clear();

  private:
    struct Key {
        const Font* font;
        char32_t codepoint;
        bool operator==(const Key&) const = default;
    };
    struct Slot {
        Key key;
        Entry entry;
    };
    Entry Make(const Font& font, char32_t codepoint);

    // Cleared when: the atlas fills up, or its faces are replaced.
    std::vector<unsigned char> pixels_;
    std::vector<Slot> slots_;
    std::array<int, 4096> latinSlots_{};  // slot + 1 for code points below 2048 of the first two fonts
    const Font* latinFonts_[2] = {nullptr, nullptr};
    glm::ivec2 pen_{0};
    int rowHeight_ = 0;
    uint64_t version_ = 1;
};

}  // namespace engine
