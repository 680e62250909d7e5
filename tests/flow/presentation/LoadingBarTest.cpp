/*
 * Drives the shipped loading bar, splash and panels on the virtual clock and checks what they
 * show. Each test starts a task on the overlay or the scene loader, lets frames pass with Run or
 * Until, then reads fill, alpha and flags from the live nodes. The canvas is already up when a
 * test begins, so a test that needs it to appear has to hide it first. Progress is checked both as
 * the bar's own number and as the drawn fill, because the two differ: 0.6 is drawn as 0.5.
 */
#include "flow/presentation/OverlayFixture.h"
#include "flow/presentation/PrivacyTerms.h"

#include <set>
#include <vector>

namespace gf {
namespace {

using LoadingBar = test::OverlayFixture;

TEST_F(LoadingBar, TheDataCreepStopsHalfwayAndASceneLoadTakesItOnToFull) {
    overlay().StartTask(overlay().ActiveLoading("data"));
    ASSERT_TRUE(Until([&] { return bar().loading; }));
    Image& fill = *bar().progressFill;
    // The creep shows nothing for its first tenth of progress.
    Run(0.2);
    EXPECT_EQ(fill.fillAmount, 0);
    EXPECT_GT(bar().loadingProgress, 0.05f);
    // Three more seconds are enough for the creep to reach its stop, where it stays until
    // something else moves the bar.
    Run(3);
    EXPECT_FLOAT_EQ(fill.fillAmount, 0.5f);
    EXPECT_FLOAT_EQ(bar().loadingProgress, 0.6f);

    // A second show keeps progress and mode.
    overlay().StartTask(overlay().ActiveLoading(""));
    EXPECT_EQ(bar().type, "data");
    EXPECT_FLOAT_EQ(bar().loadingProgress, 0.6f);

    loader().StartTask(loader().LoadScene("EndStatsPreview", "STORY"));
    EXPECT_EQ(loader().lastSceneMessage, "STORY") << "set before the overlay is asked for";
    std::vector<float> seen;
    // Until tests its condition before the first frame, so the first sample is the progress just
    // after the load was started. The last one is from the frame in which the canvas went off.
    ASSERT_TRUE(Until([&] {
        seen.push_back(bar().loadingProgress);
        return !canvas().ActiveSelf();
    }));
    EXPECT_EQ(game.app->GetWorld().ActiveScene()->Name(), "EndStatsPreview");
    ASSERT_FALSE(seen.empty());
    EXPECT_GE(seen.front(), 0.6f);
    // Equal neighbours are fine, as the bar may rest, but a step back is not.
    for (size_t i = 1; i < seen.size(); ++i) ASSERT_GE(seen[i], seen[i - 1]) << "frame " << i;
    EXPECT_FLOAT_EQ(bar().loadingProgress, 1);
    EXPECT_FLOAT_EQ(fill.fillAmount, 1);
    EXPECT_FALSE(bar().loading);
    EXPECT_FALSE(overlay().currentStatus);
}

TEST_F(LoadingBar, ALowerProgressChangesNothingButEndsTheCreep) {
    overlay().StartTask(overlay().ActiveLoading("data"));
    ASSERT_TRUE(Until([&] { return bar().loadingProgress >= 0.3f; }));
    float reached = bar().loadingProgress;
    float filled = bar().progressFill->fillAmount;
    overlay().SetLoadingProgress(0.1f);
    EXPECT_EQ(bar().type, "");
    // This second is what shows that the creep has ended: still running, it would have gone on
    // from about 0.3 towards 0.6.
    Run(1);
    EXPECT_FLOAT_EQ(bar().loadingProgress, reached);
    EXPECT_FLOAT_EQ(bar().progressFill->fillAmount, filled);
    // Forced, it goes back.
    bar().SetProgress(0, true);
    EXPECT_EQ(bar().progressFill->fillAmount, 0);
}

TEST_F(LoadingBar, HidingTwiceOrShowingTheOverlayTwiceDoesNothing) {
    // The game starts with the overlay up: asking again plays no tween and ends at once.
    auto shown = overlay().StartTask(overlay().SetPresentation(true));
    EXPECT_FALSE(shown.Running());
    auto hidden = overlay().StartTask(overlay().DisableLoading());
    // No frame runs between StartTask and this check, so the task must have finished without
    // waiting for anything.
    EXPECT_FALSE(hidden.Running());
    EXPECT_FLOAT_EQ(Alpha(canvas()), 1);
}

TEST_F(LoadingBar, TheSplashShowsOnePictureAtATimeAndPicksAgainEachTimeItComesBack) {
    Node& pictures = *canvas().Find("Splash/Backgrounds");
    ASSERT_GE(pictures.Children().size(), 2u);
    // Gives the index of the one active picture, or -1 for none or several: with pictures 0 and 2
    // on, shown is 2 and the result is -1.
    auto shownOne = [&] {
        int shown = 0, which = -1;
        for (size_t i = 0; i < pictures.Children().size(); ++i)
            if (pictures.Children()[i]->ActiveSelf()) ++shown, which = int(i);
        return shown == 1 ? which : -1;
    };
    std::set<int> picked{shownOne()};
    EXPECT_NE(*picked.begin(), -1);
    // Each cycle waits until the canvas is really off before showing it again, so every showing is
    // a full return and not a hide cut short.
    for (int i = 0; i < 12; ++i) {
        overlay().StartTask(overlay().SetPresentation(false));
        ASSERT_TRUE(Until([&] { return !canvas().ActiveSelf(); }));
        overlay().StartTask(overlay().SetPresentation(true));
        ASSERT_TRUE(Until([&] { return Alpha(canvas()) >= 1; }));
        int now = shownOne();
        ASSERT_NE(now, -1) << "cycle " << i;
        picked.insert(now);
    }
    EXPECT_EQ(picked.size(), pictures.Children().size()) << "every picture comes up in 12 showings";
}

// The splash's cars stand where the terms and the forms come up: they step away with the logo and come back
// with it, whichever picture is showing.
TEST_F(LoadingBar, TheLogoAndTheSplashCarsStepAwayWhileAPanelIsUpAndComeBackTogether) {
    Node& logo = *canvas().Find("Logo");
    std::vector<Node*> cars;
    for (auto& picture : canvas().Find("Splash/Backgrounds")->Children())
        if (Node* car = picture->Find("Car")) cars.push_back(car);
    // A picture without a car was skipped above, so the counts would differ here.
    ASSERT_EQ(cars.size(), canvas().Find("Splash/Backgrounds")->Children().size()) << "every picture has its car";
    // Alpha reads the CanvasGroup without a null check, so this has to come before the first
    // expectAll.
    for (Node* car : cars) ASSERT_TRUE(car->Get<CanvasGroup>()) << car->DebugPath();
    auto expectAll = [&](float alpha, const char* when) {
        EXPECT_FLOAT_EQ(Alpha(logo), alpha) << when;
        for (Node* car : cars) EXPECT_FLOAT_EQ(Alpha(*car), alpha) << car->DebugPath() << " " << when;
    };
    Run(0.5);
    expectAll(1, "before the terms");
    auto& terms = *PrivacyTerms::Instance;
    terms.ShowTerms();
    Run(1);
    expectAll(0, "under the terms");
    terms.ClickAgree();
    // Halfway back, the cars keep pace with the logo.
    ASSERT_TRUE(Until([&] { return Alpha(logo) > 0.3f; }));
    // Makes sure the sample lies within the fade. At 1 the comparison below would hold even for
    // cars that had jumped straight back.
    EXPECT_LT(Alpha(logo), 1);
    for (Node* car : cars) EXPECT_FLOAT_EQ(Alpha(*car), Alpha(logo)) << car->DebugPath();
    Run(1);
    expectAll(1, "after the terms");
}

} // namespace
} // namespace gf
