#include "core/audio/SoundtrackManager.h"
#include "engine/content/Content.h"
#include "support/EngineTest.h"
#include "support/SourceDir.h"

#include <filesystem>

namespace gf::test {
namespace {

constexpr int rate = 8000;

/// A mono clip of one constant value. The pieces below use powers of two, so each output sample
/// tells exactly which parts sound at it.
AudioClip Level(float value, double seconds) {
    return AudioClip::FromSamples("test/level", rate, 1, std::vector<float>(size_t(seconds * rate), value));
}

SoundtrackMusic Piece(float base) {
    // A bar is 4 s at 120 bpm; the loop is two bars.
    return SoundtrackMusic{Level(base, 4), Level(base * 2, 8), Level(base * 4, 2), 120};
}

class SoundtrackTest : public EngineTest {
protected:
    SoundtrackTest() : audio(AudioOutput::Frames, rate) {
        world->AddSubsystem(audio);
        audio.SetCapture(true);
        Node& root = OpenScene().CreateRoot("Soundtrack");
        auto part = [&](const char* name) -> AudioSource& {
            auto& source = root.CreateChild(name).Add<AudioSource>();
            source.group.name = "Music";
            return source;
        };
        intro = &part("Intro");
        loop = &part("Loop");
        loop->loop = true;
        end = &part("End");
        manager = &root.Add<SoundtrackManager>();
        manager->introAudioSource = intro;
        manager->loopAudioSource = loop;
        manager->endAudioSource = end;
        manager->musics = {a, b};
    }

    /// Runs 0.1 s frames until the audio clock reads `seconds`.
    void Until(double seconds) {
        while (audio.Clock() < seconds - 1e-9) Frames(1, 0.1);
    }

    /// The captured output as (first sample, value) runs.
    std::vector<std::pair<int64_t, float>> Runs() const {
        std::vector<std::pair<int64_t, float>> runs;
        const auto& out = audio.Captured();
        for (size_t i = 0; i < out.size(); i += 2)
            if (runs.empty() || runs.back().second != out[i]) runs.emplace_back(int64_t(i / 2), out[i]);
        return runs;
    }

    using Runs_ = std::vector<std::pair<int64_t, float>>;

    AudioSystem audio;
    SoundtrackMusic a = Piece(1), b = Piece(8), c = Piece(64);
    AudioSource *intro, *loop, *end;
    SoundtrackManager* manager;
};

TEST_F(SoundtrackTest, StopJustAfterABarEndsOnTheNextBar) {
    manager->PlayMusic(&a);
    Until(8.5); // the loop began at 4.5 s: this is a bar line
    manager->StopMusic();
    Frames(1, 0.1); // the manager ends the piece 0.1 s after the bar
    EXPECT_FALSE(manager->currentMusic);
    EXPECT_TRUE(end->IsPlaying()) << "the scheduled end part counts as playing";
    EXPECT_TRUE(loop->IsPlaying());
    Until(15);
    // Intro 0.5 s after the call; the loop on the intro's last sample; the end one bar minus 0.1 s after
    // the stop was acted on (8.6 s + 3.9 s), with intro and loop silent from that same sample.
    EXPECT_EQ(Runs(), (Runs_{{0, 0}, {4000, 1}, {36000, 2}, {100000, 4}, {116000, 0}}));
    EXPECT_FALSE(loop->IsPlaying());
    EXPECT_FALSE(end->IsPlaying());
}

TEST_F(SoundtrackTest, StopDuringTheIntroEndsAWholeBarLater) {
    manager->PlayMusic(&a);
    Until(1);
    manager->StopMusic();
    Until(7.5);
    // Acted on at 1.1 s: the loop has not started (position 0), so the end comes at 5.1 s and cuts the
    // loop that started at 4.5 s.
    EXPECT_EQ(Runs(), (Runs_{{0, 0}, {4000, 1}, {36000, 2}, {40800, 4}, {56800, 0}}));
}

TEST_F(SoundtrackTest, ChangeTwiceWhileTheEndPlaysStartsOnlyTheLastOnce) {
    manager->PlayMusic(&a);
    Until(1);
    manager->StopMusic();
    Until(6); // the end part plays from 5.1 s to 7.1 s
    ASSERT_TRUE(end->IsPlaying());
    manager->ChangeMusic(&b);
    manager->ChangeMusic(&c);
    Until(8);
    ASSERT_TRUE(manager->currentMusic);
    EXPECT_EQ(manager->currentMusic->introClip, c.introClip);
    Until(30);
    // c starts on the first frame after the end part (7.1 s), its intro half a second later; b never sounds.
    EXPECT_EQ(Runs(), (Runs_{{0, 0}, {4000, 1}, {36000, 2}, {40800, 4}, {56800, 0}, {60800, 64}, {92800, 128}}));
}

TEST_F(SoundtrackTest, PlayReplacesAPieceAtOnceButWaitsForAnEnd) {
    manager->PlayMusic(&a);
    Until(2);
    manager->PlayMusic(&b); // replaces a now; b's intro half a second later
    Until(8);
    manager->StopMusic(); // acted on at 8.1 s, 1.6 s into b's loop: the end comes at 10.5 s
    Until(9);
    manager->PlayMusic(&c); // the end part is scheduled: c waits for it
    EXPECT_EQ(manager->nextMusic->introClip, c.introClip);
    Until(16);
    EXPECT_EQ(Runs(),
              (Runs_{{0, 0}, {4000, 1}, {16000, 0}, {20000, 8}, {52000, 16}, {84000, 32}, {100000, 0}, {104000, 64}}));
}

TEST_F(SoundtrackTest, TheLastCallWins) {
    manager->PlayMusic(&a);
    Until(1);
    manager->ChangeMusic(&b);
    manager->StopMusic(); // nothing follows the end part, not even the change asked for before
    Until(10);
    EXPECT_FALSE(manager->currentMusic);
    EXPECT_FALSE(manager->nextMusic);
    manager->ChangeMusic(&b); // idle: b would start on the next frame...
    manager->PlayMusic(&c);   // ...but c starts now and stays
    Until(16);
    EXPECT_EQ(manager->currentMusic->introClip, c.introClip);
    EXPECT_EQ(Runs(), (Runs_{{0, 0}, {4000, 1}, {36000, 2}, {40800, 4}, {56800, 0}, {84000, 64}, {116000, 128}}));
}

TEST_F(SoundtrackTest, ChangeWhileIdleStartsOnTheNextFrame) {
    manager->ChangeMusic(&b);
    Frames(1, 0.1);
    ASSERT_TRUE(manager->currentMusic);
    EXPECT_FALSE(manager->finish) << "the new piece must not end at once";
    Until(5);
    EXPECT_EQ(Runs(), (Runs_{{0, 0}, {4800, 8}, {36800, 16}}));
}

TEST_F(SoundtrackTest, RandomPiecesAndEmptyLists) {
    manager->musics = {a, b, c};
    int picked[3] = {};
    for (int i = 0; i < 300; ++i) {
        const SoundtrackMusic* m = manager->GetMusic(SoundtrackManager::MusicType::RaceNormal);
        ASSERT_NE(m, nullptr);
        picked[m - manager->musics.data()]++;
    }
    for (int n : picked) EXPECT_GT(n, 60);

    EXPECT_EQ(manager->GetMusic(SoundtrackManager::MusicType::RaceBoss), nullptr);
    manager->PlayMusic(nullptr, SoundtrackManager::MusicType::RaceNormal);
    EXPECT_TRUE(manager->currentMusic);
    manager->PlayMusic(nullptr, SoundtrackManager::MusicType::RaceBoss);
    EXPECT_FALSE(manager->currentMusic) << "an empty list plays nothing";
    Until(3);
    EXPECT_EQ(Runs(), (Runs_{{0, 0}}));
}

TEST_F(SoundtrackTest, ASecondManagerRemovesItselfAndTheFirstOutlivesTheScene) {
    Frames(1);
    Node& other = world->ActiveScene()->CreateRoot("Other");
    other.Add<SoundtrackManager>();
    Frames(1);
    EXPECT_EQ(SoundtrackManager::soundtrack.Get(), manager);
    EXPECT_EQ(world->ActiveScene()->Find("Other"), nullptr);
    EXPECT_EQ(manager->node().GetScene()->Index(), -1) << "kept across scene loads";
}

/// The shipped race piece, mixed at the game's rate: every part joins the next on the sample.
class SoundtrackShippedTest : public EngineTest {};

TEST_F(SoundtrackShippedTest, RacePieceJoinsOnTheSample) {
    auto& t = *this;
    AudioSystem audio(AudioOutput::Frames);
    t.world->AddSubsystem(audio);
    audio.SetCapture(true);
    SoundtrackMusic race{AudioClips::Find("music/race-intro"), AudioClips::Find("music/race-loop"),
                         AudioClips::Find("music/race-end"), 120};
    const int64_t bar = 4 * 44100;
    ASSERT_EQ(race.introClip.Samples() % bar, 0) << "the intro is whole bars";
    ASSERT_EQ(race.loopClip.Samples() % bar, 0) << "the loop is whole bars";
    ASSERT_GT(race.endClip.Length(), race.BarSeconds()) << "the end part rings out past its bar";

    Node& root = t.OpenScene().CreateRoot("Soundtrack");
    AudioSource* parts[3];
    for (int i = 0; i < 3; ++i) parts[i] = &root.CreateChild("Part").Add<AudioSource>();
    parts[1]->loop = true;
    auto& manager = root.Add<SoundtrackManager>();
    manager.introAudioSource = parts[0];
    manager.loopAudioSource = parts[1];
    manager.endAudioSource = parts[2];
    manager.PlayMusic(&race);
    while (audio.Clock() < 26.0) t.Frames(1, 1.0 / 60);
    manager.StopMusic();
    while (audio.Clock() < 28.5 + race.endClip.Length() + 0.5) t.Frames(1, 1.0 / 60);

    const auto& out = audio.Captured();
    const int64_t introAt = 22050, loopAt = introAt + race.introClip.Samples();
    // The loop wrapped once (16 s) and the stop came 1.5 s into its second pass: the end takes the next bar.
    const int64_t endAt = loopAt + race.loopClip.Samples() + bar;
    auto expect = [&](const AudioClip& clip, int64_t from, int64_t to, int64_t offset, const char* part) {
        const auto& data = *clip.Data();
        for (int64_t n = from; n < to; ++n) {
            int64_t i = (n - offset) % clip.Samples();
            ASSERT_EQ(out[size_t(n * 2)], data.Sample(size_t(i * 2))) << part << " at sample " << n;
            ASSERT_EQ(out[size_t(n * 2 + 1)], data.Sample(size_t(i * 2 + 1))) << part << " at sample " << n;
        }
    };
    expect(race.introClip, introAt, loopAt, introAt, "intro");
    expect(race.loopClip, loopAt, endAt, loopAt, "loop");
    expect(race.endClip, endAt, endAt + race.endClip.Samples(), endAt, "end");
    EXPECT_EQ(out[size_t((introAt - 1) * 2)], 0.0f);
}

TEST_F(SoundtrackShippedTest, EveryRaceAndBossPieceIsWholeBarsAtTheBpmItIsListedWith) {
    // A bpm that disagrees with its score ends the piece off the beat.
    Content::Get().Open(gf::test::SourceDir() / "content");
    Node& player = Content::Get().Instantiate("session/soundtrack", OpenScene().CreateRoot("Music"));
    auto* manager = player.GetInChildren<SoundtrackManager>();
    ASSERT_TRUE(manager);
    EXPECT_GE(manager->musics.size(), 3u);
    EXPECT_GE(manager->bossMusics.size(), 1u);
    for (auto* list : {&manager->musics, &manager->bossMusics})
        for (const SoundtrackMusic& piece : *list) {
            const std::string& name = piece.loopClip.Name();
            ASSERT_TRUE(piece.introClip && piece.loopClip && piece.endClip) << name;
            const double bar = piece.BarSeconds() * piece.loopClip.Frequency();
            ASSERT_EQ(bar, std::round(bar)) << name << ": a bar is no whole number of samples";
            EXPECT_EQ(piece.introClip.Samples() % int64_t(bar), 0) << name << ": the intro is not whole bars";
            EXPECT_EQ(piece.loopClip.Samples() % int64_t(bar), 0) << name << ": the loop is not whole bars";
            EXPECT_GT(piece.endClip.Length(), piece.BarSeconds()) << name << ": the end rings out past its bar";
        }
}

} // namespace
} // namespace gf::test
