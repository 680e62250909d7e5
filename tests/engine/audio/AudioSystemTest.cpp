/*
 * Checks the mixer sample by sample: when voices start and stop, how pitch, loops, volume and
 * groups shape them, and what pausing does. Most tests put a clip with known samples on an
 * AudioSource, play it, and pull output from a manual AudioSystem, so time advances only by the
 * samples rendered. Because the clips are ramps, constants or jagged patterns, an output value
 * reveals which sample was read. Changes to a source's fields reach a voice that is already
 * playing through a frame, which is why some tests run Frames(1) between two mixes.
 */
#include "engine/audio/AudioSystem.h"
#include "engine/audio/AudioSource.h"
#include "engine/time/Time.h"
#include "support/EngineTest.h"

#include <cmath>

namespace gf::test {
namespace {

// At this low rate times convert to small whole numbers: 0.25 s is sample 2000.
constexpr int rate = 8000;

/// A mono clip whose sample i is (i + 1) / 1000, so every output sample tells where it came from.
AudioClip Ramp(int samples, std::string name = "test/ramp") {
    std::vector<float> data(static_cast<size_t>(samples));
    // Starting at 0.001 rather than 0 keeps the first sample distinguishable from silence, which
    // FirstSound relies on.
    for (int i = 0; i < samples; ++i) data[size_t(i)] = float(i + 1) / 1000.0f;
    return AudioClip::FromSamples(std::move(name), rate, 1, std::move(data));
}

class AudioTest : public EngineTest {
protected:
    // The EngineTest base is constructed before the members, so world already exists when the
    // system joins it.
    AudioTest() : audio(AudioOutput::Manual, rate) { world->AddSubsystem(audio); }

    AudioSource& Source(AudioClip clip) {
        // The first call opens a scene and later calls reuse it, so several sources can sound
        // together.
        Scene& s = world->ActiveScene() ? *world->ActiveScene() : OpenScene();
        auto& source = s.CreateRoot("Source").Add<AudioSource>();
        source.clip = std::move(clip);
        return source;
    }

    /// Mixes `frames` samples in uneven blocks, so no result depends on where a block ends; returns the left channel.
    std::vector<float> Mix(int frames) {
        std::vector<float> left;
        std::vector<float> block;
        // Each call starts over at 333, so two calls of equal length cut their blocks at the same
        // places. Mix(1000) renders the five sizes, 960 samples, and then a last block of 40.
        static const int sizes[] = {333, 17, 512, 1, 97};
        for (int i = 0; frames > 0; ++i) {
            int n = std::min(frames, sizes[i % 5]);
            block.resize(size_t(n) * 2);
            audio.Render(block.data(), n);
            for (int f = 0; f < n; ++f) left.push_back(block[size_t(f) * 2]);
            frames -= n;
        }
        return left;
    }

    // Index of the first sample that is not exactly zero, or -1 when the whole output is silent.
    static int FirstSound(const std::vector<float>& out) {
        for (size_t i = 0; i < out.size(); ++i)
            if (out[i] != 0) return int(i);
        return -1;
    }

    AudioSystem audio;
};

TEST_F(AudioTest, ScheduledStartAndEndLandOnTheSample) {
    auto& source = Source(Ramp(4000));
    source.loop = true;
    // 0.31255 s is 2500.4 samples: the start rounds to sample 2500.
    source.PlayScheduled(0.31255);
    // 0.5 s is sample 4000, so 1500 samples sound and the last is 1.5. The clip is longer than
    // that and loops, so only the end time can stop it.
    source.SetScheduledEndTime(0.5);
    EXPECT_TRUE(source.IsPlaying()) << "a scheduled source counts as playing";

    auto out = Mix(6000);
    ASSERT_EQ(FirstSound(out), 2500);
    EXPECT_FLOAT_EQ(out[2500], 0.001f) << "it starts from the clip's first sample";
    EXPECT_FLOAT_EQ(out[3999], 1.5f);
    EXPECT_EQ(out[4000], 0.0f) << "the end time is the first sample it does not play";
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_DOUBLE_EQ(audio.Clock(), 6000.0 / rate);
}

TEST_F(AudioTest, StopScheduledBeforeTheStartNeverSounds) {
    auto& source = Source(Ramp(100));
    // The start is sample 8000 and the end sample 4000. The mixes below reach 3000, 5000 and
    // 13000: before the end, past it, and past the start that must no longer count.
    source.PlayScheduled(1.0);
    source.SetScheduledEndTime(0.5);
    auto out = Mix(3000);
    EXPECT_TRUE(source.IsPlaying()) << "it still counts as playing until its stop time";
    out = Mix(2000);
    EXPECT_FALSE(source.IsPlaying());
    out = Mix(8000);
    EXPECT_EQ(FirstSound(out), -1);
}

struct PitchCase {
    float pitch;
    bool loop;
    std::vector<float> expected; // the first output samples of a 4-sample ramp
    // Lets the test framework print a readable case when one fails.
    friend std::ostream& operator<<(std::ostream& o, const PitchCase& c) {
        return o << "pitch " << c.pitch << (c.loop ? ", looping" : "");
    }
};

class AudioPitchTest : public AudioTest, public ::testing::WithParamInterface<PitchCase> {};

TEST_P(AudioPitchTest, PlaysAtItsSpeedAndDirection) {
    const PitchCase& c = GetParam();
    auto& source = Source(Ramp(4));
    source.pitch = c.pitch;
    source.loop = c.loop;
    source.Play();
    auto out = Mix(int(c.expected.size()));
    for (size_t i = 0; i < c.expected.size(); ++i) EXPECT_NEAR(out[i], c.expected[i], 1e-6) << "sample " << i;
    // The expected lists of one-shot cases run on into silence, so the voice must have finished by
    // now.
    if (!c.loop) EXPECT_FALSE(source.IsPlaying());
}

// At pitch 0.5 the read position goes 0, 0.5, 1 and so on; at 3.5 there is no next sample to blend
// with, so the last one holds and 0.004 appears twice. A negative pitch starts at the last sample
// and runs down, and with loop it wraps from the first sample back to the last.
INSTANTIATE_TEST_SUITE_P(
    Pitches, AudioPitchTest,
    ::testing::Values(PitchCase{1, false, {0.001f, 0.002f, 0.003f, 0.004f, 0, 0}},
                      PitchCase{2, false, {0.001f, 0.003f, 0, 0}},
                      PitchCase{0.5f, false, {0.001f, 0.0015f, 0.002f, 0.0025f, 0.003f, 0.0035f, 0.004f, 0.004f, 0}},
                      PitchCase{-1, false, {0.004f, 0.003f, 0.002f, 0.001f, 0, 0}},
                      PitchCase{-1, true, {0.004f, 0.003f, 0.002f, 0.001f, 0.004f, 0.003f}},
                      PitchCase{1, true, {0.001f, 0.002f, 0.003f, 0.004f, 0.001f, 0.002f}}));

/// Where a long looping ramp read at `step` samples an output sample stands: its two neighbours blended,
/// the last sample blending into the first.
float RampAt(double pos, int samples) {
    // Expects pos in [0, samples). With 700 samples, position 699.5 blends 0.7 with the first
    // sample's 0.001 and gives 0.3505.
    int a = int(pos);
    float frac = float(pos - a);
    float sa = float(a + 1) / 1000.0f, sb = float((a + 1) % samples + 1) / 1000.0f;
    return sa + frac * (sb - sa);
}

TEST_F(AudioTest, ALongPitchedLoopBlendsNeighboursAcrossItsSeams) {
    // Long enough for whole runs between the seams, crossed several times, in blocks of every size.
    const int samples = 700;
    // 3000 steps of 1.37 cover about 4110 samples, so the seam at 700 is crossed five times.
    const float pitch = 1.37f;
    auto& source = Source(Ramp(samples));
    source.pitch = pitch;
    source.loop = true;
    source.Play();
    auto out = Mix(3000);
    double pos = 0;
    for (int i = 0; i < 3000; ++i) {
        ASSERT_NEAR(out[size_t(i)], RampAt(pos, samples), 1e-5) << "sample " << i;
        // The step is the float's value widened to double, not the literal 1.37, whose different
        // rounding would add up over the run.
        pos = std::fmod(pos + double(pitch), double(samples));
    }
}

/// A 16-bit clip as the baked ones are: channel c of frame i holds `value(i, c)`.
AudioClip Decoded16(int frames, int channels, int16_t (*value)(int, int)) {
    std::vector<uint8_t> b;
    auto put = [&](uint32_t v, int bytes) {
        for (int i = 0; i < bytes; ++i) b.push_back(uint8_t(v >> (8 * i)));
    };
    uint32_t size = uint32_t(frames * channels * 2);
    b.insert(b.end(), {'R', 'I', 'F', 'F'});
    put(36 + size, 4);
    b.insert(b.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
    // In order: size of the format chunk, PCM, channels, sample rate and bytes per second; then
    // bytes per frame and bits per sample.
    put(16, 4), put(1, 2), put(uint32_t(channels), 2), put(rate, 4), put(uint32_t(rate * channels * 2), 4);
    put(uint32_t(channels * 2), 2), put(16, 2);
    b.insert(b.end(), {'d', 'a', 't', 'a'});
    put(size, 4);
    for (int i = 0; i < frames; ++i)
        for (int c = 0; c < channels; ++c) put(uint16_t(value(i, c)), 2);
    std::string error;
    AudioClip clip = AudioClip::Decode("test/decoded" + std::to_string(channels), b, &error);
    // An ASSERT cannot be used in a function that returns a value, so a failed decode is recorded
    // and the empty clip is returned.
    EXPECT_TRUE(clip) << error;
    return clip;
}

struct DecodedCase {
    int channels;
    float pitch;
    friend std::ostream& operator<<(std::ostream& o, const DecodedCase& c) {
        return o << c.channels << " channels at pitch " << c.pitch;
    }
};

class AudioDecodedTest : public AudioTest, public ::testing::WithParamInterface<DecodedCase> {};

TEST_P(AudioDecodedTest, APitchedLoopOfBakedSamplesStartsCrossesItsSeamsAndStopsOnTheSample) {
    // Jagged samples, a different run on each channel, so that any frame read from the wrong place, channel or
    // neighbour shows; the voice starts and stops inside blocks of every size.
    const DecodedCase& c = GetParam();
    // The voice sounds for 3370 samples, several passes over 613 frames, and the 4200 samples
    // mixed leave silence on both sides of it.
    const int frames = 613, start = 421, end = 3791;
    // The remainder lies in 0..65520, so the result stays within -32760..32760 and fits 16 bits.
    // Frame 0 is -32760 on channel 0 and -28661 on channel 1. The lambda captures nothing because
    // Decoded16 takes a plain function pointer.
    auto value = [](int i, int ch) { return int16_t((i * 7919 + ch * 4099) % 65521 - 32760); };
    auto& source = Source(Decoded16(frames, c.channels, value));
    source.pitch = c.pitch;
    source.loop = true;
    source.PlayScheduled(double(start) / rate);
    source.SetScheduledEndTime(double(end) / rate);
    std::vector<float> out;
    std::vector<float> block;
    static const int sizes[] = {333, 17, 512, 1, 97, 6};
    for (int i = 0, left = 4200; left > 0; ++i) {
        int n = std::min(left, sizes[i % 6]);
        block.resize(size_t(n) * 2);
        audio.Render(block.data(), n);
        // Both output channels are kept, which Mix does not do.
        out.insert(out.end(), block.begin(), block.end());
        left -= n;
    }
    // Played backwards, the voice begins on the last frame.
    double pos = c.pitch < 0 ? frames - 1 : 0;
    for (int i = 0; i < 4200; ++i) {
        for (int ch = 0; ch < 2; ++ch) {
            float expected = 0;
            if (i >= start && i < end) {
                // A mono clip is expected on both output channels. The blend is always with the
                // following frame, also when playing backwards, and frame 612 blends with frame 0.
                int a = int(pos), from = c.channels == 1 ? 0 : ch;
                float frac = float(pos - a), sa = value(a, from) / 32768.0f,
                      sb = value((a + 1) % frames, from) / 32768.0f;
                expected = sa + frac * (sb - sa);
            }
            ASSERT_NEAR(out[size_t(i) * 2 + size_t(ch)], expected, 2e-5) << "sample " << i << ", channel " << ch;
        }
        // The position moves only once the voice has started. Adding frames between the two fmod
        // calls brings a negative remainder back into range: at pitch -1.1, 0.9 becomes -0.2 and
        // then 612.8.
        if (i >= start) pos = std::fmod(std::fmod(pos + double(c.pitch), frames) + frames, frames);
    }
    EXPECT_FALSE(source.IsPlaying());
}

// Covers pitches below, at and above 1 and both directions, with mono and stereo clips, as these
// may be mixed along different routes.
INSTANTIATE_TEST_SUITE_P(Pitches, AudioDecodedTest,
                         ::testing::Values(DecodedCase{2, 1}, DecodedCase{2, 0.8f}, DecodedCase{2, 1.43f},
                                           DecodedCase{1, 1.17f}, DecodedCase{1, 0.5f}, DecodedCase{2, -1.1f},
                                           DecodedCase{1, -0.93f}));

TEST_F(AudioTest, AVoiceTurnedDownKeepsItsPlace) {
    // One source heard throughout, and the same started with it but silent for a while: once both are heard,
    // they sound the same.
    auto run = [&](float firstVolume) {
        auto& source = Source(Ramp(900, firstVolume == 0 ? "test/quiet" : "test/heard"));
        source.pitch = 0.83f;
        source.loop = true;
        source.volume = firstVolume;
        source.Play();
        // 1500 steps of 0.83 reach position 1245, past the seam at 900, so a silent voice must
        // have wrapped as well to agree afterwards.
        Mix(1500);
        source.volume = 1;
        // Passes the new volume on to the voice; the manual output mixes nothing meanwhile.
        Frames(1);
        auto out = Mix(1200);
        // Without this the first voice would still sound during the second run.
        source.Stop();
        return out;
    };
    auto heard = run(1);
    auto quiet = run(0);
    ASSERT_EQ(heard.size(), quiet.size());
    // Exact equality is possible because both runs take the same steps and cut their blocks alike.
    for (size_t i = 0; i < heard.size(); ++i) ASSERT_EQ(heard[i], quiet[i]) << "sample " << i;
}

TEST_F(AudioTest, NumbersThatAreNoNumbersNeitherCrashNorPoisonTheMix) {
    auto& steady = Source(Ramp(8000, "test/steady"));
    steady.loop = true;
    steady.Play();
    auto& broken = Source(Ramp(8000, "test/broken"));
    broken.loop = true;
    broken.pitch = std::nanf("");
    broken.Play();
    auto& loud = Source(Ramp(8000, "test/loud"));
    loud.volume = std::numeric_limits<float>::infinity();
    loud.Play();
    auto& never = Source(Ramp(8000, "test/never"));
    never.PlayScheduled(std::nan(""));
    Frames(1); // the sources pass their fields on
    auto out = Mix(100);
    // Only the steady ramp is heard: a pitch that is not a number, an infinite volume and a start
    // time that is not a number each add nothing.
    for (int i = 0; i < 100; ++i) ASSERT_FLOAT_EQ(out[size_t(i)], float(i + 1) / 1000.0f) << "sample " << i;
    EXPECT_TRUE(broken.IsPlaying()) << "it holds, silent, where it is";
    EXPECT_TRUE(never.IsPlaying()) << "scheduled for a time that never comes";
    broken.pitch = 1;
    loud.volume = 0;
    Frames(1);
    out = Mix(2);
    // The steady voice has played 100 samples and stands at 0.101, while the broken one held its
    // place and adds 0.001.
    EXPECT_FLOAT_EQ(out[0], 0.101f + 0.001f) << "the broken voice goes on from its first sample";
}

struct GroupCase {
    const char* group;
    float parameterDb; // musicVol and effectsVol
    float volume;
    // Expected output for a clip of constant 1: volume times 10^(dB / 20) for a group the
    // parameters reach. Music at -20 dB and volume 0.5 gives 0.1 * 0.5 = 0.05.
    float gain;
    friend std::ostream& operator<<(std::ostream& o, const GroupCase& c) {
        return o << c.group << " at " << c.parameterDb << " dB, volume " << c.volume;
    }
};

class AudioGroupTest : public AudioTest, public ::testing::WithParamInterface<GroupCase> {};

TEST_P(AudioGroupTest, GroupParametersScaleInDecibels) {
    const GroupCase& c = GetParam();
    ASSERT_TRUE(audio.SetFloat("effectsVol", c.parameterDb));
    ASSERT_TRUE(audio.SetFloat("musicVol", c.parameterDb));
    auto& source = Source(AudioClip::FromSamples("test/one", rate, 1, std::vector<float>(16, 1.0f)));
    source.group.name = c.group;
    source.volume = c.volume;
    source.Play();
    EXPECT_NEAR(Mix(4)[0], c.gain, 1e-4);
}

// VoiceOver and Master keep their level at -80 dB because neither of the two parameters set by the
// test acts on them.
INSTANTIATE_TEST_SUITE_P(Decibels, AudioGroupTest,
                         ::testing::Values(GroupCase{"Effects", 0, 1, 1}, GroupCase{"Effects", -6.0206f, 1, 0.5f},
                                           GroupCase{"Music", -20, 0.5f, 0.05f}, GroupCase{"Effects", -80, 1, 0},
                                           GroupCase{"VoiceOver", -80, 1, 1}, GroupCase{"Master", -80, 0.25f, 0.25f}));

TEST(AudioMixerTest, GainMultipliesUpToTheMaster) {
    AudioMixer mixer = AudioMixer::Standard();
    mixer.SetGroupVolume(mixer.FindGroup("Master"), -6.0206f);
    ASSERT_TRUE(mixer.SetFloat("musicVol", -6.0206f));
    // Music is halved by its own parameter and again by Master, giving 0.25; Effects is halved by
    // Master alone.
    EXPECT_NEAR(mixer.Gain(mixer.FindGroup("Music")), 0.25f, 1e-4);
    EXPECT_NEAR(mixer.Gain(mixer.FindGroup("Effects")), 0.5f, 1e-4);
    float db = 0;
    EXPECT_FALSE(mixer.GetFloat("nope", db));
    EXPECT_FALSE(mixer.SetFloat("", -3)) << "groups without a parameter are not reachable by an empty name";
    mixer.SetGroupVolume(mixer.FindGroup("Master"), -80);
    // -80 dB counts as full silence: the formula would give 0.0001, but the gain is exactly zero.
    EXPECT_EQ(mixer.Gain(mixer.FindGroup("Effects")), 0.0f);
}

TEST_F(AudioTest, PauseHoldsVoicesAndMovesScheduledTimes) {
    auto& playing = Source(Ramp(4000));
    auto& later = world->ActiveScene()->CreateRoot("Later").Add<AudioSource>();
    // A constant 10 lies above anything the ramp reaches, so the two sources can be told apart in
    // their sum.
    later.clip = AudioClip::FromSamples("test/late", rate, 1, std::vector<float>(100, 10.0f));
    playing.Play();
    later.PlayScheduled(0.25);         // sample 2000
    later.SetScheduledEndTime(0.2625); // 100 samples later

    auto before = Mix(1000);
    EXPECT_FLOAT_EQ(before[999], 1.0f);
    audio.SetPaused(true);
    // The pause covers samples 1000 to 6000, including the original start at 2000 and end at 2100.
    // Without being moved, the later source would have come and gone unheard.
    auto paused = Mix(5000);
    EXPECT_EQ(FirstSound(paused), -1) << "nothing sounds in pause";
    EXPECT_EQ(playing.TimeSamples(), 1000) << "a paused voice holds its place";
    EXPECT_TRUE(later.IsPlaying());
    EXPECT_DOUBLE_EQ(audio.Clock(), 6000.0 / rate) << "the clock keeps running";
    audio.SetPaused(false);

    auto after = Mix(2000);
    EXPECT_FLOAT_EQ(after[0], 1.001f) << "it goes on from where it stood";
    // The scheduled source keeps its distance from the rest: 1000 samples after the resume, for 100 samples.
    EXPECT_FLOAT_EQ(after[999], 2.0f);
    // The start has moved by the 5000 paused samples, from 2000 to 7000. The sum goes well above
    // 1, so the mix is not clamped here.
    EXPECT_FLOAT_EQ(after[1000], 10.0f + 2.001f);
    EXPECT_FLOAT_EQ(after[1099], 10.0f + 2.1f);
    EXPECT_FLOAT_EQ(after[1100], 2.101f);
}

TEST_F(AudioTest, FieldChangesReachThePlayingSoundOncePerFrame) {
    auto& source = Source(AudioClip::FromSamples("test/one", rate, 1, std::vector<float>(8000, 1.0f)));
    source.Play();
    EXPECT_FLOAT_EQ(Mix(10)[9], 1.0f);
    source.volume = 0.5f;
    EXPECT_FLOAT_EQ(Mix(10)[0], 1.0f) << "not before the frame's late updates";
    Frames(1);
    EXPECT_FLOAT_EQ(Mix(10)[0], 0.5f);
    // Unlike a changed field, deactivation takes effect without a frame in between.
    source.node().SetActive(false);
    EXPECT_FALSE(source.IsPlaying()) << "a deactivated source stops";
}

TEST_F(AudioTest, PlayOnAwakeStartsWithTheNode) {
    Scene& s = OpenScene();
    Node& node = s.CreateRoot("Horn");
    // Inactive before the source is added, so clip and playOnAwake are both set by the time the
    // node first becomes active.
    node.SetActive(false);
    auto& source = node.Add<AudioSource>();
    source.clip = Ramp(10);
    source.playOnAwake = true;
    EXPECT_FALSE(source.IsPlaying());
    node.SetActive(true);
    EXPECT_TRUE(source.IsPlaying());
}

TEST_F(AudioTest, ASourceWithoutClipDoesNothing) {
    auto& empty = Source({});
    empty.Play();
    empty.PlayScheduled(0.1);
    EXPECT_FALSE(empty.IsPlaying());
}

// Derives from EngineTest directly, as AudioTest would already have made a system.
class AudioLateStartTest : public EngineTest {};

TEST_F(AudioLateStartTest, SourcesMadeBeforeTheSystemJoinItLater) {
    auto& source = OpenScene().CreateRoot("Early").Add<AudioSource>();
    source.clip = Ramp(10);
    source.Play();
    EXPECT_FALSE(source.IsPlaying()) << "no system: silence";
    EXPECT_EQ(source.TimeSamples(), 0);

    // It is not added to the world: constructing it is enough for the source to find it.
    AudioSystem audio(AudioOutput::Manual, rate);
    source.Play();
    EXPECT_TRUE(source.IsPlaying());
    float out[8];
    audio.Render(out, 4);
    // Index 6 is the left channel of the fourth frame.
    EXPECT_FLOAT_EQ(out[6], 0.004f);
}

TEST_F(AudioTest, FramesOutputFollowsTheUnscaledClock) {
    // The fixture's manual system leaves first, so the one driven by frames takes its place.
    world->RemoveSubsystem(audio);
    AudioSystem frames(AudioOutput::Frames, rate);
    world->AddSubsystem(frames);
    frames.SetCapture(true);
    // Three frames of 0.1 s at 8000 samples per second make 2400.
    Frames(3, 0.1);
    EXPECT_EQ(frames.SamplesMixed(), 2400);
    Time::SetTimeScale(0);
    // One second in all, but 133.33 samples per frame: the fraction has to carry over between
    // frames, as dropping it would give only 60 * 133 = 7980.
    Frames(60, 1.0 / 60);
    EXPECT_EQ(frames.SamplesMixed(), 2400 + rate) << "pausing the game's time leaves the audio clock running";
    EXPECT_EQ(frames.Captured().size(), size_t(2 * (2400 + rate)));
    // The time scale is global, so a zero left behind would stop game time for later tests.
    Time::SetTimeScale(1);
}

} // namespace
} // namespace gf::test
