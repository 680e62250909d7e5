/*
 * Checks how volume fractions become decibels in an audio system and when they reach the saved
 * record. The fixture sets three mixer parameters before a test creates the component, because the
 * values found at creation become the maxima. A test then moves a slider or starts the mixers and
 * reads the parameters back, and the last one renders samples to hear the gain. FakeSave stands
 * behind SoundSettingsStore for the length of each test.
 */
#include "core/audio/GameSoundMixers.h"
#include "engine/audio/AudioSource.h"
#include "support/EngineTest.h"

namespace gf::test {
namespace {

TEST(GameSoundMixersDbTest, Formula) {
    struct Case {
        float pct, max, db;
    };
    // The result is 20 * log10(pct) + max, never below -80. A pct of 0.5 gives -6.0206, and with a
    // maximum of -10 it gives -16.0206. Zero and negative fractions have no usable logarithm and
    // land on the floor.
    const Case cases[] = {
        {0, 0, -80},     {0.5f, 0, -6.0206f},    {0.001f, 0, -60},    {0.00001f, 0, -80}, // -100 dB is floored
        {1, -3, -3},     {0.5f, -10, -16.0206f}, {0.0002f, -10, -80},                     // -83.98 with the maximum
        {-0.5f, 0, -80},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(GameSoundMixers::GetDbVolume(c.pct, c.max), c.db, 1e-3) << c.pct << " below " << c.max;
}

/// A stand-in for the local save: holds the record and counts writes.
struct FakeSave {
    std::shared_ptr<StorageSoundsData> sounds;
    int writes = 0;
    FakeSave() {
        // The getter returns a reference, so the store can create the record in place when it is
        // null. Both callbacks capture this, so they must be disconnected before the struct goes.
        SoundSettingsStore::Connect(
            {[this]() -> std::shared_ptr<StorageSoundsData>& { return sounds; }, [this] { ++writes; }});
    }
    ~FakeSave() { SoundSettingsStore::Disconnect(); }
};

class GameSoundMixersTest : public EngineTest {
protected:
    GameSoundMixersTest() : audio(AudioOutput::Manual) {
        // The authored maxima, read when the mixers are created.
        audio.SetFloat("musicVol", -3);
        audio.SetFloat("voiceOverVol", 0);
        audio.SetFloat("effectsVol", -6);
    }
    GameSoundMixers& Create() { return OpenScene().CreateRoot("Mixers").Add<GameSoundMixers>(); }
    float Param(const char* name) const {
        // Starts at a level no test expects, so a parameter that is not filled in fails its
        // comparison.
        float db = 99;
        audio.GetFloat(name, db);
        return db;
    }

    AudioSystem audio;
    FakeSave save;
};

TEST_F(GameSoundMixersTest, StartAppliesOnlyFractionsBelowOne) {
    save.sounds = std::make_shared<StorageSoundsData>(StorageSoundsData{1, 0.5f, 0});
    auto& mixers = Create();
    EXPECT_EQ(GameSoundMixers::data.Get(), &mixers);
    EXPECT_EQ(mixers.musicMaxVolDb, -3);
    EXPECT_EQ(mixers.effectsMaxVolDb, -6);
    audio.SetFloat("musicVol", -1); // moved after creation: a fraction of 1 must leave it alone
    mixers.StartMixer();
    EXPECT_EQ(Param("musicVol"), -1);
    EXPECT_NEAR(Param("voiceOverVol"), -6.0206f, 1e-3);
    EXPECT_EQ(Param("effectsVol"), -80);
    EXPECT_EQ(save.writes, 0);
}

TEST_F(GameSoundMixersTest, StartWithoutStoredSettingsCreatesThemAtFull) {
    auto& mixers = Create();
    mixers.StartMixer();
    ASSERT_TRUE(save.sounds);
    EXPECT_EQ(save.sounds->musicVolPct, 1);
    EXPECT_EQ(save.sounds->voiceOverVolPct, 1);
    EXPECT_EQ(save.sounds->effectsVolPct, 1);
    EXPECT_EQ(Param("musicVol"), -3);
    EXPECT_EQ(Param("effectsVol"), -6);
}

TEST_F(GameSoundMixersTest, SlidersKeepTheFractionAndSaveOnlyWhenAsked) {
    auto& mixers = Create();
    mixers.SetMusicVolume(0.25f);
    mixers.SetEffectsVolume(0.5f);
    mixers.SetVoiceOverVolume(0);
    // A quarter is two halvings, so it lies 2 * 6.0206 = 12.0412 dB below the maximum.
    EXPECT_NEAR(Param("musicVol"), -3 - 12.0412f, 1e-3);
    EXPECT_NEAR(Param("effectsVol"), -6 - 6.0206f, 1e-3);
    EXPECT_EQ(Param("voiceOverVol"), -80);
    ASSERT_TRUE(save.sounds);
    EXPECT_EQ(save.sounds->musicVolPct, 0.25f);
    EXPECT_EQ(save.sounds->voiceOverVolPct, 0);
    // Sliders change the record in memory; the write comes with SaveStorageSounds.
    EXPECT_EQ(save.writes, 0);
    mixers.SaveStorageSounds();
    EXPECT_EQ(save.writes, 1);
}

TEST_F(GameSoundMixersTest, TheMusicSliderReachesTheMusicOutput) {
    auto& mixers = Create();
    mixers.SetMusicVolume(0.5f);
    auto& source = world->ActiveScene()->CreateRoot("Music").Add<AudioSource>();
    // Every sample is 1, so an output sample equals the gain applied to it.
    source.clip = AudioClip::FromSamples("test/one", AudioSystem::defaultRate, 1, std::vector<float>(8, 1.0f));
    source.group.name = "Music";
    source.Play();
    float out[8];
    audio.Render(out, 4);
    EXPECT_NEAR(out[0], 0.5f * AudioMixer::DbToGain(-3), 1e-5);
}

} // namespace
} // namespace gf::test
