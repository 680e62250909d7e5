/*
 * Fades a looping source under a controlled frame time and compares its volume after every frame,
 * then tries the helpers that play, stop and ask through a node. The fades run as tasks on a host
 * component. Two versions are compared: the AudioUtilities one stops a source that ends silent,
 * the FadeAudioSource one leaves it playing.
 */
#include "core/audio/AudioUtilities.h"
#include "core/audio/FadeAudioSource.h"
#include "engine/time/Time.h"
#include "support/EngineTest.h"

namespace gf::test {
namespace {

struct Host final : Behaviour {};

class AudioUtilitiesTest : public EngineTest {
protected:
    AudioUtilitiesTest() : audio(AudioOutput::Frames) {
        world->AddSubsystem(audio);
        Scene& s = OpenScene();
        host = &s.CreateRoot("Host").Add<Host>();
        Node& n = s.CreateRoot("Engine");
        source = &n.Add<AudioSource>();
        source->clip = AudioClips::Find("sfx/turbo");
        // Looping keeps the source playing until something stops it, so IsPlaying at the end of a
        // fade depends on the fade and not on the length of the clip.
        source->loop = true;
        bare = &s.CreateRoot("Bare");
        Frames(1, 0.1); // DeltaTime is 0.1 from here on
    }

    AudioSystem audio;
    Host* host;
    AudioSource* source;
    Node* bare;
};

struct FadeCase {
    const char* what;
    bool stopsWhenSilent; // AudioUtilities; FadeAudioSource otherwise
    float timeScale, start, duration, target;
    std::vector<float> volumes; // right after starting, then after each frame
    bool playingAtEnd;
    // Lets the test framework print a failing case by its name.
    friend std::ostream& operator<<(std::ostream& o, const FadeCase& c) { return o << c.what; }
};

class AudioFadeTest : public AudioUtilitiesTest, public ::testing::WithParamInterface<FadeCase> {};

TEST_P(AudioFadeTest, MovesTheVolumeEachFrame) {
    const FadeCase& c = GetParam();
    Time::SetTimeScale(c.timeScale);
    // One frame at the new time scale, so that the fade's first step already uses it.
    Frames(1, 0.1);
    source->volume = c.start;
    source->Play();
    TaskHandle fade = host->StartTask(c.stopsWhenSilent ? AudioUtilities::StartFade(source, c.duration, c.target)
                                                        : FadeAudioSource::StartFade(source, c.duration, c.target));
    // The first volume is checked before any frame runs, because StartTask takes the first step at
    // once: 0.1 s of 0.5 s brings 1 down to 0.8. The frame after the last volume lets the task
    // end.
    for (size_t i = 0; i < c.volumes.size(); ++i) {
        EXPECT_NEAR(source->volume, c.volumes[i], 1e-5) << c.what << ", step " << i;
        Frames(1, 0.1);
    }
    EXPECT_FALSE(fade.Running()) << c.what;
    EXPECT_EQ(source->IsPlaying(), c.playingAtEnd) << c.what;
    // The time scale is global and would carry over into the next test.
    Time::SetTimeScale(1);
}

// At time scale 2 a frame counts 0.2 s, so a fade of 0.5 s moves by 0.4 and its third step is held
// at 1 instead of 1.2. Without a duration the volume never changes, whatever the target; the
// source then stops only if it was silent already.
INSTANTIATE_TEST_SUITE_P(
    Fades, AudioFadeTest,
    ::testing::Values(FadeCase{"out and stop", true, 1, 1, 0.5f, 0, {0.8f, 0.6f, 0.4f, 0.2f, 0}, false},
                      FadeCase{"out, still playing", false, 1, 1, 0.5f, 0, {0.8f, 0.6f, 0.4f, 0.2f, 0}, true},
                      FadeCase{"on game time", true, 2, 0, 0.5f, 1, {0.4f, 0.8f, 1}, true},
                      FadeCase{"up, clamped", false, 1, 0.5f, 0.25f, 1, {0.7f, 0.9f, 1}, true},
                      FadeCase{"no duration", true, 1, 0.5f, 0, 0, {0.5f}, true},
                      FadeCase{"no duration, silent", true, 1, 0, 0, 1, {0}, false}));

TEST_F(AudioUtilitiesTest, AFadeWithoutSourceEndsAtOnce) {
    // The task finds no source and ends inside StartTask.
    TaskHandle fade = host->StartTask(AudioUtilities::StartFade(nullptr, 1, 0));
    EXPECT_FALSE(fade.Running());
    // A source destroyed mid-fade ends the fade quietly.
    source->Play();
    fade = host->StartTask(FadeAudioSource::StartFade(source, 1, 0));
    // Destroys the whole node in the middle of the fade, so the task has to notice that its source
    // is gone.
    Behaviour::Destroy(source->node());
    Frames(2, 0.1);
    EXPECT_FALSE(fade.Running());
}

TEST_F(AudioUtilitiesTest, PlayStopAndAskThroughTheObject) {
    Node& engine = source->node();
    EXPECT_FALSE(AudioUtilities::IsPlaying(&engine));
    AudioUtilities::PlayAudio(&engine);
    EXPECT_TRUE(AudioUtilities::IsPlaying(&engine));
    AudioUtilities::PlayAudio(&engine, AudioClips::Find("sfx/coin"));
    EXPECT_EQ(source->clip, AudioClips::Find("sfx/coin")) << "a clip given replaces the source's";
    AudioUtilities::StopAudio(&engine);
    EXPECT_FALSE(AudioUtilities::IsPlaying(&engine));

    // With its clip taken away and none passed in, the source has nothing to start.
    source->clip = {};
    AudioUtilities::PlayAudio(&engine);
    EXPECT_FALSE(AudioUtilities::IsPlaying(&engine)) << "nothing to play";

    // Objects without a source, or none at all, are left alone.
    AudioUtilities::PlayAudio(bare, AudioClips::Find("sfx/coin"));
    AudioUtilities::StopAudio(bare);
    EXPECT_FALSE(AudioUtilities::IsPlaying(bare));
    EXPECT_FALSE(AudioUtilities::IsPlaying(nullptr));
}

} // namespace
} // namespace gf::test
