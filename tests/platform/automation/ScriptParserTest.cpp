/*
 * Checks how script text becomes numbered steps, from splitting one line into words up to parsing
 * a whole source. A refused source must give an error that starts with "script:" and a line
 * number, and no steps at all. The last test feeds random text to the parser and then to the
 * runner's loader, which also checks step names and arguments and so can refuse what the parser
 * accepts.
 */
#include "platform/automation/ScriptParser.h"

#include <random>

#include <gtest/gtest.h>

#include "platform/automation/ScriptRunner.h"

namespace {

using engine::ScriptParser;

// A failed split is reported together with the line, but the test goes on, so the caller still
// compares whatever words were found.
std::vector<std::string> Words(std::string_view line) {
    std::vector<std::string> words;
    const std::string why = ScriptParser::SplitWords(line, words);
    EXPECT_EQ(why, "") << line;
    return words;
}

TEST(ScriptParser, SplitsWordsQuotesAndComments) {
    struct Case {
        const char* line;
        std::vector<std::string> words;
    };
    // Quotes decide several of these cases: a # inside them is text, while outside it starts a
    // comment even with no blank before it, and an empty pair still counts as one empty word.
    const Case cases[] = {
        {"tap Canvas/MainMenu/Play", {"tap", "Canvas/MainMenu/Play"}},
        {"  \tframes   3  ", {"frames", "3"}},
        {"expect text Canvas/Cash \"Cash earned : 200\"",
         {"expect", "text", "Canvas/Cash", "Cash earned : 200"}},
        {"click \"Play\"   # the big one", {"click", "Play"}},
        {"expect shown \"Level #3\"", {"expect", "shown", "Level #3"}},
        {"type Canvas/Name/Input \"\"", {"type", "Canvas/Name/Input", ""}},
        {R"(expect log "say \"hi\" \\ bye")", {"expect", "log", R"(say "hi" \ bye)"}},
        {"wait 2.5# no blank needed before a comment", {"wait", "2.5"}},
        {"# only a comment", {}},
        {"", {}},
        {"expect shown \"Zoë: 100 €\"", {"expect", "shown", "Zoë: 100 €"}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Words(c.line), c.words) << c.line;
    }
}

TEST(ScriptParser, RefusesMalformedLinesWithTheirLineNumber) {
    struct Case {
        // A std::string can hold the zero byte in one of the cases. There the length 16 is given
        // explicitly, because building from the literal alone would stop at that byte.
        std::string source;
        std::string error;
    };
    // Columns count from 1: in click "Play the quote is the seventh character. For text stuck to a
    // closing quote, the column is that of the character after the quote, 13 in the second case.
    const Case cases[] = {
        {"frames 1\nclick \"Play", "script:2: unterminated quote (opened at column 7)"},
        {"click \"Play\"x", "script:1: a closing quote must be followed by a blank (column 13)"},
        {"\n\nclick Pl\"ay", "script:3: a quote inside a word (column 9); quote the whole argument"},
        {"expect log \"a\\nb\"", "script:1: unknown escape \\n in a quoted argument (only \\\" and \\\\)"},
        {"expect log \"ends in a backslash\\", "script:1: unterminated quote (opened at column 12)"},
        {std::string("frames 1\nwait\0 1", 16), "script:2: control character (byte 0) in the line"},
        {"tap \x1b[31m", "script:1: control character (byte 27) in the line"},
        {"tap \xff\xfe", "script:1: the line is not valid UTF-8"},
        {"tap \xc0\xaf", "script:1: the line is not valid UTF-8"},      // overlong "/"
        {"tap \xed\xa0\x80", "script:1: the line is not valid UTF-8"},  // a lone surrogate
        {"tap \xe2\x82", "script:1: the line is not valid UTF-8"},      // cut short
        {"tap " + std::string(5000, 'a'), "script:1: line is longer than 4096 bytes"},
    };
    for (const Case& c : cases) {
        const ScriptParser::Result result = ScriptParser::Parse(c.source);
        EXPECT_EQ(result.error, c.error) << c.source;
        // The good first line of some sources must not survive either: a caller gets the whole
        // script or nothing.
        EXPECT_TRUE(result.lines.empty());
    }
}

TEST(ScriptParser, NumbersStepsByTheirLineInTheFile) {
    // Comment and blank lines yield no step but still count, so the steps carry the numbers 2, 4
    // and 5. The carriage returns must not end up in the arguments, and the last line needs no
    // newline.
    const ScriptParser::Result result =
        ScriptParser::Parse("# header\r\nseed 7\r\n\r\n  frames 3 # three\nload Menus");
    ASSERT_TRUE(result.ok()) << result.error;
    ASSERT_EQ(result.lines.size(), 3u);
    EXPECT_EQ(result.lines[0].number, 2);
    EXPECT_EQ(result.lines[0].verb, "seed");
    EXPECT_EQ(result.lines[0].args, (std::vector<std::string>{"7"}));
    EXPECT_EQ(result.lines[1].number, 4);
    EXPECT_EQ(result.lines[2].number, 5);
    EXPECT_EQ(result.lines[2].args, (std::vector<std::string>{"Menus"}));
}

TEST(ScriptParser, SkipsTheByteOrderMarkSomeEditorsStartAFileWith) {
    // The three bytes are the UTF-8 byte order mark. Were they kept, the first verb would not
    // equal "wait" and the step would be unknown.
    const ScriptParser::Result result = ScriptParser::Parse("\xEF\xBB\xBFwait 1\nframes 2\n");
    ASSERT_TRUE(result.ok()) << result.error;
    ASSERT_EQ(result.lines.size(), 2u);
    EXPECT_EQ(result.lines[0].verb, "wait");
    EXPECT_EQ(result.lines[0].number, 1);
    // Only at the very start: anywhere else it is part of the text.
    EXPECT_EQ(ScriptParser::Parse("frames 1\n\xEF\xBB\xBFwait 1\n").lines[1].verb, "\xEF\xBB\xBFwait");
}

// Scripts come from files anyone can write: no input may crash the loader, and
// every refusal must name a line.
TEST(ScriptParser, GarbageIsRefusedOrAcceptedButNeverCrashes) {
    const char* pieces[] = {"tap",      "click", "expect", "text", "pref", "set-pref", "int",  "float", "\"",
                            "\\",       "#",     " ",      "\t",   "\n",   "\r\n",     "-1",   "1e309", "nan",
                            "Canvas/A", "\xc3",  "\xa9",   "\x00", "wait", "frames",   "axis", "\"x\"", "é"};
    // The fixed seed gives the same 3000 sources on every run, so a failure can be repeated.
    std::mt19937 random(1234);
    // One runner serves every round, so loading is also tried on top of whatever the previous
    // round left, be it a script or a failure.
    engine::ScriptRunner runner;
    for (int round = 0; round < 3000; ++round) {
        std::string source;
        const int count = static_cast<int>(random() % 24);
        for (int i = 0; i < count; ++i) {
            // About one piece in five is a single raw byte, which brings in control characters and
            // broken UTF-8 that the list of pieces would seldom form.
            if (random() % 5 == 0) {
                source += static_cast<char>(random() % 256);
            } else {
                source += pieces[random() % std::size(pieces)];
            }
        }
        const ScriptParser::Result parsed = ScriptParser::Parse(source);
        if (!parsed.ok()) {
            // rfind with position 0 can match only at the start, so a result of 0 means the error
            // begins with "script:".
            EXPECT_EQ(parsed.error.rfind("script:", 0), 0u) << parsed.error;
        }
        const std::string loaded = runner.Load(source);
        if (!loaded.empty()) {
            EXPECT_EQ(loaded.rfind("script:", 0), 0u) << loaded;
        }
    }
}

}  // namespace
