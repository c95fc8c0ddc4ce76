/*
 * Runs a TextTyper through simulated frames and checks what its label shows, when it changes and
 * how often the typing sound plays. The fixture puts the typer, its label and its audio source on
 * one node. Tests then call StartTexting or Stop, advance time with RunFrames, RunFor or Watch,
 * and read the label back. Watch records each change with its game time, so order and timing are
 * checked from one list.
 */
#include "mission/TextTyper.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/audio/AudioDevice.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/NullAudioDevice.h"
#include "platform/core/GameClock.h"
#include "platform/ui/Text.h"
#include "support/EngineFixture.h"

namespace {

class TextTyperTest : public testing_support::EngineFixture {
  protected:
    void SetUp() override {
        EngineFixture::SetUp();
        engine::Node& node = MakeNode("Typer");
        text = &node.AddComponent<engine::Text>();
        typer = &node.AddComponent<TextTyper>();
        typer->textt = *text;
        typer->audioSource = node.AddComponent<engine::AudioSource>();
        typer->typingSound = engine::AudioClip::FromFloat("type", std::vector<float>(10, 0.1f));
        RunFrames(1);
    }

    // Game time at which each new text first showed, stepping in 10 ms frames.
    std::vector<std::pair<double, std::string>> Watch(double seconds) {
        std::vector<std::pair<double, std::string>> seen;
        std::string last = text->text();
        // Compares once per 10 ms frame, so two changes inside one frame would be recorded as one.
        for (double t = 0; t < seconds; t += 0.01) {
            RunFrames(1, 0.01);
            if (text->text() != last) {
                last = text->text();
                seen.emplace_back(engine::GameClock::now, last);
            }
        }
        return seen;
    }

    int TypingSounds() {
        return static_cast<engine::NullAudioDevice&>(engine::AudioDevice::Current()).CountOf("type");
    }

    engine::Text* text = nullptr;
    TextTyper* typer = nullptr;
};

TEST_F(TextTyperTest, TenCharactersStartAfterHalfASecondAndCompleteOnePointEightLater) {
    const double start = engine::GameClock::now;
    typer->StartTexting("ABCDEFGHIJ");
    const auto seen = Watch(4.0);
    ASSERT_EQ(seen.size(), 10u);
    EXPECT_EQ(seen.front().second, "A");
    EXPECT_NEAR(seen.front().first - start, 0.5, 0.015);
    EXPECT_EQ(seen.back().second, "ABCDEFGHIJ");
    // Ten characters have nine gaps, so 1.8 s means 0.2 s per character; the tolerance is one and
    // a half frames.
    EXPECT_NEAR(seen.back().first - seen.front().first, 1.8, 0.015);
    EXPECT_EQ(TypingSounds(), 10);
}

TEST_F(TextTyperTest, TypesWholeUtf8CharactersOnly) {
    const std::string word = "h\xC3\xA9llo \xE2\x86\x92 \xF0\x9F\x8E\xAF";  // "héllo → 🎯"
    typer->StartTexting(word, 0.0f);
    const auto seen = Watch(4.0);
    ASSERT_EQ(seen.size(), 9u);  // nine code points, one step each
    for (const auto& [time, shown] : seen) {
        EXPECT_EQ(word.compare(0, shown.size(), shown), 0);
        // The byte after the shown prefix must not be a UTF-8 continuation byte (10xxxxxx).
        // Showing "h\xC3" would leave 0xA9 next, and 0xA9 & 0xC0 is 0x80. The index is clamped so
        // that the complete word still reads a valid byte.
        const auto next = static_cast<unsigned char>(word[std::min(shown.size(), word.size() - 1)]);
        EXPECT_TRUE(shown.size() == word.size() || (next & 0xC0) != 0x80) << "split at " << shown.size();
    }
    EXPECT_EQ(seen.back().second, word);
}

TEST_F(TextTyperTest, RestartingShowsOnlyTheNewTextFromTheBeginning) {
    typer->StartTexting("first text");
    RunFor(1.0);
    ASSERT_FALSE(text->text().empty());
    typer->StartTexting("second");
    // No frame has run since StartTexting, so the call itself must clear the label.
    EXPECT_EQ(text->text(), "");
    const auto seen = Watch(3.0);
    ASSERT_FALSE(seen.empty());
    EXPECT_EQ(seen.front().second, "s");
    EXPECT_EQ(seen.back().second, "second");
}

TEST_F(TextTyperTest, TwoStartsWithinTheDelayTypeTheTextOnce) {
    typer->StartTexting("abc");
    // 0.2 s is inside the default half-second delay, so the first start is still pending when the
    // second arrives.
    RunFor(0.2);
    typer->StartTexting("abc");
    RunFor(3.0);
    EXPECT_EQ(text->text(), "abc");
}

TEST_F(TextTyperTest, StopKeepsWhatWasTypedAndAScheduledStartStillHappens) {
    typer->StartTexting("abcdef", 0.0f);
    RunFor(0.3);
    typer->Stop();
    const std::string typed = text->text();
    ASSERT_FALSE(typed.empty());
    RunFor(1.0);
    EXPECT_EQ(text->text(), typed);

    typer->StartTexting("xyz", 0.5f);
    RunFor(0.1);
    // Stop comes 0.1 s into a 0.5 s delay and must not cancel the pending start.
    typer->Stop();
    RunFor(2.0);
    EXPECT_EQ(text->text(), "xyz");
}

TEST_F(TextTyperTest, SwitchesOffAboutASecondAfterTheTextIsWholeAndStillTypesAfterwards) {
    typer->StartTexting("", 0.0f);
    // An empty text is whole at once, so the typer is still on after 0.5 s and off by 1.5 s.
    RunFor(0.5);
    EXPECT_TRUE(typer->enabled());
    RunFor(1.0);
    EXPECT_FALSE(typer->enabled());
    EXPECT_EQ(text->text(), "");

    typer->StartTexting("ok", 0.0f);
    RunFor(1.0);
    EXPECT_EQ(text->text(), "ok");
}

TEST_F(TextTyperTest, TypingHaltsWhileTheClockIsStopped) {
    typer->StartTexting("abcdef", 0.0f);
    RunFor(0.3);
    const std::string typed = text->text();
    engine::GameClock::speed = 0.0;
    RunFor(2.0);
    EXPECT_EQ(text->text(), typed);
    engine::GameClock::speed = 1.0;
    RunFor(2.0);
    EXPECT_EQ(text->text(), "abcdef");
}

}  // namespace
