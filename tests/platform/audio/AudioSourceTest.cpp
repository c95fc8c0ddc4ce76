/*
 * Checks how sources start, stop and scale clips by reading what a null device recorded instead of
 * listening to sound. SetUp installs that device, sources report their starts to it, and the tests
 * read back clip name, path, volume and voice while RunFor or RunFrames moves time on. Later tests
 * install a device that refuses a clip until its samples exist, which brings out the difference
 * between a clip asked for and a clip started. The switch for effects is static, so it acts on the
 * sources of a test together.
 */
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/NullAudioDevice.h"
#include "support/EngineFixture.h"

namespace {

using engine::AudioClip;
using engine::AudioClipPtr;
using engine::AudioDevice;
using engine::AudioSource;
using engine::NullAudioDevice;

AudioClipPtr Tone(const char* name, double seconds) {
    return AudioClip::FromFloat(
        name, std::vector<float>(static_cast<size_t>(seconds * AudioClip::kSampleRate), 0.25f));
}

class AudioSourceTest : public testing_support::EngineFixture {
  protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // Building an Engine puts a fresh null device in place, as
        // EveryAppStartsWithAFreshNullDevice checks, so a device installed before that would be
        // lost.
        AudioDevice::Install(device);
    }
    // The node's active state is set before the component is added. A source made with active
    // false can therefore have its clip and playOnEnable filled in before it is first shown.
    AudioSource& MakeSource(const char* name, bool active = true) {
        engine::Node& node = MakeNode("Canvas").CreateChild(name);
        node.SetActive(active);
        return node.AddComponent<AudioSource>();
    }
    // The test keeps its own share of the device so that it can read the records after handing the
    // device to Install.
    std::shared_ptr<NullAudioDevice> device = std::make_shared<NullAudioDevice>();
    AudioClipPtr click = Tone("click", 0.1);
};

TEST_F(AudioSourceTest, PlayIsRecordedAndSoundsForTheClipsLength) {
    AudioSource& source = MakeSource("Button");
    source.clip = click;
    source.volume = 0.8f;
    source.Play();
    ASSERT_EQ(device->played().size(), 1u);
    const NullAudioDevice::Played& played = device->played()[0];
    EXPECT_EQ(played.clip, "click");
    EXPECT_EQ(played.sourcePath, "Canvas/Button");
    EXPECT_FLOAT_EQ(played.volume, 0.8f);
    EXPECT_TRUE(source.isPlaying());
    RunFor(0.05);
    EXPECT_TRUE(source.isPlaying());
    // The two runs add up to 0.15 seconds, past the clip's 0.1.
    RunFor(0.1);
    EXPECT_FALSE(source.isPlaying()) << "a clip that ran out is over";
}

TEST_F(AudioSourceTest, EachStartNamesTheSourceWhereItIsNowAndHoldsNoClipAfterwards) {
    AudioSource& source = MakeSource("Gunman");
    // A weak pointer watches the clip without owning it. Once the inner scope drops the test's own
    // reference, it expires only if neither the source nor the device's record still holds the
    // clip.
    std::weak_ptr<const AudioClip> shot;
    {
        AudioClipPtr clip = Tone("shot", 0.1);
        shot = clip;
        source.PlayOneShot(clip);
    }
    EXPECT_TRUE(shot.expired()) << "a clip played once is not kept alive by its source";
    source.node().SetName("G");
    source.PlayOneShot(click);
    ASSERT_EQ(device->played().size(), 2u);
    // The rename must not reach back into the first record, so a start has to store the path as it
    // was at that moment.
    EXPECT_EQ(device->played()[0].sourcePath, "Canvas/Gunman");
    EXPECT_EQ(device->played()[1].sourcePath, "Canvas/G") << "nothing of the longer path is left";
    EXPECT_EQ(device->played()[0].clip, "shot");
}

TEST_F(AudioSourceTest, LoopPlaysUntilStopped) {
    AudioSource& source = MakeSource("Music");
    source.clip = Tone("music", 0.1);
    source.loop = true;
    source.Play();
    // One second is ten lengths of the clip, yet the count below stays at 1: looping continues one
    // voice and does not start the clip anew.
    RunFor(1.0);
    EXPECT_TRUE(source.isPlaying());
    source.Stop();
    EXPECT_FALSE(source.isPlaying());
    EXPECT_EQ(device->CountOf("music"), 1);
}

TEST_F(AudioSourceTest, HiddenSourceIsSilentAndHidingStopsIt) {
    AudioSource& hidden = MakeSource("Off", false);
    hidden.clip = click;
    hidden.Play();
    hidden.PlayOneShot(click);
    EXPECT_TRUE(device->played().empty()) << "a source on an inactive object plays nothing";

    AudioSource& music = MakeSource("Music");
    music.clip = Tone("music", 5.0);
    music.Play();
    music.node().SetActive(false);
    EXPECT_FALSE(music.isPlaying());
    // The source is disabled while its node is still hidden. When the node is shown again, the
    // disabled state is the one thing left to hold back Play, and the count stays at 1 from the
    // first start.
    music.SetEnabled(false);
    music.node().SetActive(true);
    music.Play();
    EXPECT_EQ(device->CountOf("music"), 1) << "a disabled source plays nothing either";
}

TEST_F(AudioSourceTest, PlayOnEnableStartsAgainEachTimeTheObjectIsShown) {
    AudioSource& music = MakeSource("Music", false);
    music.clip = Tone("music", 5.0);
    music.loop = true;
    music.playOnEnable = true;
    // Nothing here calls Play. The two times the node is shown account for the two starts counted
    // below.
    music.node().SetActive(true);
    EXPECT_TRUE(music.isPlaying());
    music.node().SetActive(false);
    music.node().SetActive(true);
    EXPECT_EQ(device->CountOf("music"), 2);
    EXPECT_TRUE(music.isPlaying());
}

TEST_F(AudioSourceTest, VolumeMuteAndOneShotScale) {
    AudioSource& source = MakeSource("Manager");
    source.volume = 0.5f;
    // The source's volume and the one-shot's scale multiply: 0.5 * 0.5 = 0.25.
    source.PlayOneShot(Tone("alarm", 0.5), 0.5f);
    source.mute = true;
    source.PlayOneShot(Tone("lose", 0.5));
    // A null clip is ignored without a record, so the count below is 2 after three calls.
    source.PlayOneShot(nullptr);
    ASSERT_EQ(device->played().size(), 2u);
    EXPECT_FLOAT_EQ(device->played()[0].volume, 0.25f);
    EXPECT_FLOAT_EQ(device->played()[1].volume, 0.0f) << "a muted source plays on, silently";
    EXPECT_FALSE(source.isPlaying()) << "one-shots are not the source's clip";
}

TEST_F(AudioSourceTest, ClipAtAPointIsPlacedAndNeedsNoSource) {
    AudioSource::PlayClipAtPoint(Tone("blink", 0.2), {1, 2, 3}, 0.7f);
    ASSERT_EQ(device->played().size(), 1u);
    EXPECT_TRUE(device->played()[0].spatial);
    EXPECT_EQ(device->played()[0].position, glm::vec3(1, 2, 3));
    EXPECT_FLOAT_EQ(device->played()[0].volume, 0.7f);
}

// With effects off no effect starts, by any path, and one already sounding falls silent and stops;
// music plays on, and effects come back with the switch.
TEST_F(AudioSourceTest, EffectsOffSilencesEveryEffectButNotTheMusic) {
    AudioSource& music = MakeSource("Music");
    music.clip = Tone("music", 1.0);
    music.loop = true;
    music.music = true;
    AudioSource& alarm = MakeSource("Alarm");
    alarm.clip = Tone("alarm", 1.0);
    alarm.loop = true;
    // The order of starts fixes the indices used below: the alarm is played()[0] and the shot is
    // played()[1]. The music is set up here but not started until the effects are off.
    alarm.Play();
    AudioSource& rifle = MakeSource("Rifle");
    rifle.PlayOneShot(Tone("shot", 1.0));
    ASSERT_TRUE(alarm.isPlaying());

    AudioSource::effectsOn = false;
    // Voices already sounding are checked after a frame has run, whereas the calls further down
    // must be refused at once.
    RunFrames(1);
    EXPECT_FALSE(device->IsVoicePlaying(device->played()[1].voice)) << "the shot's tail stops";
    const size_t before = device->played().size();
    rifle.PlayOneShot(Tone("shot", 1.0));
    AudioSource::PlayClipAtPoint(Tone("impact", 0.2), {0, 0, -300});
    rifle.clip = click;
    rifle.Play();
    EXPECT_EQ(device->played().size(), before) << "no effect starts";
    // The loop is muted through its existing voice. The same voice is read again once effects are
    // back, so the alarm returns without a new start.
    EXPECT_EQ(device->VolumeOf(device->played()[0].voice), 0.0f) << "the looping alarm is silent";
    music.Play();
    ASSERT_EQ(device->played().size(), before + 1);
    EXPECT_EQ(device->played().back().clip, "music");
    EXPECT_GT(device->played().back().volume, 0.0f);

    AudioSource::effectsOn = true;
    RunFrames(1);
    EXPECT_GT(device->VolumeOf(device->played()[0].voice), 0.0f) << "the alarm is heard again";
    rifle.PlayOneShot(Tone("shot", 1.0));
    EXPECT_EQ(device->played().back().clip, "shot");
}

TEST_F(AudioSourceTest, EveryAppStartsWithAFreshNullDevice) {
    // The old engine is destroyed before the new one is built, so the two never exist side by
    // side.
    engine_.reset();
    engine_ = std::make_unique<engine::Engine>();
    EXPECT_NE(AudioDevice::CurrentShared(), device);
    EXPECT_NE(dynamic_cast<NullAudioDevice*>(&AudioDevice::Current()), nullptr);
}

// Like a device that really plays sound: a clip cannot start before its samples exist.
class WaitingDevice : public NullAudioDevice {
  public:
    // Only the question whether a clip may start is changed; recording and timing stay those of
    // the null device.
    bool CanStart(const AudioClipPtr& clip) override { return clip->isReady(); }
};

// The length is declared up front and the samples are made later by the callback, which copies
// seconds because it runs after this function has returned.
AudioClipPtr Deferred(const char* name, float seconds) {
    return AudioClip::Deferred(name, seconds, [seconds] {
        return std::vector<float>(static_cast<size_t>(seconds * AudioClip::kSampleRate), 0.25f);
    });
}

TEST_F(AudioSourceTest, TheNullDevicePlaysADeferredClipWithoutMakingIt) {
    AudioSource& source = MakeSource("Music");
    source.clip = Deferred("music", 2.0f);
    source.Play();
    ASSERT_EQ(device->CountOf("music"), 1);
    EXPECT_TRUE(source.isPlaying());
    RunFor(2.1);
    EXPECT_FALSE(source.isPlaying()) << "it sounds for the clip's declared length";
    EXPECT_FALSE(source.clip->isReady()) << "headless runs synthesise nothing";
}

TEST_F(AudioSourceTest, MusicAskedForBeforeItsSamplesExistStartsOnceTheyDo) {
    auto waiting = std::make_shared<WaitingDevice>();
    // This replaces the device from SetUp, so the counts have to be read from waiting and not from
    // device.
    AudioDevice::Install(waiting);
    AudioSource& music = MakeSource("Music", false);
    music.clip = Deferred("music", 5.0f);
    music.loop = true;
    music.playOnEnable = true;
    music.node().SetActive(true);
    RunFrames(3);
    EXPECT_EQ(waiting->CountOf("music"), 0) << "nothing is played before it exists";
    EXPECT_FALSE(music.isPlaying());

    // Making the samples is the only change. The source must remember the earlier request and
    // start by itself in the next frame, with no second Play.
    music.clip->Prepare();
    RunFrames(1);
    ASSERT_EQ(waiting->CountOf("music"), 1);
    EXPECT_TRUE(waiting->played()[0].loop);
    EXPECT_TRUE(music.isPlaying());
    RunFrames(3);
    EXPECT_EQ(waiting->CountOf("music"), 1) << "started once";
}

TEST_F(AudioSourceTest, AWaitingClipIsForgottenWhenStoppedHiddenOrReplaced) {
    auto waiting = std::make_shared<WaitingDevice>();
    AudioDevice::Install(waiting);
    // Each case changes the source between Play and the moment the samples exist. The lambdas
    // capture nothing, which is what lets them be stored as plain function pointers.
    const struct {
        const char* what;
        void (*change)(AudioSource&);
    } cases[] = {{"stopped", [](AudioSource& s) { s.Stop(); }},
                 {"hidden and shown",
                  [](AudioSource& s) {
                      // playOnEnable is left unset, so showing the node again must not bring the
                      // dropped request back.
                      s.node().SetActive(false);
                      s.node().SetActive(true);
                  }},
                 {"given another clip", [](AudioSource& s) { s.clip = Tone("other", 1.0); }}};
    for (const auto& c : cases) {
        AudioSource& source = MakeSource(c.what);
        // The test holds the clip itself, so Prepare can still be called after the source was
        // given another one.
        const AudioClipPtr late = Deferred("late", 5.0f);
        source.clip = late;
        source.Play();
        c.change(source);
        late->Prepare();
        // These frames give a request that was wrongly kept the chance to start; without them the
        // count of 0 would prove nothing.
        RunFrames(2);
        EXPECT_EQ(waiting->CountOf("late"), 0) << c.what;
    }
}

TEST_F(AudioSourceTest, AOneShotThatIsNotReadyIsDroppedNotPlayedLate) {
    auto waiting = std::make_shared<WaitingDevice>();
    AudioDevice::Install(waiting);
    AudioSource& source = MakeSource("Rifle");
    const AudioClipPtr shot = Deferred("shot", 1.0f);
    source.PlayOneShot(shot);
    AudioSource::PlayClipAtPoint(shot, {0, 0, 0});
    shot->Prepare();
    RunFrames(2);
    EXPECT_EQ(waiting->CountOf("shot"), 0);
    // The clip is ready now, so this call starts at once. A count of exactly 1 also shows that the
    // two earlier requests were not queued.
    source.PlayOneShot(shot);
    EXPECT_EQ(waiting->CountOf("shot"), 1);
}

TEST(AudioClip, LengthAndSampleForms) {
    const AudioClipPtr floats = AudioClip::FromFloat("f", {0.0f, 2.0f, -2.0f, 0.5f});
    EXPECT_FLOAT_EQ(floats->length(), 4.0f / 44100.0f);
    // Values are clamped, scaled by 32767 and rounded: 2.0 becomes 32767, -2.0 becomes -32767 and
    // not -32768, and 0.5 gives 16383.5, which rounds to 16384.
    EXPECT_EQ(floats->ToPcm16(), (std::vector<int16_t>{0, 32767, -32767, 16384})) << "floats clamp to -1..1";
    const AudioClipPtr pcm = AudioClip::FromPcm16("p", std::vector<int16_t>(44100, 7));
    EXPECT_FALSE(pcm->isFloat());
    EXPECT_FLOAT_EQ(pcm->length(), 1.0f);
    EXPECT_EQ(pcm->name(), "p");
}

}  // namespace
