// The sound device opens beside the start-up; the game plays on while it does and never waits.
#include <atomic>
#include <future>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "platform/app/desktop/OpeningAudioDevice.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/NullAudioDevice.h"
#include "platform/core/Log.h"
#include "support/EngineFixture.h"

namespace {

using engine::AudioClip;
using engine::AudioClipPtr;
using engine::AudioDevice;
using engine::AudioSource;
using engine::NullAudioDevice;
using engine::OpeningAudioDevice;

engine::VoiceRequest Voice(AudioClipPtr clip, float volume = 1.0f) {
    engine::VoiceRequest request;
    request.clip = std::move(clip);
    request.volume = volume;
    return request;
}

AudioClipPtr Tone(const char* name, double seconds) {
    // The sample count is the length times the sample rate, cut to a whole number. Every sample
    // has the same level, since the tests look at names and lengths and not at the sound.
    return AudioClip::FromFloat(
        name, std::vector<float>(static_cast<size_t>(seconds * AudioClip::kSampleRate), 0.25f));
}

// A sound card that remembers what it was asked for ahead and where the ears were put.
class RecordingCard final : public NullAudioDevice {
  public:
    // These overrides just record their arguments. Starting and stopping voices stays with
    // NullAudioDevice, whose played() list shows what reached the card.
    void Prepare(const AudioClipPtr& clip) override { prepared.push_back(clip->name()); }
    void SetListener(glm::vec3 position, glm::vec3 right) override {
        listener = position;
        listenerRight = right;
    }
    std::vector<std::string> prepared;
    glm::vec3 listener{0.0f};
    glm::vec3 listenerRight{0.0f};
};

// An opening the test lets finish when it chooses: with a card, or with none and the reason.
struct HeldOpening {
    std::promise<OpeningAudioDevice::Opened> outcome;
    // Members are initialised in the order they are declared, so outcome has to stand above this
    // line for its future to exist.
    std::shared_future<OpeningAudioDevice::Opened> result = outcome.get_future().share();
    std::thread::id openedOn;

    OpeningAudioDevice::Opener Opener() {
        // The function keeps a pointer to this object, so the HeldOpening must outlive the device;
        // the tests declare it first for that reason. It also blocks until Finish and ignores the
        // stop token, so a device dropped before Finish would wait for ever.
        return [this](const std::stop_token&) {
            openedOn = std::this_thread::get_id();
            return result.get();
        };
    }
    void Finish(std::shared_ptr<AudioDevice> card, std::string warning = "") {
        // A promise takes one value, so a second Finish on the same opening would throw.
        outcome.set_value({std::move(card), std::move(warning)});
    }
};

class OpeningAudioDeviceTest : public testing_support::EngineFixture {};

TEST_F(OpeningAudioDeviceTest, NothingStartsUntilOpenThenWhatWasAskedAheadReachesTheCard) {
    HeldOpening opening;
    OpeningAudioDevice device(opening.Opener());
    const AudioClipPtr music = Tone("music", 1.0);
    const AudioClipPtr click = Tone("click", 0.1);

    EXPECT_FALSE(device.IsOpen());
    EXPECT_FALSE(device.CanStart(click)) << "a source waits (or stays silent) while the card opens";
    // 0 is the id that stands for no voice. The request is dropped and not kept for later, as the
    // empty played() list shows once the card is open.
    EXPECT_EQ(device.StartVoice(Voice(click)), 0u);
    EXPECT_FALSE(device.IsVoicePlaying(1));
    device.StopVoice(1);  // no voice exists yet: nothing to do, nothing to break
    device.SetVoiceVolume(1, 0.5f);
    device.SetVoicePosition(1, glm::vec3(1.0f));
    // Unlike voices, clips to prepare and the listener's place are remembered while the card opens
    // and passed on to it afterwards.
    device.Prepare(music);
    device.Prepare(click);
    device.SetListener(glm::vec3(1.0f, 2.0f, 3.0f), glm::vec3(0.0f, 0.0f, 1.0f));

    auto card = std::make_shared<RecordingCard>();
    opening.Finish(card);
    device.WaitUntilOpen();

    // The opener stores its thread id before it waits for the outcome, so the id is there to read
    // once WaitUntilOpen has returned.
    EXPECT_NE(opening.openedOn, std::this_thread::get_id()) << "the card opens on a thread of its own";
    EXPECT_EQ(device.device(), card.get());
    EXPECT_EQ(card->prepared, (std::vector<std::string>{"music", "click"})) << "handed on in the order asked";
    EXPECT_EQ(card->listener, glm::vec3(1.0f, 2.0f, 3.0f));
    EXPECT_EQ(card->listenerRight, glm::vec3(0.0f, 0.0f, 1.0f));
    EXPECT_TRUE(card->played().empty()) << "nothing asked for before the card opened plays late";

    EXPECT_TRUE(device.CanStart(click));
    const engine::VoiceId voice = device.StartVoice(Voice(click, 0.7f));
    ASSERT_NE(voice, 0u);
    ASSERT_EQ(card->played().size(), 1u);
    EXPECT_FLOAT_EQ(card->played()[0].volume, 0.7f);
    EXPECT_TRUE(device.IsVoicePlaying(voice));
    device.StopVoice(voice);
    EXPECT_FALSE(device.IsVoicePlaying(voice));
    // The music was already prepared once, yet the card is told again: the list grows from two
    // entries to three.
    device.Prepare(music);
    EXPECT_EQ(card->prepared.size(), 3u) << "once open, asked ahead goes straight on";
}

TEST_F(OpeningAudioDeviceTest, NoCardPlaysInSilenceAndSaysWhyOnTheGamesThread) {
    HeldOpening opening;
    OpeningAudioDevice device(opening.Opener());
    const std::string why = "no audio device, playing in silence: no sound card";
    opening.Finish(nullptr, why);
    // This loop asks nothing but IsOpen, which must report that the opening has ended without
    // writing the warning; the check after it depends on that.
    while (!device.IsOpen()) {
        std::this_thread::yield();
    }
    EXPECT_FALSE(engine::Log::Contains(why))
        << "the log is the game thread's; the opening thread leaves it be";

    const AudioClipPtr shot = Tone("shot", 3.0);
    // The first real request on this thread after the opening is what brings the warning into the
    // log. With no card given, a NullAudioDevice takes its place.
    EXPECT_TRUE(device.CanStart(shot)) << "the null device starts anything";
    EXPECT_TRUE(engine::Log::Contains(why));
    EXPECT_NE(device.StartVoice(Voice(shot)), 0u);
    ASSERT_NE(dynamic_cast<NullAudioDevice*>(device.device()), nullptr);
    int told = 0;
    for (const engine::Log::Line& line : engine::Log::Lines()) {
        // Whole lines are compared and counted, so a second copy written by a later call such as
        // StartVoice would make this 2.
        told += line.text == why ? 1 : 0;
    }
    EXPECT_EQ(told, 1) << "said once";
}

TEST_F(OpeningAudioDeviceTest, DroppedWhileOpeningItAsksTheOpeningToStopAndWaitsForIt) {
    // The opening thread writes both flags while this thread reads them, so they are atomic.
    std::atomic<bool> sawStop{false};
    std::atomic<bool> started{false};
    {
        OpeningAudioDevice device([&](const std::stop_token& stop) {
            started = true;
            while (!stop.stop_requested()) {
                std::this_thread::yield();
            }
            sawStop = true;
            return OpeningAudioDevice::Opened{};
        });
        // Waits until the opener is really running, so that the device is dropped in the middle of
        // an opening and not before it began.
        while (!started) {
            std::this_thread::yield();
        }
    }
    // The flag is read right after the device's scope ends. It is sure to be set only if the
    // destructor both asked for the stop and waited for the opener to return.
    EXPECT_TRUE(sawStop) << "the opening ended before the device went";
}

TEST_F(OpeningAudioDeviceTest, MusicAskedForWhileTheCardOpensStartsOnTheFirstFrameAfter) {
    HeldOpening opening;
    auto device = std::make_shared<OpeningAudioDevice>(opening.Opener());
    // Sources play through the installed device, and the test keeps its own pointer so that it can
    // wait for the opening later.
    AudioDevice::Install(device);
    AudioSource& music = MakeNode("Menu").AddComponent<AudioSource>();
    music.clip = Tone("menu music", 8.0);
    music.loop = true;
    AudioSource& button = MakeNode("Button").AddComponent<AudioSource>();

    music.Play();
    // Two kinds of request are made while the card is still opening: the looping music has to wait
    // for it, while a one-shot would make no sense late and is dropped.
    button.PlayOneShot(Tone("click", 0.1));
    RunFrames(3);
    EXPECT_FALSE(music.isPlaying());

    auto card = std::make_shared<RecordingCard>();
    opening.Finish(card);
    device->WaitUntilOpen();
    EXPECT_TRUE(card->played().empty()) << "starting is the game thread's, on its next frame";
    // The source tries again in its own frame, so one frame after the opening is enough to start
    // the music, with its loop setting intact.
    RunFrames(1);
    EXPECT_TRUE(music.isPlaying());
    ASSERT_EQ(card->played().size(), 1u) << "the click asked for before is not heard late";
    EXPECT_EQ(card->played()[0].clip, "menu music");
    EXPECT_TRUE(card->played()[0].loop);
}

}  // namespace
