// The announcer in the shipped Desert Town: the player's own fights pick their lines, a line that does not
// outrank the one on screen is dropped, and a name stays with the line that speaks it.
#include "core/audio/AudioUtilities.h"
#include "engine/time/Time.h"
#include "race/car/RaceCar.h"
#include "session/flow/RaceGame.h"
#include "session/hud/announcer/GameInterfaceActionText.h"
#include "support/StandaloneScene.h"

#include <gtest/gtest.h>

namespace gf {
namespace {

bool Starts(const ActionTextLine& line, const std::string& prefix) {
    return line && line->text.rfind(prefix, 0) == 0;
}

class Announcer : public ::testing::Test {
protected:
    void SetUp() override {
        auto* test = ::testing::UnitTest::GetInstance();
        scene.Open(5, "announcer-" + std::to_string(test->random_seed()));
    }
    void TearDown() override { scene.Close(); }
    void For(double seconds) {
        double end = Time::TimeSinceStart() + seconds;
        while (Time::TimeSinceStart() < end) scene.Frame();
    }
    /// Runs the intro and `seconds` of racing; the player's car and one opponent.
    void Race(double seconds) {
        scene.Frame();
        double limit = Time::TimeSinceStart() + 60;
        while (!(RaceGame::race && RaceGame::race->raceStarted) && Time::TimeSinceStart() < limit) scene.Frame();
        ASSERT_TRUE(RaceGame::race && RaceGame::race->raceStarted);
        For(seconds);
        for (auto& n : RaceGame::race->GetCars())
            if (n) cars.push_back(n->Get<RaceCar>());
        ASSERT_EQ(cars.size(), 6u);
        ASSERT_TRUE(cars[0]->IsMain());
        ASSERT_TRUE(GameInterfaceActionText::data);
        announcer = GameInterfaceActionText::data.Get();
        announcer->ResetCurrentAction();
    }
    std::string Opponent() const {
        auto& vars = announcer->textLocalizeStringEvent->Variables();
        auto it = vars.find(GameInterfaceActionText::OPPONENT);
        return it == vars.end() ? "" : std::get<std::string>(it->second);
    }
    /// Lets the line on screen run out.
    void Quiet() {
        double limit = Time::TimeSinceStart() + 10;
        while ((announcer->current || announcer->next) && Time::TimeSinceStart() < limit) scene.Frame();
        ASSERT_FALSE(announcer->current);
    }

    test::StandaloneScene scene;
    std::vector<RaceCar*> cars;
    GameInterfaceActionText* announcer = nullptr;
};

TEST_F(Announcer, TheRollCallAndTheCountAreSpokenBeforeTheStart) {
    scene.Frame();
    bool presented = false, counted = false;
    double limit = Time::TimeSinceStart() + 60;
    while (!(RaceGame::race && RaceGame::race->raceStarted) && Time::TimeSinceStart() < limit) {
        scene.Frame();
        auto* a = GameInterfaceActionText::data.Get();
        ASSERT_TRUE(a);
        if (a->current && a->current->text.empty() && a->current->priority == 1 &&
            a->current->clip.Name().rfind("voice/announcer-presentation-", 0) == 0)
            presented = true;
        if (a->current && a->current->text.empty() && a->current->priority == 5 && a->current->clip) counted = true;
    }
    EXPECT_TRUE(presented) << "the roll-call's voice";
    EXPECT_TRUE(counted) << "the counter's voice";
}

TEST_F(Announcer, ThePlayersFightsPickTheirLinesAndNameTheOtherCar) {
    Race(6);
    RaceCar& player = *cars[0];
    RaceCar& bot = *cars[2];
    const std::string botName = bot.Player()->user->username;

    // A hit the player survives.
    player.DamageHitCar(&bot, 1);
    EXPECT_TRUE(Starts(announcer->next, "announcer-damage-"));
    scene.Frame();
    EXPECT_TRUE(Starts(announcer->current, "announcer-damage-")) << "shown on the next frame";
    EXPECT_EQ(announcer->textLocalizeStringEvent->Entry().key, announcer->current->text);
    Quiet();

    // The player wrecks a bot: the kill line names it.
    bot.DamageHitCar(&player, 100000);
    ASSERT_TRUE(Starts(announcer->next, "announcer-kill-"));
    scene.Frame();
    EXPECT_EQ(Opponent(), botName);
    Quiet();

    // A bot wrecks the player: the death line names the shooter.
    player.DamageHitCar(&bot, 100000);
    ASSERT_TRUE(Starts(announcer->next, "announcer-death-"));
    scene.Frame();
    EXPECT_EQ(Opponent(), botName);
    Quiet();

    // Bots fighting each other are not the player's business.
    cars[3]->DamageHitCar(cars[4], 100000);
    EXPECT_FALSE(announcer->next);
    For(3.5);
    Quiet();

    player.DestroySuicide();
    EXPECT_TRUE(Starts(announcer->next, "announcer-suicide-"));
}

TEST_F(Announcer, ALineNotAboveTheOneShownIsDroppedAndTakesNoNameWithIt) {
    Race(6);
    RaceCar& player = *cars[0];
    RaceCar& first = *cars[1];
    RaceCar& second = *cars[2];
    ASSERT_NE(first.Player()->user->username, second.Player()->user->username);

    // Two kills in one step: the second line has the same priority and is dropped.
    first.DamageHitCar(&player, 100000);
    second.DamageHitCar(&player, 100000);
    ASSERT_TRUE(Starts(announcer->next, "announcer-kill-"));
    EXPECT_EQ(announcer->next->opponent, first.Player()->user->username);
    scene.Frame();
    EXPECT_EQ(Opponent(), first.Player()->user->username) << "the dropped line renamed the one shown";

    // While it shows, a hit (priority 1) is dropped rather than waiting behind it.
    player.DamageHitCar(&first, 1);
    EXPECT_FALSE(announcer->next);
    Quiet();
    EXPECT_FALSE(announcer->next) << "nothing was queued behind";
    EXPECT_EQ(announcer->statistics.kills.size(), 2u) << "a dropped line still counts for the streaks";
}

TEST_F(Announcer, TheFinalPlaceShowsAtOnceAndAVoiceOfAClearedLineIsNotPlayed) {
    Race(4);
    RaceCar& player = *cars[0];
    RaceCar& bot = *cars[1];
    bot.DamageHitCar(&player, 100000);
    scene.Frame();
    ASSERT_TRUE(Starts(announcer->current, "announcer-kill-"));
    Ref<Node> voice = announcer->voiceOverSounds;

    announcer->EndGamePosition(2);
    EXPECT_EQ(announcer->current->text, "announcer-position-2") << "at once, in place of the kill";
    EXPECT_FALSE(announcer->next);
    EXPECT_FALSE(announcer->current->flare);
    announcer->EndGamePosition(7);
    EXPECT_EQ(announcer->current->text, "announcer-position-2") << "no line for a seventh place";

    // The counter takes over the shown line; the cleared line's voice is never spoken.
    AudioUtilities::StopAudio(voice.Get());
    auto line = std::make_shared<GameInterfaceActionTextData>();
    line->priority = 1;
    line->text = "announcer-damage-1";
    line->clip = announcer->takeDamage.data.front().clips.front();
    line->audioDelay = 0.5f;
    announcer->ResetCurrentAction();
    announcer->AddAction(line);
    scene.Frame();
    ASSERT_EQ(announcer->current, line);
    announcer->Counter({});
    EXPECT_FALSE(announcer->current);
    For(0.7);
    EXPECT_FALSE(AudioUtilities::IsPlaying(voice.Get()) && voice->Get<AudioSource>()->clip == line->clip)
        << "the cleared line spoke";
}

// Streaks over wall-clock seconds, with the shipped defaults (spree every 3, scolding every 4th suicide).
TEST(AnnouncerStreaks, KillsSuicidesAndPlacesEarnTheirSpecialLines) {
    using K = GameInterfaceActionTextStatistics::KillLine;
    struct Case {
        std::vector<double> kills;
        K third;
    };
    // Three quick kills make a triple, not a spree; spread out, the third is a spree; the fourth, more than
    // 5 s after the second, is a plain kill.
    for (auto [times, expected] : std::vector<Case>{{{0, 2, 4}, K::TripleKill}, {{0, 3, 6}, K::KillingSpree}}) {
        GameInterfaceActionTextStatistics s;
        K line = K::Kill;
        for (double t : times) line = s.Kill(t);
        EXPECT_EQ(line, expected) << times[2];
    }
    GameInterfaceActionTextStatistics spread;
    for (double t : {0.0, 3.0, 6.0}) spread.Kill(t);
    EXPECT_EQ(spread.Kill(9), K::Kill);
    spread.Death();
    EXPECT_EQ(spread.killsInRow, 0);

    GameInterfaceActionTextStatistics suicides;
    using S = GameInterfaceActionTextStatistics::SuicideLine;
    std::vector<S> lines;
    for (int i = 0; i < 8; ++i) lines.push_back(suicides.Suicide());
    EXPECT_EQ(lines, (std::vector<S>{S::Suicide, S::Suicide, S::Suicide, S::SuicideTooMuch, S::Suicide, S::Suicide,
                                     S::Suicide, S::SuicideTooMuch}));
    GameInterfaceActionTextStatistics never({3, 0, 5, 10});
    for (int i = 0; i < 8; ++i) EXPECT_EQ(never.Suicide(), S::Suicide);

    GameInterfaceActionTextStatistics places;
    EXPECT_FALSE(places.Overtaking(0));
    EXPECT_FALSE(places.Overtaking(1));
    EXPECT_FALSE(places.LostPosition(2)) << "a lost place in between restarts the count";
    EXPECT_FALSE(places.Overtaking(3));
    EXPECT_FALSE(places.Overtaking(4));
    EXPECT_TRUE(places.Overtaking(5));
    EXPECT_FALSE(places.Overtaking(16)) << "the third-last is more than 10 s old";
}

AudioClip Clip(const std::string& name, int samples) {
    return AudioClip::FromSamples(name, 100, 1, std::vector<float>(std::size_t(samples), 0.f));
}

TEST(AnnouncerLines, FlipsSetsAndVoicesAreChosenByTheirRules) {
    auto flips = [](std::vector<int> totals) {
        std::vector<GameInterfaceActionTextFlipsData> table;
        for (int t : totals) table.push_back({false, t, t, "flip-" + std::to_string(t), {}});
        return table;
    };
    struct Case {
        std::vector<int> table;
        int total;
        std::string key;
    };
    for (const auto& c : std::vector<Case>{
             {{1, 2, 3}, 2, "flip-2"}, {{1, 2, 3}, 7, "flip-3"}, {{1, 2, 10}, 7, ""}, {{}, 1, ""}, {{2, 3}, 1, ""}}) {
        auto line = GameInterfaceActionTextCreate::GetFlipsData(flips(c.table), c.total, 0);
        EXPECT_EQ(line ? line->text : "", c.key) << c.total;
    }

    // Names are cut to fit the shout, by characters, never inside one.
    EXPECT_EQ(GameInterfaceActionText::ShortName("Gravel Queen"), "Gravel Queen");
    EXPECT_EQ(GameInterfaceActionText::ShortName("Señora Ñandú de la Montaña"), "Señora Ñandú de\u2026");
    EXPECT_EQ(GameInterfaceActionText::ShortName("<size=300>{opponent}"), "<size=300>{oppo\u2026");

    // A set that opens at race second 20 stays silent before it; an empty set never speaks.
    GameInterfaceActionTextMultipleData late{true, 3, 0.25f, 20, {{"late", {}}}};
    EXPECT_FALSE(GameInterfaceActionTextCreate::GetMultipleData(late, 0, 19.9f));
    auto line = GameInterfaceActionTextCreate::GetMultipleData(late, 0, 20);
    ASSERT_TRUE(line);
    EXPECT_EQ(line->text, "late");
    EXPECT_TRUE(line->flare);
    EXPECT_EQ(line->priority, 3);
    EXPECT_FALSE(line->clip) << "a line without voices is silent";
    EXPECT_FALSE(GameInterfaceActionTextCreate::GetMultipleData({}, 0, 100));

    // One voice repeats; two alternate, never the same twice in a row.
    AudioClip a = Clip("a", 300), b = Clip("b", 200);
    int last = 0;
    for (int i = 0; i < 4; ++i) {
        AudioClip only = GameInterfaceActionTextCreate::GetClip({a}, last);
        EXPECT_EQ(only, a);
        last = GameInterfaceActionTextCreate::ClipId(only);
    }
    AudioClip previous;
    for (int i = 0; i < 8; ++i) {
        AudioClip next =
            GameInterfaceActionTextCreate::GetClip({a, b}, GameInterfaceActionTextCreate::ClipId(previous));
        if (previous) EXPECT_FALSE(next == previous) << i;
        previous = next;
    }
    EXPECT_FALSE(GameInterfaceActionTextCreate::GetClip({}, 0));

    // The roll-call's voice ends with the roll-call: its delay is what the clip leaves of the time.
    GameInterfaceActionTextMultipleData roll{false, 1, 0, 0, {{"roll", {a}}}};
    auto presentation = GameInterfaceActionTextCreate::GetPresentationData(roll, 0, 5);
    ASSERT_TRUE(presentation);
    EXPECT_FLOAT_EQ(presentation->audioDelay, 2);
    roll.startTime = 1;
    EXPECT_FALSE(GameInterfaceActionTextCreate::GetPresentationData(roll, 0, 5)) << "asked at clock 0";
}

} // namespace
} // namespace gf
