/*
 * Checks that audio bytes decode to the right samples and that content can name clips and mixer
 * groups. Small WAV files are built in memory and decoded, and the shipped clips are looked up
 * through AudioClips and measured. The fixture adds an XML path: a line of content is read into an
 * AudioSource, whose clip is then played through a manually rendered AudioSystem. Decoded music is
 * state shared between tests through the clip index, so the tests on when decoding happens depend
 * on the order of Find, Play, Render and Data.
 */
#include "engine/audio/AudioSource.h"
#include "support/EngineTest.h"

#include <algorithm>
#include <cstring>

namespace gf::test {
namespace {

// Builds a WAV file byte by byte, little-endian, so a case can combine a format code, bit depth
// and channel count freely, including combinations the decoder must refuse.
std::vector<uint8_t> Wav(int format, int bits, int channels, int rate, const std::vector<uint8_t>& pcm) {
    std::vector<uint8_t> b;
    auto put = [&](const char* s) { b.insert(b.end(), s, s + 4); };
    auto u32 = [&](uint32_t v) {
        for (int i = 0; i < 4; ++i) b.push_back(uint8_t(v >> (8 * i)));
    };
    auto u16 = [&](uint16_t v) {
        b.push_back(uint8_t(v));
        b.push_back(uint8_t(v >> 8));
    };
    put("RIFF");
    u32(uint32_t(36 + pcm.size()));
    put("WAVE");
    put("LIST"); // a chunk the decoder must step over
    u32(3);
    // The chunk's size is the odd 3, so a pad byte follows it, as RIFF keeps chunks on even
    // offsets. A decoder that stepped over exactly 3 bytes would land on the pad and miss "fmt ".
    b.insert(b.end(), {'a', 'b', 'c', 0});
    put("fmt ");
    u32(16);
    u16(uint16_t(format));
    u16(uint16_t(channels));
    u32(uint32_t(rate));
    u32(uint32_t(rate * channels * bits / 8));
    // Bytes per frame over all channels: 16-bit stereo gives 2 * 16 / 8 = 4.
    u16(uint16_t(channels * bits / 8));
    u16(uint16_t(bits));
    put("data");
    u32(uint32_t(pcm.size()));
    b.insert(b.end(), pcm.begin(), pcm.end());
    return b;
}

std::vector<uint8_t> FloatBytes(std::initializer_list<float> values) {
    std::vector<uint8_t> out(values.size() * 4);
    // Copies the floats in the host's byte order, which is the file's order only on a
    // little-endian machine.
    std::memcpy(out.data(), values.begin(), out.size());
    return out;
}

struct WavCase {
    const char* what;
    std::vector<uint8_t> file;
    int channels;
    // Expected values interleaved by channel, scaled to -1..1.
    std::vector<float> samples;
};

TEST(AudioClipTest, DecodesWaveEncodings) {
    // Integer samples are divided by half their range: 0x4000 is 16384 / 32768 = 0.5, and 0x7FFF
    // stays just below 1. 8-bit data is unsigned around 128, so 192 gives (192 - 128) / 128 = 0.5
    // and 0 gives -1. The 24-bit value 0x400000 is again half of its range.
    const WavCase cases[] = {
        {"16-bit stereo",
         Wav(1, 16, 2, 22050, {0x00, 0x40, 0x00, 0xC0, 0xFF, 0x7F, 0x00, 0x80}),
         2,
         {0.5f, -0.5f, 32767 / 32768.0f, -1}},
        {"8-bit mono", Wav(1, 8, 1, 22050, {128, 192, 0}), 1, {0, 0.5f, -1}},
        {"24-bit mono", Wav(1, 24, 1, 22050, {0x00, 0x00, 0x40, 0x00, 0x00, 0xC0}), 1, {0.5f, -0.5f}},
        {"float mono", Wav(3, 32, 1, 22050, FloatBytes({0.25f, -0.75f})), 1, {0.25f, -0.75f}},
    };
    for (const auto& c : cases) {
        std::string error;
        AudioClip clip = AudioClip::Decode("test", c.file, &error);
        ASSERT_TRUE(clip) << c.what << ": " << error;
        EXPECT_EQ(clip.Frequency(), 22050) << c.what;
        EXPECT_EQ(clip.Channels(), c.channels) << c.what;
        // Samples() counts per channel: the stereo case holds 4 values, so 2 samples. It must
        // match before the loop below indexes the data.
        ASSERT_EQ(clip.Samples() * c.channels, int64_t(c.samples.size())) << c.what;
        for (size_t i = 0; i < c.samples.size(); ++i) EXPECT_FLOAT_EQ(clip.Data()->Sample(i), c.samples[i]) << c.what;
    }
}

TEST(AudioClipTest, RejectsWhatItCannotRead) {
    // The inputs fail at different depths: no bytes, no known signature, an Ogg signature with
    // almost nothing behind it, a well-formed WAV with an unsupported encoding, and a supported
    // one whose data chunk is empty.
    const std::pair<const char*, std::vector<uint8_t>> cases[] = {
        {"empty", {}},
        {"not audio", {'h', 'e', 'l', 'l', 'o', ' ', 'w', 'o', 'r', 'l', 'd', '!'}},
        {"broken Ogg", {'O', 'g', 'g', 'S', 0, 2, 0, 0}},
        {"ADPCM", Wav(2, 4, 1, 22050, {1, 2, 3, 4})},
        {"no samples", Wav(1, 16, 1, 22050, {})},
    };
    for (const auto& [what, bytes] : cases) {
        // A fresh string for each case, so a message left by an earlier one cannot satisfy the
        // check.
        std::string error;
        EXPECT_FALSE(AudioClip::Decode("test", bytes, &error)) << what;
        EXPECT_FALSE(error.empty()) << what;
    }
}

TEST(AudioClipTest, EveryShippedClipDecodesAt44100) {
    auto names = AudioClips::Names();
    for (const char* wanted :
         {"sfx/turbo", "sfx/gun-shot", "sfx/explosion", "sfx/button-click", "sfx/coin", "music/race-intro",
          "music/race-loop", "music/race-end", "voice/double-flip", "voice/countdown"})
        EXPECT_NE(std::find(names.begin(), names.end(), wanted), names.end()) << wanted;
    for (const auto& name : names) {
        if (name.starts_with("test/")) continue;
        AudioClip clip = AudioClips::Find(name);
        ASSERT_TRUE(clip) << name;
        EXPECT_EQ(clip.Frequency(), 44100) << name;
        EXPECT_GT(clip.Length(), 0.03) << name;
        // The peak is taken over the interleaved data, so one loud channel is enough to pass the
        // lower bound.
        float peak = 0;
        const auto& d = *clip.Data();
        for (std::size_t i = 0; i < d.data.size(); ++i) peak = std::max(peak, std::abs(d.Sample(i)));
        EXPECT_GT(peak, 0.1f) << name << " is nearly silent";
        EXPECT_LE(peak, 1.0f) << name << " clips";
    }
    EXPECT_EQ(AudioClips::Find("sfx/turbo"), AudioClips::Find("sfx/turbo")) << "decoded once and shared";
}

class AudioContentTest : public EngineTest {
protected:
    /// Reads an AudioSource from one line of content; returns the errors.
    std::vector<std::string> Read(const std::string& xml, AudioSource& into) {
        // The name given here is the prefix the error messages are expected to carry.
        ContentContext context("test.xml", xml);
        pugi::xml_document doc;
        doc.load_string(xml.c_str());
        ContentReader reader(doc.document_element(), context, &into.node());
        into.VisitFields(reader);
        // Finish runs before the errors are collected, so whatever it reports is in the returned
        // list too.
        reader.Finish();
        return context.Errors();
    }
};

TEST_F(AudioContentTest, ContentNamesClipsAndGroupsFromTheIndex) {
    auto& source = OpenScene().CreateRoot("Turbo").Add<AudioSource>();
    auto errors = Read(R"(<AudioSource clip="sfx/turbo" group="Effects" volume="0.5" loop="true"/>)", source);
    // The message is evaluated only when the check fails, so front() is not called on an empty
    // list.
    EXPECT_TRUE(errors.empty()) << errors.front();
    EXPECT_EQ(source.clip, AudioClips::Find("sfx/turbo"));
    EXPECT_EQ(source.group.name, "Effects");
    EXPECT_TRUE(source.loop);

    const char* broken[] = {
        "<AudioSource\n clip=\"sfx/nope\"/>",
        "<AudioSource\n clip=\"../../etc/passwd\"/>",
        "<AudioSource\n group=\"Loud\"/>",
    };
    for (const char* xml : broken) {
        errors = Read(xml, source);
        ASSERT_EQ(errors.size(), 1u) << xml;
        EXPECT_TRUE(errors[0].starts_with("test.xml:1: ")) << errors[0];
    }
}

// A race names every piece of music it might play and plays one: a long clip is only measured when content
// names it, and decoded when it first plays, to the length measured.
TEST_F(AudioContentTest, LongClipsWaitToBePlayedBeforeTheyAreDecoded) {
    AudioSystem audio(AudioOutput::Manual);
    EXPECT_TRUE(AudioClips::Find("sfx/gun-shot").IsDecoded()) << "a short effect is ready at once";

    auto& source = OpenScene().CreateRoot("Music").Add<AudioSource>();
    ASSERT_TRUE(Read(R"(<AudioSource clip="music/race-night-loop" group="Music"/>)", source).empty());
    EXPECT_FALSE(source.clip.IsDecoded()) << "named by content, not yet played";
    EXPECT_NEAR(source.clip.Length(), 30.0, 0.05) << "measured without decoding";

    // Played, it decodes beside the game; the mixer waits for the samples it reads, so the block mixed at once
    // is the block mixed again once all of it is there.
    source.Play();
    // Output is interleaved stereo, two floats for each of the 8192 frames.
    std::vector<float> first(2 * 8192), again(2 * 8192);
    audio.Render(first.data(), 8192);
    source.Stop();
    // Data() returns with the whole clip decoded, so it must come after the first Render; called
    // earlier, both blocks would be mixed from finished samples and the comparison would show
    // nothing.
    const AudioClipData& music = *source.clip.Data();
    ASSERT_TRUE(source.clip.IsDecoded());
    source.Play();
    audio.Render(again.data(), 8192);
    EXPECT_EQ(first, again);
    // Two silent blocks would be equal as well, so the first must hold some sound.
    EXPECT_GT(*std::max_element(first.begin(), first.end()), 0.01f);
    EXPECT_EQ(music.data.size(), std::size_t(music.samples) * std::size_t(music.channels));
    float peak = 0;
    for (std::size_t i = 0; i < music.data.size(); ++i) peak = std::max(peak, std::abs(music.Sample(i)));
    EXPECT_GT(peak, 0.1f);
}

// The music a race played is not kept decoded in the menu after it: once a scene is gone, a piece no other scene
// names is read again when one does. What the next scene names, and the short effects, stay as they were.
TEST_F(AudioContentTest, MusicOnlyTheLastScenePlayedIsLetGo) {
    AudioSystem audio(AudioOutput::Manual);
    world->AddSubsystem(audio);
    // The raw pointer is kept to show later that the effect's data is the same object, not a new
    // decode.
    const AudioClipData* shot = AudioClips::Find("sfx/gun-shot").Raw();
    Scene& race = OpenScene("Race");
    auto& raceMusic = race.CreateRoot("Music").Add<AudioSource>();
    auto& anthem = race.CreateRoot("Anthem").Add<AudioSource>();
    ASSERT_TRUE(Read(R"(<AudioSource clip="music/race-rust-loop" group="Music"/>)", raceMusic).empty());
    ASSERT_TRUE(Read(R"(<AudioSource clip="music/menu-anthem-loop" group="Music"/>)", anthem).empty());
    std::vector<float> block(2 * 4096);
    // Both pieces end up stopped and fully decoded, so the only difference left between them is
    // whether the next scene names them.
    for (AudioSource* s : {&raceMusic, &anthem}) {
        s->Play();
        audio.Render(block.data(), 4096);
        s->Stop();
        s->clip.Data(); // all of it decoded
    }
    ASSERT_TRUE(AudioClips::Find("music/race-rust-loop").IsDecoded());

    auto& menuMusic = OpenScene("Menu").CreateRoot("Music").Add<AudioSource>();
    // The menu names the anthem before the frame below runs; after that frame the race's own piece
    // is found released.
    ASSERT_TRUE(Read(R"(<AudioSource clip="music/menu-anthem-loop" group="Music"/>)", menuMusic).empty());
    Frames(1);
    EXPECT_FALSE(AudioClips::Find("music/race-rust-loop").IsDecoded()) << "let go, and read again";
    EXPECT_TRUE(menuMusic.clip.IsDecoded()) << "the menu still names it";
    EXPECT_EQ(AudioClips::Find("music/menu-anthem-loop"), menuMusic.clip);
    EXPECT_EQ(AudioClips::Find("sfx/gun-shot").Raw(), shot) << "short effects stay decoded";
    // The local system is destroyed before the fixture's world, so the world has to give it up
    // first.
    world->RemoveSubsystem(audio);
}

TEST_F(AudioContentTest, GroupsAreCheckedAgainstTheRunningMixer) {
    AudioMixer layout;
    layout.AddGroup("Master", {});
    // Ambience feeds Master, and its volume starts at -6 dB under a parameter name that GetFloat
    // can read back.
    layout.AddGroup("Ambience", "Master", "ambienceVol", -6);
    AudioSystem audio(AudioOutput::Manual, AudioSystem::defaultRate, layout);
    float db = 0;
    EXPECT_TRUE(audio.GetFloat("ambienceVol", db));
    EXPECT_EQ(db, -6);

    auto& source = OpenScene().CreateRoot("Wind").Add<AudioSource>();
    EXPECT_TRUE(Read(R"(<AudioSource group="Ambience"/>)", source).empty());
    // Effects is accepted in the test of the index above but does not exist in this layout, and
    // the message lists the groups that do.
    auto errors = Read(R"(<AudioSource group="Effects"/>)", source);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("(Master, Ambience)"), std::string::npos) << errors[0];
}

TEST_F(AudioContentTest, AnUnknownClipLookedUpInCodeIsAnError) {
    // Announced before the lookups, since an unknown name passed to Find is reported as an error
    // besides returning an empty clip.
    ExpectErrors(1);
    EXPECT_FALSE(AudioClips::Find("sfx/never-made"));
    EXPECT_FALSE(AudioClips::Has("sfx/never-made"));
}

} // namespace
} // namespace gf::test
