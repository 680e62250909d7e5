// The car overlays and the mini-map in the shipped Desert Town: plates, arrows and markers as the race
// drives them, and the rules they place and label by.
#include "core/data/records/PlayerData.h"
#include "engine/anim/Animator.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/text/Localization.h"
#include "engine/text/LocalizedLabel.h"
#include "engine/time/Time.h"
#include "race/car/RaceCar.h"
#include "race/car/RaceCarStatistics.h"
#include "session/flow/RaceGame.h"
#include "session/hud/overlays/GameInterfaceCarInfoManager.h"
#include "session/hud/overlays/GameInterfaceCarInformation.h"
#include "session/hud/overlays/GameInterfaceFollow.h"
#include "session/hud/overlays/GameInterfaceMiniMap.h"
#include "session/hud/pause/RaceGamePause.h"
#include "support/StandaloneScene.h"

#include <algorithm>
#include <functional>
#include <gtest/gtest.h>

namespace gf {
namespace {

// Checks the car overlays and the mini-map in two ways: the fixture's tests run a real race and
// read the overlays the manager holds, while the OverlayRules tests call the static placing and
// naming functions with tables of numbers. In the race, overlays are looked up by the car body
// they belong to, and waiting means running frames until a condition or a time is reached. To put
// a car at a chosen spot on screen, a test moves the car's overlay anchor and not the car. The
// overlays follow on later frames, so each move is followed by a frame before anything is
// measured.
class Overlays : public ::testing::Test {
protected:
    void SetUp() override {
        auto* test = ::testing::UnitTest::GetInstance();
        scene.Open(7, "hud-overlays-" + std::to_string(test->random_seed()) + "-" + test->current_test_info()->name());
        scene.Frame();
        ASSERT_TRUE(GameInterfaceCarInfoManager::data);
    }
    void TearDown() override { scene.Close(); }
    bool Until(const std::function<bool()>& condition, double seconds = 60) {
        double limit = Time::TimeSinceStart() + seconds;
        while (!condition() && Time::TimeSinceStart() < limit) scene.Frame();
        // The condition is asked once more after the loop, so one that comes true on the very last
        // frame still counts. It therefore runs at least twice and should change nothing.
        return condition();
    }
    void For(double seconds) {
        double end = Time::TimeSinceStart() + seconds;
        while (Time::TimeSinceStart() < end) scene.Frame();
    }
    bool StartRace() {
        return Until([] { return RaceGame::race && RaceGame::race->raceStarted; });
    }
    RaceCar* Car(int slot) { return RaceGame::race->raceCars[std::size_t(slot)]->Get<RaceCar>(); }
    // Returns the first plate in the list for that body, or null. A second plate added for the
    // same car is not found this way.
    GameInterfaceNameShield* PlateOf(Node* body) {
        for (auto& plate : GameInterfaceCarInfoManager::data->interfaceNameShields)
            if (plate && plate->GetCar() == body) return plate.Get();
        return nullptr;
    }
    GameInterfaceIndicator* ArrowOf(Node* body) {
        for (auto& arrow : GameInterfaceCarInfoManager::data->interfaceIndicators)
            if (arrow && arrow->GetCar() == body) return arrow.Get();
        return nullptr;
    }
    // Reads the state the animator was told to take, not how far the animation has got. An overlay
    // without an animator counts as off.
    static bool On(GameInterfaceCarInformation* info) {
        auto* a = info->node().Get<Animator>();
        return a && a->GetBool("On");
    }
    // Moves a car's overlay anchor so that its point lands on a pixel of the screen.
    static void Aim(RaceCar& car, Node& anchor, Vec2 pixel) {
        Vec2 screen = RenderSystem::Current()->DrawableSize();
        Vec3 body = car.Car()->Position();
        // The pixel is projected at the anchor's own depth, the body's z plus the anchor's local
        // z. The offset is then world minus body: a body at x 50 and a wanted x of 47 give -3. It
        // is right for this moment only, since the car drives on.
        Vec3 world = Camera::Main()->ScreenToWorld(pixel, screen, body.z + anchor.localPosition.z);
        anchor.localPosition.x = world.x - body.x;
        anchor.localPosition.y = world.y - body.y;
    }
    test::StandaloneScene scene;
};

TEST_F(Overlays, EveryOpponentGetsAPlateAndAnArrowThatTheIntroBringsInTurnByTurn) {
    auto& manager = *GameInterfaceCarInfoManager::data;
    ASSERT_TRUE(Until([] { return RaceGame::race && RaceGame::mainRaceCar; }));
    // Six cars are on the grid, and the player has a marker in a list of its own, which leaves
    // five plates and five arrows.
    ASSERT_TRUE(Until([&] { return manager.interfaceNameShields.size() == 5; }));
    ASSERT_EQ(manager.interfaceIndicators.size(), 5u);
    ASSERT_EQ(manager.interfaceMainIndicators.size(), 1u);
    auto* marker = manager.interfaceMainIndicators[0].Get();
    EXPECT_EQ(marker->GetCar(), RaceGame::mainRaceCar->Get<RaceCar>()->Car());

    // Each plate carries its pilot's name as typed, and none shows before the roll-call reaches it.
    for (int slot = 1; slot < 6; ++slot) {
        RaceCar* car = Car(slot);
        auto* plate = PlateOf(car->Car());
        ASSERT_TRUE(plate) << slot;
        EXPECT_EQ(plate->nameText->Text(), car->Player()->user->username);
        EXPECT_TRUE(plate->nameText->literal);
        EXPECT_EQ(plate->levelText->Text(), std::to_string(car->LabelLevel()));
        EXPECT_FALSE(ArrowOf(car->Car())->node().ActiveSelf()) << "arrows wait for the countdown";
    }
    // Each wait ends on the first frame its overlay is on, so the check right after it can still
    // catch the next one off. Waiting longer here would let the roll-call run on and hide a wrong
    // order.
    ASSERT_TRUE(Until([&] { return On(marker); }));
    EXPECT_FALSE(On(PlateOf(Car(1)->Car()))) << "the grid is called from the front, the player first";
    ASSERT_TRUE(Until([&] { return On(PlateOf(Car(1)->Car())); }));
    EXPECT_FALSE(On(PlateOf(Car(5)->Car()))) << "the last car is called last";
    ASSERT_TRUE(Until([&] { return On(PlateOf(Car(5)->Car())); }));

    // The marker goes with the countdown; the arrows come on as it ends.
    ASSERT_TRUE(Until([&] { return !On(marker); }));
    EXPECT_FALSE(ArrowOf(Car(1)->Car())->node().ActiveSelf());
    ASSERT_TRUE(StartRace());
    // The arrows need not appear on the very frame the race starts; they get up to three seconds.
    ASSERT_TRUE(Until([&] { return ArrowOf(Car(1)->Car())->node().ActiveSelf(); }, 3));
    for (int slot = 1; slot < 6; ++slot) EXPECT_TRUE(ArrowOf(Car(slot)->Car())->node().ActiveSelf()) << slot;

    // Pause hides the whole layer; back, every plate and arrow is up again.
    auto* pause = RaceGame::race->node().GetScene()->Find("HUD/Pause")->Get<RaceGamePause>();
    ASSERT_TRUE(pause);
    pause->ShowPause();
    scene.Frame();
    // Asked through the hierarchy, so it also holds if a parent of the manager is what gets
    // switched off.
    EXPECT_FALSE(manager.node().ActiveInHierarchy());
    pause->HidePause();
    scene.Frame();
    EXPECT_TRUE(manager.node().ActiveInHierarchy());
    // Being hidden and shown again must not cost a plate its On state.
    for (auto& plate : manager.interfaceNameShields) EXPECT_TRUE(On(plate.Get()));

    // A player who leaves takes his overlays with him; the finish removes the rest but the player's marker.
    RaceGame::race->RemoveCar(3);
    scene.Frame();
    EXPECT_EQ(manager.interfaceNameShields.size(), 4u);
    EXPECT_EQ(manager.interfaceIndicators.size(), 4u);
    // Slot 3 still holds its car after RemoveCar, which is why the body can be looked up here.
    // Only its overlays are gone.
    EXPECT_FALSE(PlateOf(Car(3)->Car()));
    manager.RemoveCars();
    scene.Frame();
    EXPECT_TRUE(manager.interfaceNameShields.empty());
    EXPECT_TRUE(manager.interfaceIndicators.empty());
    // Empty lists alone would not show that the nodes went too, so the manager's children are
    // counted after a frame.
    EXPECT_EQ(manager.node().Children().size(), 1u) << "only the player's marker is left";
    manager.ShowCarInfo(Car(2)->Car(), true); // no overlay: nothing happens
}

TEST_F(Overlays, APlateFollowsItsCarAndShowsTheShieldBarForAWhileAfterEachDrop) {
    ASSERT_TRUE(StartRace());
    For(0.5);
    RaceCar* rival = Car(2);
    auto* plate = PlateOf(rival->Car());
    ASSERT_TRUE(plate && On(plate));
    auto* animator = plate->node().Get<Animator>();

    // Over the car: at the height of the anchor's point on screen, and across as near it as the screen's
    // edges let the plate come (the next test holds it there).
    Node* anchor = rival->configurations.interfacePosition.informationShield.Get();
    Vec2 p, screen;
    ASSERT_TRUE(OverlayScreenPoint(*rival->Car(), *anchor, p, screen));
    EXPECT_NEAR(plate->node().Position().y, p.y, 0.5f);
    Rect held = plate->node().Get<RectTransform>()->ScreenRect();
    // The clamp leaves out the margin a plate keeps from the screen's edge, and the tolerance
    // makes up for it: a plate 160 wide is allowed 20 pixels.
    EXPECT_NEAR(plate->node().Position().x, std::clamp(p.x, held.width / 2, screen.x - held.width / 2), held.width / 8);

    EXPECT_FALSE(animator->GetBool("HP"));
    // The shield is a fraction of 1, and the bar's fill takes the same number.
    rival->ShieldSetCurrentShield(0.8f);
    scene.Frame();
    EXPECT_TRUE(animator->GetBool("HP"));
    EXPECT_FLOAT_EQ(plate->pogressFill->fillAmount, 0.8f);
    For(2);
    rival->ShieldSetCurrentShield(0.5f);
    scene.Frame();
    EXPECT_FLOAT_EQ(plate->pogressFill->fillAmount, 0.5f);
    // This is 4.3 s after the first drop but 2.3 s after the second, so the bar is still up only
    // if the second drop restarted its 2.5 s. The next 0.4 s brings it to 2.7 and the bar goes.
    For(2.3);
    EXPECT_TRUE(animator->GetBool("HP")) << "2.5 s from the second drop, not the first";
    For(0.4);
    EXPECT_FALSE(animator->GetBool("HP"));

    // A refill to full says nothing.
    rival->ShieldResetCurrent();
    scene.Frame();
    EXPECT_FALSE(animator->GetBool("HP"));
    // The plate still takes in the new value; it just doesn't bring up the bar for it.
    EXPECT_FLOAT_EQ(plate->shieldCurrent, 1);

    // A wreck takes its plate down until it is back on the road.
    rival->DestroySuicide();
    scene.Frame();
    EXPECT_FALSE(On(plate));
    ASSERT_TRUE(Until([&] { return !rival->DestroyIsDestroyed(); }, 10));
    EXPECT_TRUE(On(plate));
    // One more frame gives the plate the chance to notice the refilled shield, so a bar wrongly
    // raised by it would show here.
    scene.Frame();
    EXPECT_FALSE(animator->GetBool("HP")) << "the respawn refill is silent";
}

TEST_F(Overlays, AnArrowSitsOnTheEdgeNearestItsCarWhileTheCarIsOutOfView) {
    ASSERT_TRUE(StartRace());
    For(0.5);
    RaceCar* rival = Car(4);
    auto* arrow = ArrowOf(rival->Car());
    ASSERT_TRUE(arrow);
    ASSERT_TRUE(Until([&] { return arrow->node().ActiveSelf(); }, 3));
    Node* anchor = rival->configurations.interfacePosition.indicator.Get();
    Vec2 screen = RenderSystem::Current()->DrawableSize();
    // Moves the anchor so that the car's arrow point lands on a given pixel.
    auto aimAt = [&](Vec2 pixel) {
        Aim(*rival, *anchor, pixel);
        scene.Frame();
        scene.Frame();
    };
    aimAt({-40, screen.y / 2});
    // The local size times the node's scale gives the arrow's size in screen pixels, the unit the
    // positions below are compared in.
    Vec2 size = arrow->node().Get<RectTransform>()->LocalRect().Size() * Vec2(arrow->node().LossyScale());
    ASSERT_GT(size.x, 0);
    EXPECT_TRUE(arrow->arrow->ActiveSelf());
    // The arrow's centre stops half its width in from the edge, so the whole picture is on screen.
    EXPECT_NEAR(arrow->node().Position().x, size.x / 2, 1);
    EXPECT_NEAR(arrow->node().Position().y, screen.y / 2, 1);
    EXPECT_NEAR(arrow->node().Rotation(), 270, 1);

    // Out past two edges at once, the arrow is held in on both axes and ends in the bottom right
    // corner. Screen y grows upwards, so -200 is below the screen.
    aimAt({screen.x + 300, -200});
    EXPECT_TRUE(arrow->arrow->ActiveSelf());
    EXPECT_NEAR(arrow->node().Position().x, screen.x - size.x / 2, 1);
    EXPECT_NEAR(arrow->node().Position().y, size.y / 2, 1);
    EXPECT_NEAR(arrow->node().Rotation(), 45, 1);

    aimAt({screen.x / 2, screen.y / 2});
    EXPECT_FALSE(arrow->arrow->ActiveSelf()) << "a car in view needs no arrow";

    // Two screen widths out is beyond the arrow's reach. In the placement table below, -1300 on a
    // screen 1280 wide is already too far.
    aimAt({-screen.x * 2, screen.y / 2});
    EXPECT_FALSE(arrow->arrow->ActiveSelf()) << "too far away to point at";
}

TEST_F(Overlays, ArrowsOfCarsBehindAtOneHeightShowApartBetweenTheGaugesAndTheControls) {
    ASSERT_TRUE(StartRace());
    For(0.5);
    Vec2 screen = RenderSystem::Current()->DrawableSize();
    std::vector<GameInterfaceIndicator*> arrows;
    // Four rivals just off the left edge at one height, and one off its top-left corner.
    for (int slot = 1; slot <= 5; ++slot) {
        RaceCar* rival = Car(slot);
        auto* arrow = ArrowOf(rival->Car());
        ASSERT_TRUE(arrow);
        ASSERT_TRUE(Until([&] { return arrow->node().ActiveSelf(); }, 3));
        arrows.push_back(arrow);
    }
    auto aimAll = [&] {
        for (int slot = 1; slot <= 5; ++slot) {
            RaceCar* rival = Car(slot);
            Node* anchor = rival->configurations.interfacePosition.indicator.Get();
            Aim(*rival, *anchor, slot == 5 ? Vec2(-30, screen.y + 30) : Vec2(-40, screen.y / 2));
        }
    };
    // The cars drive on between frames, so the anchors are aimed again before each one; otherwise
    // the points would drift off their pixels.
    for (int i = 0; i < 3; ++i) {
        aimAll();
        scene.Frame();
    }
    Vec2 size = arrows[0]->node().Get<RectTransform>()->LocalRect().Size() * Vec2(arrows[0]->node().LossyScale());
    float scale = arrows[0]->node().LossyScale().x;
    std::vector<Vec2> centres;
    for (auto* arrow : arrows) {
        ASSERT_TRUE(arrow->arrow->ActiveSelf());
        // The overlay node and the picture inside it are measured separately: spreading moves only
        // the picture along the edge, while the node stays where placement put it.
        EXPECT_NEAR(arrow->node().Position().x, size.x / 2, 1) << "the overlay keeps its place on the edge";
        Vec2 centre = arrow->arrow->Get<RectTransform>()->ScreenRect().Center();
        EXPECT_NEAR(centre.x, size.x / 2, 1) << "the picture stays on the edge";
        // The two keep-out heights are in unscaled units, so they are multiplied by the node's
        // scale before half an arrow is added. One pixel is allowed for rounding.
        EXPECT_GE(centre.y, GameInterfaceCarInfoManager::SIDE_KEEP_BELOW * scale + size.y / 2 - 1);
        EXPECT_LE(centre.y, screen.y - GameInterfaceCarInfoManager::SIDE_KEEP_ABOVE * scale - size.y / 2 + 1);
        // Comparing with the centres already stored tests each pair once. The gap may fall short
        // of a full arrow height by a tenth and a pixel.
        for (Vec2 other : centres)
            EXPECT_GE(std::fabs(centre.y - other.y), size.y * 0.9f - 1) << "two arrows' pictures overlap";
        centres.push_back(centre);
    }
    // The corner arrow turns as its corner says; the four at one height keep centred on it.
    EXPECT_NEAR(arrows[4]->node().Rotation(), 225, 1);
    float mean = 0;
    // Only the four aimed at one height are averaged; index 4 is the corner arrow. An even spread
    // keeps the mean in place: 270, 330, 390 and 450 still average 360.
    for (int i = 0; i < 4; ++i) mean += centres[std::size_t(i)].y / 4;
    EXPECT_LT(std::fabs(mean - screen.y / 2), size.y) << "the pile spreads about where it was";
}

TEST_F(Overlays, APlateStaysWholeOnTheScreenAndFadesOnceItsCarHasLeftIt) {
    ASSERT_TRUE(StartRace());
    For(0.5);
    RaceCar* rival = Car(3);
    auto* plate = PlateOf(rival->Car());
    ASSERT_TRUE(plate && On(plate));
    ASSERT_TRUE(plate->edgeFade && plate->pointer);
    Node* anchor = rival->configurations.interfacePosition.informationShield.Get();
    Vec2 screen = RenderSystem::Current()->DrawableSize();
    // Moves the anchor so that the plate's point lands near a pixel; returns where it is once drawn, the
    // rival having driven on a little against the camera meanwhile.
    auto aimAt = [&](Vec2 pixel) {
        Aim(*rival, *anchor, pixel);
        scene.Frame();
        scene.Frame();
        // Measured again after the frames, because comparing with the pixel aimed at would count
        // the car's own movement as an error of the plate.
        Vec2 p, size;
        EXPECT_TRUE(OverlayScreenPoint(*rival->Car(), *anchor, p, size));
        return p;
    };
    // Checks the plate's whole rectangle, not just its pivot, against all four edges.
    auto inside = [&](const char* where) {
        Rect r = plate->node().Get<RectTransform>()->ScreenRect();
        EXPECT_GE(r.x, 0) << where;
        EXPECT_GE(r.y, 0) << where;
        EXPECT_LE(r.x + r.width, screen.x) << where;
        EXPECT_LE(r.y + r.height, screen.y) << where;
    };

    Vec2 p = aimAt({screen.x / 2, screen.y / 2});
    EXPECT_NEAR(plate->node().Position().x, p.x, 0.5f) << "in open view it sits right over its car";
    EXPECT_NEAR(plate->node().Position().y, p.y, 0.5f);
    EXPECT_FLOAT_EQ(plate->edgeFade->alpha, 1);
    // Zero is the pointer's middle position, for a plate that hasn't been pushed aside.
    EXPECT_FLOAT_EQ(plate->pointer->at.x, 0);

    // A car at the left edge: the plate slides in whole and its pointer still leans to the car.
    p = aimAt({24, screen.y / 2});
    // The fade depends on the car's point having left the screen, so the drift since aiming must
    // not have carried it past the edge, or the full alpha expected below would be wrong.
    ASSERT_GT(p.x, 0);
    inside("at the left edge");
    EXPECT_FLOAT_EQ(plate->edgeFade->alpha, 1);
    EXPECT_LT(plate->pointer->at.x, -20);
    // Past the top right corner, by more than half a plate: held in, and gone.
    aimAt({screen.x + 300, screen.y + 200});
    inside("past the top right");
    EXPECT_FLOAT_EQ(plate->edgeFade->alpha, 0);
    // Coming back, it shows again.
    p = aimAt({screen.x - 300, screen.y / 3});
    EXPECT_FLOAT_EQ(plate->edgeFade->alpha, 1);
    EXPECT_NEAR(plate->node().Position().x, p.x, 0.5f);
}

TEST_F(Overlays, ThePlayersMarkerGoesWithItsCarRightToAndPastTheScreensEdge) {
    ASSERT_TRUE(StartRace());
    auto& manager = *GameInterfaceCarInfoManager::data;
    ASSERT_EQ(manager.interfaceMainIndicators.size(), 1u);
    Node& marker = manager.interfaceMainIndicators[0]->node();
    RaceCar* player = RaceGame::mainRaceCar->Get<RaceCar>();
    Node* anchor = player->configurations.interfacePosition.informationShield.Get();
    Vec2 screen = RenderSystem::Current()->DrawableSize();
    // The marker has no face to fade, so it is never held on the screen without its car.
    for (Vec2 pixel : {Vec2{screen.x / 2, screen.y / 2}, Vec2{6, screen.y / 2}, Vec2{-200, screen.y / 2},
                       Vec2{screen.x / 2, screen.y + 150}}) {
        // The last two pixels lie off the left and the top. A marker held in like a plate would
        // stop at the edge there and miss the anchor's point.
        Aim(*player, *anchor, pixel);
        scene.Frame();
        Vec2 p, size;
        ASSERT_TRUE(OverlayScreenPoint(*player->Car(), *anchor, p, size));
        EXPECT_NEAR(marker.Position().x, p.x, 0.5f) << pixel.x << " " << pixel.y;
        EXPECT_NEAR(marker.Position().y, p.y, 0.5f) << pixel.x << " " << pixel.y;
    }
}

TEST(OverlayRules, APlateIsHeldInsideTheScreenAndFadesPastItsEdge) {
    const Vec2 screen{1280, 720};
    // Half the width plus the margin keeps x between 80 + 8 = 88 and 1280 - 88 = 1192. As the
    // pivot is at the foot, y runs from 8 to 720 - 60 - 8 = 652.
    const Rect plate{-80, 0, 160, 60}; // pivot at the middle of its foot
    // Alpha falls in a straight line over the fade distance once the point is off the screen: 40
    // past gives 1 - 40/80 = 0.5, and 20 past gives 0.75. Past a corner the larger overshoot
    // decides, so 10 to the left and 40 above also gives 0.5. A point still on screen keeps alpha
    // 1 however far its plate is moved.
    const float margin = 8, fade = 80;
    struct Case {
        const char* where;
        Vec2 p;
        Vec2 at;
        float alpha;
    } cases[] = {
        {"in open view", {640, 360}, {640, 360}, 1},         {"near the left edge", {30, 300}, {88, 300}, 1},
        {"on the left edge", {0, 300}, {88, 300}, 1},        {"half a fade past the left", {-40, 300}, {88, 300}, 0.5f},
        {"far past the right", {2000, 300}, {1192, 300}, 0}, {"under the top", {640, 700}, {640, 652}, 1},
        {"below the bottom", {640, -20}, {640, 8}, 0.75f},   {"past a corner", {-10, 760}, {88, 652}, 0.5f},
    };
    for (const auto& c : cases) {
        OverlayOnScreen place = GameInterfaceFollow::KeepOnScreen(c.p, screen, plate, margin, fade);
        EXPECT_FLOAT_EQ(place.at.x, c.at.x) << c.where;
        EXPECT_FLOAT_EQ(place.at.y, c.at.y) << c.where;
        EXPECT_FLOAT_EQ(place.alpha, c.alpha) << c.where;
    }
    // A plate wider than the screen is centred rather than thrown off one side.
    OverlayOnScreen wide = GameInterfaceFollow::KeepOnScreen({100, 300}, {120, 720}, plate, margin, fade);
    // On a screen 120 wide the limits cross, the lower at 88 and the upper at 32, so neither can
    // be kept and the middle, 60, is used.
    EXPECT_FLOAT_EQ(wide.at.x, 60);
}

TEST(OverlayRules, ArrowPlacementOnEveryEdgeAndCorner) {
    // A 60 by 60 arrow keeps its centre 30 from each edge, hence 30 and 1250 across, 30 and 690
    // up.
    const Vec2 screen{1280, 720}, arrow{60, 60};
    // With 1 the reach past an edge matches one screen size: -500 is within it on a width of 1280
    // and -1300 is not, and 800 above a height of 720 is too far.
    const float m = 1;
    // The angle turns by 90 degrees along each edge, from corner to corner. Up the left edge it
    // goes from 315 to 225, so a quarter of the way is 315 - 22.5 = 292.5. Along the bottom it is
    // 90 * x / width - 45, which gives 0 in the middle.
    struct Case {
        const char* where;
        Vec2 p;
        bool visible;
        Vec2 at;
        float angle;
    } cases[] = {
        {"left, mid height", {-10, 360}, true, {30, 360}, 270},
        {"left, a quarter up", {-500, 180}, true, {30, 180}, 292.5f},
        {"right, mid height", {1300, 360}, true, {1250, 360}, 90},
        {"below, mid width", {640, -50}, true, {640, 30}, 0},
        {"above, mid width", {640, 800}, true, {640, 690}, 180},
        {"above, a quarter across", {320, 800}, true, {320, 690}, 202.5f},
        {"below left", {-20, -20}, true, {30, 30}, 315},
        {"below right", {1400, -20}, true, {1250, 30}, 45},
        {"above left", {-20, 760}, true, {30, 690}, 225},
        {"above right", {1400, 760}, true, {1250, 690}, 135},
        {"on screen", {640, 360}, false, {}, 0},
        {"too far left", {-1300, 360}, false, {}, 0},
        {"too far above", {640, 720 + 800}, false, {}, 0},
        // Far beyond one edge but within reach of the other: only the near band counts.
        {"far left but just below", {-2000, -10}, true, {-2000, 30}, 90 * -2000.0f / 1280 - 45},
    };
    for (const auto& c : cases) {
        IndicatorPlacement place = GameInterfaceFollowIndicator::Place(c.p, screen, arrow, m);
        EXPECT_EQ(place.visible, c.visible) << c.where;
        // Without an arrow to show, the position and angle mean nothing and are not compared.
        if (!c.visible) continue;
        EXPECT_FLOAT_EQ(place.at.x, c.at.x) << c.where;
        EXPECT_FLOAT_EQ(place.at.y, c.at.y) << c.where;
        EXPECT_FLOAT_EQ(place.angle, c.angle) << c.where;
    }
}

TEST(OverlayRules, ArrowsOnOneEdgeSpreadApartAroundWhereTheyPiled) {
    // Values closer than the spacing of 60 form a pile spread evenly about their mean: 350 and 370
    // become 330 and 390. A pile that then reaches a neighbour takes it in: three at 300 spread to
    // 240, 300 and 360, too near 400, so all four are set about their mean of 325, from 235 to
    // 415. Results stay in the order of the input, sorted or not.
    struct Case {
        const char* what;
        std::vector<float> at, spread;
        // The upper limit for a centre; the lower one is 30 throughout. Two at 700 would spread to
        // 670 and 730, so both move down by 40. With the limit at 180 four arrows can't keep 60
        // apart and share the room in steps of (180 - 30) / 3 = 50.
        float hi = 690;
    } cases[] = {
        {"apart already", {100, 300, 200}, {100, 300, 200}},
        {"one alone", {360}, {360}},
        {"five at one height", {360, 360, 360, 360, 360}, {240, 300, 360, 420, 480}},
        {"two touching, a third clear", {350, 370, 600}, {330, 390, 600}},
        {"a pile that pushes into the next", {300, 300, 300, 400}, {235, 295, 355, 415}},
        {"held off the low end", {40, 40, 40}, {30, 90, 150}},
        {"alone, held off the high end", {710}, {690}},
        {"held off the high end", {700, 700}, {630, 690}},
        {"no room: the edge shared", {360, 360, 360, 360}, {30, 80, 130, 180}, 180},
    };
    for (auto& c : cases) {
        // Spreading works in place, so it gets a copy and the table keeps its input.
        std::vector<float> at = c.at;
        GameInterfaceFollowIndicator::SpreadAlongEdge(at, 60, 30, c.hi);
        ASSERT_EQ(at.size(), c.spread.size()) << c.what;
        for (std::size_t i = 0; i < at.size(); ++i) EXPECT_NEAR(at[i], c.spread[i], 1e-3) << c.what << " #" << i;
    }
}

TEST(OverlayRules, OrdinalKeys) {
    // The last digit picks the ending, except when the last two are 11, 12 or 13: 21 takes "st"
    // but 111 takes "th". Zero falls to the others.
    struct Case {
        int pos;
        const char* key;
        const char* en;
    } cases[] = {{1, "position-1", "st"},       {2, "position-2", "nd"},        {3, "position-3", "rd"},
                 {4, "position-others", "th"},  {11, "position-others", "th"},  {12, "position-others", "th"},
                 {13, "position-others", "th"}, {21, "position-1", "st"},       {22, "position-2", "nd"},
                 {101, "position-1", "st"},     {111, "position-others", "th"}, {113, "position-others", "th"},
                 {10, "position-others", "th"}, {0, "position-others", "th"}};
    for (auto [pos, key, en] : cases) {
        EXPECT_EQ(GameInterfaceMiniMapPosition::GetPositionAbbr(pos, 1), key) << pos;
        // Variants 0 and 1 both give the bare key; from 2 on the number is added at the end.
        EXPECT_EQ(GameInterfaceMiniMapPosition::GetPositionAbbr(pos, 0), key) << pos;
        EXPECT_EQ(GameInterfaceMiniMapPosition::GetPositionAbbr(pos, 2), std::string(key) + "-2") << pos;
        EXPECT_EQ(GameInterfaceMiniMapPosition::GetPositionAbbrEn(pos), en) << pos;
    }
    EXPECT_EQ(GameInterfaceMiniMapPosition::GetPositionAbbr(22, 3), "position-2-3");
}

TEST(OverlayRules, PlateNamesAreCleanedAndShortened) {
    // Up to 14 characters pass unchanged. A longer name keeps its first 13 and gets an ellipsis,
    // and a space left at the cut is dropped, as after "Gravel Queen". Letters are counted, not
    // bytes, so accented names are cut at the same length. Control characters such as the tab go,
    // but markup stays as text.
    struct Case {
        const char* name;
        const char* shown;
    } cases[] = {{"Dune Viper", "Dune Viper"},
                 {"<size=300>Big", "<size=300>Big"},
                 {"Fourteen chars", "Fourteen chars"},
                 {"Fifteen letters", "Fifteen lette…"},
                 {"Gravel Queen of Dust", "Gravel Queen…"},
                 {"Ñandú Ñandú Ñandú", "Ñandú Ñandú Ñ…"},
                 {"Tab\there", "Tabhere"}};
    for (auto [name, shown] : cases) EXPECT_EQ(GameInterfaceNameShield::ShortName(name), shown) << name;
}

TEST_F(Overlays, APlateDrawsItsNameAsTypedAndShortensALongOne) {
    ASSERT_TRUE(StartRace());
    auto& manager = *GameInterfaceCarInfoManager::data;
    RaceCar* rival = Car(1);
    PlayerData odd;
    // The name is shaped like a table and entry of the string tables, so a label that looked it up
    // would show something else or hold an entry.
    odd.user->username = "Race/welcome";
    manager.AddNameShield(rival->Car(), odd, rival->configurations.interfacePosition.informationShield,
                          rival->ProgressStatusShield());
    // Taken from the end of the list because the car already has a plate, and PlateOf() would
    // return that one.
    auto* plate = manager.interfaceNameShields.back().Get();
    plate->SetAnimation(true);
    For(0.5);
    EXPECT_EQ(plate->nameText->Text(), "Race/welcome");
    EXPECT_FALSE(plate->nameText->Entry()) << "a name is never looked up as a string key";

    // A boss gets the rust-red plate and the spiked arrow.
    odd.user->username = "<color=#ff0000>Sir Reginald the Unbreakable";
    // The plate learns of the boss from the player's record, while the arrow is told by its last
    // argument. The first plate was made before this line, so it must keep the plain picture.
    odd.car->isBoss = true;
    manager.AddIndicator(rival->Car(), rival->configurations.interfacePosition.indicator, true);
    EXPECT_EQ(manager.interfaceIndicators.back()->arrow->Get<Image>()->sprite.Name(), "hud/overlays/arrow-boss");
    manager.AddNameShield(rival->Car(), odd, rival->configurations.interfacePosition.informationShield,
                          rival->ProgressStatusShield());
    auto* longer = manager.interfaceNameShields.back().Get();
    longer->SetAnimation(true);
    For(0.5);
    // The cut falls inside the tag, after 13 characters, because markup is counted like any other
    // text.
    EXPECT_EQ(longer->nameText->Text(), "<color=#ff000…");
    EXPECT_EQ(longer->node().Find("Face/Plate")->Get<Image>()->sprite.Name(), "hud/overlays/name-plate-boss");
    EXPECT_EQ(plate->node().Find("Face/Plate")->Get<Image>()->sprite.Name(), "hud/overlays/name-plate");
    EXPECT_TRUE(longer->nameText->literal);
}

TEST_F(Overlays, TheMiniMapPlacesEachCarByItsProgressAndCountsThePlayersPlace) {
    ASSERT_TRUE(Until([] { return GameInterfaceMiniMap::data && !GameInterfaceMiniMap::data->positions.empty(); }));
    auto& map = *GameInterfaceMiniMap::data;
    ASSERT_EQ(map.positions.size(), 6u);
    ASSERT_TRUE(map.mainPosition);
    // Later siblings draw on top, and 5 is the last place among six markers.
    EXPECT_EQ(map.mainPosition->node().SiblingIndex(), 5) << "the player's marker draws over the others";
    scene.Frame();

    float start = RaceGame::race->startSpot->Position().x, end = RaceGame::race->endSpot->Position().x;
    float lineWidth = map.mapLine->LocalRect().width;
    auto check = [&] {
        for (auto& marker : map.positions) {
            float x = marker->GetCar()->Position().x;
            // Progress is capped at 1 past the finish but has no floor, so a car behind the start
            // spot has a negative value.
            float expected = std::min((x - start) / (end - start), 1.0f);
            EXPECT_FLOAT_EQ(marker->GetPercetage(), expected);
            // The marker moves along the line less the space kept at both ends. With a line of
            // 400, spaces of 20 and 30 and progress of 0.25, it stands at 20 + 0.25 * 350 = 107.5.
            EXPECT_FLOAT_EQ(marker->node().Get<RectTransform>()->at.x,
                            map.startSpace + expected * (lineWidth - map.endSpace - map.startSpace));
        }
        int ahead = 0;
        // The comparison includes equals, so the player's own marker is counted too. That is what
        // makes the leader 1 and not 0.
        for (auto& marker : map.positions) ahead += marker->GetPercetage() >= map.mainPosition->GetPercetage();
        EXPECT_EQ(map.Position(), map.startPos + ahead);
    };
    // On the grid every car behind the start spot is short of the line: nothing done yet.
    check();
    EXPECT_LE(map.mainPosition->GetPercetage(), 0.001f);
    // The player may still be short of the start spot here, and the text must not show a negative
    // number.
    EXPECT_EQ(map.percentageText->Text(), "0%");
    EXPECT_EQ(map.Position(), 1) << "the player starts at the front of the grid";
    EXPECT_EQ(map.mainPosition->positionLocalizeStringEvent->ShownText(), "1<size=60%>ST");

    ASSERT_TRUE(StartRace());
    For(8);
    check();
    float done = map.mainPosition->GetPercetage();
    EXPECT_GT(done, 0);
    EXPECT_EQ(map.percentageText->Text(), std::to_string(RoundToInt(done * 100)) + "%");
    int place = map.Position();
    // The ending is fetched with variant 2 from the current language's table, so the check holds
    // in whichever language is loaded.
    std::string abbr =
        *Localization::Current()->Find("General", GameInterfaceMiniMapPosition::GetPositionAbbr(place, 2));
    EXPECT_EQ(map.mainPosition->positionLocalizeStringEvent->ShownText(), std::to_string(place) + "<size=60%>" + abbr);

    // A finisher who leaves still counts as ahead of the player.
    map.RemoveCar(Car(1)->Car(), true);
    scene.Frame();
    EXPECT_EQ(map.positions.size(), 5u);
    // Taking the finisher's marker away lowers the count of cars ahead by one, and startPos goes
    // up by one to make up for it, so the player's place doesn't improve.
    EXPECT_EQ(map.startPos, 1);
    check();
}

} // namespace
} // namespace gf
