#include "../car/CarFixture.h"
#include "engine/audio/AudioClip.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Sprite.h"
#include "race/elements/RaceElementGate.h"
#include "race/track/RaceTrackBuilder.h"
#include "race/track/ScrollUV_River.h"
#include "race/track/TerrainTrigger.h"
#include "race/track/TerrainTriggerAction.h"
#include "race/track/TrackFile.h"

#include <algorithm>

namespace gf::test {
namespace {

/// The shipped Highway 9 under real cars.
struct OnHighway9 : CarTest {
    OnHighway9() {
        EXPECT_TRUE(SpriteAtlas::Load(SpriteAtlas::DefaultFolder()));
        AudioClips::SetFolder((std::filesystem::path(SpriteAtlas::DefaultFolder()).parent_path() / "audio").string());
        TrackFiles::Reset();
        track = &Content::Get().Instantiate("track/DesertTown_Highway9", stage->CreateRoot("Tracks"));
        file = track->Get<RaceTrackBuilder>()->Built();
    }
    ~OnHighway9() override { SpriteAtlas::Clear(); }

    float Below(RaceCar& car) {
        Vec3 p = Body(car).node().Position();
        return p.y - file->SurfaceY(0, p.x).value_or(-1000);
    }

    Node* track = nullptr;
    const TrackFile* file = nullptr;
};

TEST_F(OnHighway9, EleanorDrivesFromTheGridToTheFinishWithoutStallingOrFallingThrough) {
    // A lone car that cannot shoot its switch would be wrecked at the blast gate: it is open, as racers'
    // shots open it.
    for (auto* gate : track->GetAllInChildren<RaceElementGate>()) gate->OpenGate();
    auto& car = Car(RaceCar::Types::Main, 0);
    float finish = track->Find("SpotEnd")->Position().x;
    float stalled = 0, lowest = 1000, seconds = 0;
    while (Body(car).Position().x < finish && seconds < 150) {
        Steps(1);
        seconds += 0.02f;
        stalled = std::abs(Body(car).Velocity().x) < 1 ? stalled + 0.02f : 0;
        ASSERT_LT(stalled, 5) << "stuck at x " << Body(car).Position().x;
        lowest = std::min(lowest, Below(car));
    }
    EXPECT_GE(Body(car).Position().x, finish) << "after " << seconds << " s";
    EXPECT_GT(lowest, -3) << "under the road";
    // Without a flip or a pad, slower than any racer; still inside a race's length.
    EXPECT_LT(seconds, 90);
}

TEST_F(OnHighway9, EveryBigLaunchGivesAirForADoubleFlip) {
    for (auto& ramp : track->Find("Pieces")->Children()) {
        if (ramp->templateName != "track/desert/ramp-big") continue;
        float toe = ramp->Position().x;
        SCOPED_TRACE(toe);
        auto& car = Car(RaceCar::Types::Main, toe - 80);
        Steps(1); // the car keeps its respawn point once it has started
        // Set on the road there (the grid's height is not everywhere's), then it drives off by itself.
        Node& start = stage->CreateRoot("Start");
        start.localPosition = {toe - 80, *file->SurfaceY(0, toe - 80) + 1.8f, 0};
        car.RespawSavePosition(start, {true, false}, false);
        car.PositionTeleportCar();
        float air = 0, longest = 0, highest = 0;
        for (int i = 0; i < 600; ++i) {
            Steps(1);
            air = car.TerrainIsInGround() ? 0 : air + 0.02f;
            longest = std::max(longest, air);
            if (air > 0) highest = std::max(highest, Below(car));
        }
        EXPECT_GT(longest, 2.2f) << "seconds in the air";
        EXPECT_GT(highest, 8) << "units over the road";
        Behaviour::Destroy(car.node());
        Steps(1);
    }
}

// A wrecked car comes back at the point it passed last, also when it passed it in the air: off the big launches
// a car flies 25 to 75 units over the road, and one wrecked after the canyon jump went back before the launch.
TEST_F(OnHighway9, ACarFlyingHighOverARespawnPointTakesIt) {
    auto& car = Car(RaceCar::Types::Main, 0);
    Steps(1);
    std::vector<float> points;
    for (auto* point : track->GetAllInChildren<TerrainTriggerRespaw>()) points.push_back(point->node().Position().x);
    std::sort(points.begin(), points.end());
    ASSERT_GE(points.size(), 10u);
    Node& from = stage->CreateRoot("From");
    for (float height : {30.0f, 75.0f}) {
        for (float x : points) {
            if (x < 100) continue;
            SCOPED_TRACE(testing::Message() << "point at x " << x << ", " << height << " over the road");
            from.localPosition = {x - 12, *file->SurfaceY(0, x - 12) + height, 0};
            car.RespawSavePosition(from, {true, false}, false);
            car.PositionTeleportCar();
            for (auto* part : car.node().GetAllInChildren<Rigidbody>()) part->SetVelocity({60, 0});
            for (int i = 0; i < 50 && Body(car).Position().x < x + 4; ++i) Steps(1);
            ASSERT_GE(Body(car).Position().x, x + 4);
            EXPECT_NEAR(car.ProgressRespaw().position.x, x, 1e-3);
        }
    }
}

TEST_F(OnHighway9, ADelayedTeleportMovesTheCarThatEnteredNotTheLastOne) {
    auto& first = Car(RaceCar::Types::Main, 0, true, 0);
    auto& second = Car(RaceCar::Types::LocalBot, -20, true, 1);
    Seconds(1);
    Node& portalExit = stage->CreateRoot("Exit");
    portalExit.localPosition = {430, 2, 0};
    first.RespawSavePosition(portalExit, {true, false}, false);
    Node& portal = stage->CreateRoot("Portal");
    portal.SetActive(false);
    auto& teleport = portal.Add<TerrainTriggerActionTeleportIn>();
    teleport.waitToTeleport = 0.5f;
    portal.SetActive(true);
    float secondX = Body(second).Position().x;
    teleport.Active(first);
    Seconds(0.2f);
    teleport.Active(second);
    EXPECT_EQ(teleport.raceCarScript.Get(), &second);
    Seconds(0.4f);
    EXPECT_NEAR(Body(first).Position().x, 430, 3);
    float driven = Body(second).Position().x;
    EXPECT_LT(driven - secondX, 40) << "the second car was not moved";
    // Its own wait runs out later and moves it to its own respawn point: where it started.
    Seconds(0.3f);
    EXPECT_LT(Body(second).Position().x, driven);
    EXPECT_NEAR(Body(first).Position().x, 440, 8) << "and the first car drives on from the exit";
}

TEST_F(OnHighway9, ADashPadForThePlayerAloneIgnoresBots) {
    auto& bot = Car(RaceCar::Types::LocalBot, 0, true, 1);
    auto& main = Car(RaceCar::Types::Main, -30, true, 0);
    Seconds(1);
    Node& pad = stage->CreateRoot("Pad");
    pad.SetActive(false);
    auto& dash = pad.Add<TerrainTriggerActionDash>();
    dash.onlyMainCar = true;
    dash.maxSpeed = 420;
    dash.duration = 1.2f;
    pad.SetActive(true);
    EXPECT_EQ(dash.Type(), RaceTriggers::Action);
    dash.Active(bot);
    EXPECT_FALSE(bot.MotorIsTurbo());
    EXPECT_EQ(dash.raceCarScript.Get(), &bot) << "it still remembers who entered";
    dash.Active(main);
    EXPECT_TRUE(main.MotorIsTurbo());
}

TEST_F(OnHighway9, ARiverTriggerSetsTheFlowAndTheWaterWrapsEveryTile) {
    auto& bot = Car(RaceCar::Types::LocalBot, 0, true, 1);
    Node& water = stage->CreateRoot("River");
    auto& river = water.Add<ScrollUV_River>();
    river.tileSize = {8, 2};
    for (int i = 0; i < 3; ++i) water.CreateChild("Tile").localPosition = {8.0f * float(i), 0, 0};
    Frames(1);
    EXPECT_FLOAT_EQ(river.Offset().x, 0.25f * 8 / 60) << "it runs at its authored speed from the start";

    auto& rapids = stage->CreateRoot("Rapids").Add<TerrainTriggerActionScrollUV>();
    rapids.scrollSpeed = {-1, 0.5f};
    rapids.scroll = &river;
    rapids.Active(bot);
    EXPECT_FLOAT_EQ(river.horizontalScrollSpeed, -1);
    EXPECT_FLOAT_EQ(river.verticalScrollSpeed, 0.5f);

    // Running backwards at a tile a second, the strip stays within one tile of where it was laid.
    Frames(75);
    Vec2 offset = river.Offset();
    EXPECT_GE(offset.x, 0);
    EXPECT_LT(offset.x, 8);
    EXPECT_GE(offset.y, 0);
    EXPECT_LT(offset.y, 2);
    EXPECT_NEAR(offset.x, std::fmod(0.25f * 8 / 60 - 8.0f * 75 / 60 + 16, 8.0f), 1e-3f);
    auto& tiles = water.Children();
    EXPECT_FLOAT_EQ(tiles[2]->localPosition.x, 16 + offset.x);
    EXPECT_FLOAT_EQ(tiles[0]->localPosition.y, offset.y);
}

// A crate beside a drum is there to be shot from afar, bursting the drum before a car reaches it. Where flights
// come down, a car lands on the pair with no time to shoot: in the dip past the last big launch, cars taking it
// at 60 to 64 units a second did, and so did cars taking the big launch before it at 98 to 100.
TEST_F(OnHighway9, NoLaunchAtAnyRacingSpeedBringsACarDownOnACrateAndItsDrum) {
    std::vector<float> crates, drums, launches;
    for (auto& piece : track->Find("Pieces")->Children()) {
        const std::string& kind = piece->templateName;
        float x = piece->Position().x;
        if (kind == "track/desert/crate") crates.push_back(x);
        if (kind == "track/desert/fuel-drum") drums.push_back(x);
        if (kind == "track/desert/ramp-big" || kind == "track/desert/ramp-small") launches.push_back(x);
    }
    // From a crate to the drum beside it, and the stretch before it where a car touching down has under a
    // quarter of a second to shoot.
    std::vector<std::pair<float, float>> pairs;
    for (float crate : crates)
        for (float drum : drums)
            if (drum > crate && drum - crate < 5) pairs.emplace_back(crate - 15, drum + 2);
    ASSERT_FALSE(pairs.empty());
    for (float toe : launches) {
        if (std::none_of(pairs.begin(), pairs.end(), [&](auto& p) { return p.first > toe && p.first < toe + 600; }))
            continue;
        for (float speed = 40; speed <= 110; speed += 2) {
            SCOPED_TRACE(testing::Message() << "off the launch at " << toe << " at " << speed << " units a second");
            auto& car = Car(RaceCar::Types::Main, toe - 10);
            Steps(1);
            Node& start = stage->CreateRoot("Start");
            start.localPosition = {toe - 10, *file->SurfaceY(0, toe - 10) + 1.2f, 0};
            car.RespawSavePosition(start, {true, false}, false);
            car.PositionTeleportCar();
            for (auto* part : car.node().GetAllInChildren<Rigidbody>()) part->SetVelocity({speed, 0});
            // Down once the body is back near the road after a flight.
            float air = 0, down = 0;
            for (int i = 0; i < 500 && down == 0; ++i) {
                Steps(1);
                if (Below(car) > 3)
                    air += 0.02f;
                else if (air > 0.3f)
                    down = Body(car).Position().x;
                else
                    air = 0;
            }
            ASSERT_GT(down, toe);
            for (auto& [from, to] : pairs) EXPECT_FALSE(down >= from && down <= to) << "down at x " << down;
            Behaviour::Destroy(car.node());
            Behaviour::Destroy(start);
            Steps(1);
        }
    }
}

} // namespace
} // namespace gf::test
