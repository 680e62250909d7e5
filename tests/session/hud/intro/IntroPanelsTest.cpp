/*
 * Plays the countdown, title card and waiting panels through the calls a race makes on them, and
 * checks when each one shows and when it destroys itself. A test instantiates a panel, runs a
 * frame, and then reaches its component through that class's static data pointer. Longer steps are
 * tasks started on the race director, so they advance only while frames run. Lifetimes are
 * followed through a Ref to the panel's node, which turns false once the node is destroyed.
 */
#include "session/flow/RaceGame.h"
#include "session/hud/intro/GameInterfaceMapPresentation.h"
#include "session/hud/intro/GameInterfaceStartRace.h"
#include "session/hud/intro/GameInterfaceWaiting.h"
#include "support/SourceDir.h"

#include "engine/anim/TweenSystem.h"
#include "engine/content/Content.h"
#include "engine/render/Sprite.h"
#include "engine/text/TextSystem.h"
#include "engine/time/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiFixture.h"

#include <filesystem>

namespace gf {
namespace {

const std::filesystem::path shipped = gf::test::SourceDir() / "content";

// The shipped intro panels, each on a canvas of its own beside a race director with an empty grid.
struct IntroPanels : test::UiTest {
    // Text, tweens, sprites and content are all set up before the director and the canvas, so a
    // panel finds them in place when a test instantiates it.
    IntroPanels() {
        world->AddSubsystem(text);
        world->AddSubsystem(tweens);
        EXPECT_TRUE(SpriteAtlas::Load(SpriteAtlas::DefaultFolder()));
        Content::Get().Open(shipped);
        race = &world->ActiveScene()->CreateRoot("Race").Add<RaceGame>();
        canvas = &MakeCanvas("Intro").node();
    }
    // The text and tween systems are members, destroyed before the base class is. They must leave
    // the world here, or it would still hold them after they are gone. The atlas is cleared last,
    // once the world that used its sprites is closed.
    ~IntroPanels() override {
        world->RemoveSubsystem(tweens);
        world->RemoveSubsystem(text);
        CloseWorld();
        SpriteAtlas::Clear();
    }
    Node& Panel(const std::string& name) { return Content::Get().Instantiate("hud/intro/" + name, *canvas); }
    /// Runs 60 Hz frames until the condition holds; the seconds it took, or -1 past the limit.
    double Until(const std::function<bool()>& condition, double limit = 10) {
        // The condition is tested before any frame runs, so one that already holds gives 0, and
        // one that comes true in the next frame gives 1/60.
        double from = Time::TimeSinceStart();
        while (!condition()) {
            if (Time::TimeSinceStart() - from > limit) return -1;
            Frames(1);
        }
        return Time::TimeSinceStart() - from;
    }

    TextSystem text{shipped.string()};
    TweenSystem tweens;
    RaceGame* race = nullptr;
    Node* canvas = nullptr;
};

// True once the animator's first layer has entered the counter state, the sign that the countdown
// is really playing.
bool Counting(GameInterfaceStartRace& c) {
    return c.animator->GetCurrentState(0).name == GameInterfaceStartRace::ANIMATION_COUNTER;
}

TEST_F(IntroPanels, TheCountdownWaitsForBothPermissionsInEitherOrder) {
    for (bool raceFirst : {true, false}) {
        Node& node = Panel("countdown");
        Frames(1);
        auto& countdown = *GameInterfaceStartRace::data;
        // Makes sure the static pointer belongs to this round's panel and not to the one destroyed
        // in the round before.
        ASSERT_EQ(&countdown.node(), &node);
        if (raceFirst) countdown.StartCounter();
        race->StartTask(countdown.StartRace());
        if (raceFirst) {
            // The race's permission came first: the countdown plays as the interface's delay ends.
            double t = Until([&] { return Counting(countdown); });
            // The allowance is two frames, for starting the task and for the animator to change
            // state.
            EXPECT_NEAR(t, countdown.delayCounter, 2.0 / 60) << "race first";
        } else {
            // This flag is set when the interface's own delay is over. The 30 extra frames then
            // show that the countdown does not start on that alone.
            Until([&] { return countdown.canStartCounterDelay; });
            Frames(30);
            EXPECT_FALSE(Counting(countdown)) << "the race's permission is still missing";
            countdown.StartCounter();
            // With the delay already over, the race's permission must take effect in the very next
            // frame.
            EXPECT_NEAR(Until([&] { return Counting(countdown); }), 1.0 / 60, 1e-6) << "interface first";
        }
        // It plays its whole animation and then destroys itself.
        Ref<Node> gone = &node;
        double end = Until([&] { return !gone; });
        // Timed from the moment the counter state was seen. A timeout returns -1 and fails here
        // too.
        EXPECT_GT(end, 3.9) << (raceFirst ? "race first" : "interface first");
        EXPECT_FALSE(GameInterfaceStartRace::data);
    }
}

TEST_F(IntroPanels, AStartedRaceRemovesOnlyACountdownThatIsNotFarAlong) {
    for (float at : {0.5f, 0.62f}) {
        Node& node = Panel("countdown");
        Frames(1);
        auto& countdown = *GameInterfaceStartRace::data;
        countdown.StartCounter();
        race->StartTask(countdown.StartRace());
        // Waits until the animation has reached the wanted fraction of its length; it may be past
        // it by up to one frame's step.
        Until([&] { return Counting(countdown) && countdown.animator->GetCurrentState(0).normalizedTime >= at; });
        Ref<Node> panel = &node;
        countdown.RemoveCounter();
        Frames(1);
        // The expected outcome is picked with the panel's own constant, so the branch follows if
        // that constant is changed.
        if (at < GameInterfaceStartRace::REMOVE_BEFORE) {
            EXPECT_FALSE(panel) << "gone at once at " << at;
        } else {
            EXPECT_TRUE(panel) << "finishes on its own at " << at;
            // Greater than 0 rules out both a timeout, which is -1, and a panel that was already
            // gone.
            EXPECT_GT(Until([&] { return !panel; }), 0) << at;
        }
    }
}

TEST_F(IntroPanels, TheTitleCardNamesTheTrackOrTheBossAndLeavesWhenTold) {
    for (bool boss : {false, true}) {
        // The names are set on the director before the panel exists, so the card can read them
        // whenever it starts. The track's key is expected in lower case although the name has
        // capitals.
        race->trackName = "track-DesertTown_Highway9";
        race->bossCar = boss ? "Rattler" : "";
        Node& node = Panel("title-card");
        Frames(1);
        auto& card = *GameInterfaceMapPresentation::data;
        card.StartMapPresentation(std::nullopt);
        Frames(60);
        EXPECT_EQ(card.messageLocalizeStringEvent->Entry().key,
                  boss ? "challenger-detail" : "track-deserttown_highway9");
        EXPECT_EQ(card.welcomeLocalizeStringEvent->Entry().key, boss ? "challenger" : "welcome");
        EXPECT_EQ(card.flare->ActiveSelf(), boss);
        EXPECT_EQ(card.animator->GetCurrentState(0).name, "Welcome");
        Ref<Node> panel = &node;
        race->StartTask(card.RemoveMapPresentation());
        // The lower bound shows that the exit animation was played and also catches a timeout; the
        // upper one shows that the card does not linger.
        double t = Until([&] { return !panel; });
        EXPECT_GT(t, 0.39) << "after its exit animation";
        EXPECT_LT(t, 0.5);
    }
}

TEST_F(IntroPanels, AWaitingPanelThatWasNeverShownGoesAtOnce) {
    Node& node = Panel("waiting");
    Frames(1);
    auto& waiting = *GameInterfaceWaiting::data;
    // The director has no race data here, so this task leaves the panel hidden.
    race->StartTask(waiting.StartWaiting());
    EXPECT_FALSE(waiting.showWaitingForPlayers) << "no race data asks for it";
    Ref<Node> panel = &node;
    race->StartTask(waiting.AllPlayersReady());
    // One frame is all it gets: a hidden panel has no exit to play, so any delay before it is
    // destroyed fails the test.
    Frames(1);
    EXPECT_FALSE(panel);
}

} // namespace
} // namespace gf
