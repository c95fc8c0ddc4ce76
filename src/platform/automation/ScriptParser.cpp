/*
 * Turns script text into ScriptLines, a verb with its arguments, or into one error that names the
 * line at fault. Parse cuts the source at newlines and gives each piece to SplitWords, which has
 * CheckCharacters refuse over-long lines, control characters and malformed UTF-8 before it splits.
 * That order matters: splitting works byte by byte, and in valid UTF-8 no byte of a multi-byte
 * character equals a quote, backslash, '#' or blank.
 */
#include "platform/automation/ScriptParser.h"

#include <string>

namespace engine {

namespace {

constexpr size_t kMaxLineLength = 4096;

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

// Length of the UTF-8 sequence starting at `s[i]`, or 0 when it is not valid
// (overlong forms, surrogates and code points past U+10FFFF included).
size_t Utf8SequenceLength(std::string_view s, size_t i) {
    const auto byte = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
    const unsigned char lead = byte(i);
    if (lead < 0x80) {
        return 1;
    }
    size_t length = 0;
    unsigned minimum = 0;
    unsigned point = 0;
    // The lead byte's high bits give the length, and minimum is the smallest code point that needs
    // that length. Bytes C3 A9 give 3 << 6 | 0x29 = 233, which is at least 0x80 and passes; C0 80
    // gives 0 and is refused as overlong.
    if ((lead & 0xE0) == 0xC0) {
        length = 2;
        minimum = 0x80;
        point = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3;
        minimum = 0x800;
        point = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4;
        minimum = 0x10000;
        point = lead & 0x07;
    } else {
        return 0;
    }
    // Tested before the loop reads on, so a sequence cut off by the end of the line is not read
    // past it.
    if (i + length > s.size()) {
        return 0;
    }
    for (size_t k = 1; k < length; ++k) {
        if ((byte(i + k) & 0xC0) != 0x80) {
            return 0;
        }
        point = (point << 6) | (byte(i + k) & 0x3F);
    }
    if (point < minimum || point > 0x10FFFF || (point >= 0xD800 && point <= 0xDFFF)) {
        return 0;
    }
    return length;
}

std::string CheckCharacters(std::string_view line) {
    if (line.size() > kMaxLineLength) {
        return "line is longer than " + std::to_string(kMaxLineLength) + " bytes";
    }
    for (size_t i = 0; i < line.size();) {
        const auto c = static_cast<unsigned char>(line[i]);
        if (c < 0x20 && c != '\t') {
            return "control character (byte " + std::to_string(c) + ") in the line";
        }
        if (c == 0x7F) {
            return "control character (byte 127) in the line";
        }
        const size_t length = Utf8SequenceLength(line, i);
        if (length == 0) {
            return "the line is not valid UTF-8";
        }
        // Steps over the whole sequence, so continuation bytes are not taken for lead bytes. The
        // length is at least 1 here, which keeps the loop moving.
        i += length;
    }
    return {};
}

}  // namespace

// Returns an empty string on success. After an error, words may hold the arguments read so far,
// and the caller should drop them.
std::string ScriptParser::SplitWords(std::string_view line, std::vector<std::string>& words) {
    words.clear();
    if (std::string why = CheckCharacters(line); !why.empty()) {
        return why;
    }
    size_t i = 0;
    while (i < line.size()) {
        if (IsBlank(line[i])) {
            ++i;
            continue;
        }
        if (line[i] == '#') {
            break;
        }
        std::string word;
        if (line[i] == '"') {
            const size_t opened = i++;
            bool closed = false;
            while (i < line.size()) {
                const char c = line[i++];
                if (c == '"') {
                    closed = true;
                    break;
                }
                if (c == '\\') {
                    // A backslash at the very end has nothing to escape; leaving the loop with
                    // closed still false reports it as an unterminated quote.
                    if (i >= line.size()) {
                        break;
                    }
                    const char escaped = line[i++];
                    if (escaped != '"' && escaped != '\\') {
                        return std::string("unknown escape \\") + escaped +
                               " in a quoted argument (only \\\" and \\\\)";
                    }
                    word += escaped;
                    continue;
                }
                word += c;
            }
            if (!closed) {
                return "unterminated quote (opened at column " + std::to_string(opened + 1) + ")";
            }
            if (i < line.size() && !IsBlank(line[i]) && line[i] != '#') {
                return "a closing quote must be followed by a blank (column " + std::to_string(i + 1) + ")";
            }
        } else {
            // A '#' ends a bare word and starts a comment, so a#b yields just "a"; an argument
            // containing one needs quotes.
            while (i < line.size() && !IsBlank(line[i]) && line[i] != '#') {
                if (line[i] == '"') {
                    return "a quote inside a word (column " + std::to_string(i + 1) +
                           "); quote the whole argument";
                }
                word += line[i++];
            }
        }
        // A quoted "" arrives here as an empty word and is kept, so a script can pass an empty
        // argument.
        words.push_back(std::move(word));
    }
    return {};
}

ScriptParser::Result ScriptParser::Parse(std::string_view source) {
    Result result;
    // Editors on some systems start a UTF-8 file with a byte-order mark; it is no part of the first step.
    constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
    if (source.substr(0, kByteOrderMark.size()) == kByteOrderMark) {
        source.remove_prefix(kByteOrderMark.size());
    }
    std::vector<std::string> words;
    int number = 0;
    size_t start = 0;
    while (start <= source.size()) {
        size_t end = source.find('\n', start);
        if (end == std::string_view::npos) {
            end = source.size();
        }
        std::string_view line = source.substr(start, end - start);
        // Blank and comment lines are counted too, so numbers agree with what an editor shows.
        ++number;
        // Removes the carriage return of a CRLF ending, which CheckCharacters would refuse as a
        // control character.
        if (!line.empty() && line.back() == '\r') {
            line.remove_suffix(1);
        }
        if (std::string why = SplitWords(line, words); !why.empty()) {
            // Steps already read are dropped, so a result with an error carries no lines that
            // could be run by mistake.
            result.lines.clear();
            result.error = "script:" + std::to_string(number) + ": " + why;
            return result;
        }
        if (!words.empty()) {
            ScriptLine step;
            step.number = number;
            step.verb = std::move(words.front());
            step.args.assign(std::make_move_iterator(words.begin() + 1),
                             std::make_move_iterator(words.end()));
            result.lines.push_back(std::move(step));
        }
        // Ends the loop after the last piece, which may be empty when the source is empty or ends
        // in a newline.
        if (end == source.size()) {
            break;
        }
        start = end + 1;
    }
    return result;
}

}  // namespace engine
