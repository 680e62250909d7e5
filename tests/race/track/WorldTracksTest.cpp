/*
 * Builds shipped track variants from their content and checks that a race can be run on them from
 * grid to finish. One suite takes the dunes and forest tracks one at a time and looks at the grid,
 * the race points, the road switches and the end walls. A second checks the respawn heights on
 * each listed track, and a third stands the tracks in one stage to compare their boards. The
 * parameterised fixtures build the track in their constructor, while the comparing one leaves that
 * to its test. Road heights come from the builder's track file and are compared with node
 * positions in the stage.
 */
#include "engine/audio/AudioClip.h"
#include "engine/content/Content.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Layers.h"
#include "engine/physics/PhysicsMaterial.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "race/track/RaceGameTrack.h"
#include "race/track/RaceTrackBuilder.h"
#include "race/track/TerrainTrigger.h"
#include "race/track/TerrainTriggerAction.h"
#include "race/track/TrackFile.h"
#include "support/ShippedTrack.h"

#include <cmath>
#include <filesystem>
#include <map>
#include <optional>
#include <set>

namespace gf {
namespace {

/// One shipped track variant of the dunes and the forest, built with real physics.
struct WorldTrack : test::ShippedTrackTest, ::testing::WithParamInterface<const char*> {
    WorldTrack() { BuildTrack(GetParam()); }

    // The crate stands on a car's layer, so it meets the walls and roads that a car in slot 0
    // would meet. The height in `at` is a world height, not a height above the road.
    Rigidbody& Drop(Vec2 at, Vec2 velocity) {
        Node& crate = stage.CreateRoot("Crate");
        crate.layer = Layers::NameToLayer("Car0");
        crate.localPosition = {at.x, at.y, 0};
        auto& body = crate.Add<Rigidbody>();
        crate.Add<BoxCollider>().size = {5, 1.6f};
        body.SetVelocity(velocity);
        return body;
    }

    const TrackFile& File() const { return *track->Get<RaceTrackBuilder>()->Built(); }
};

TEST_P(WorldTrack, TheGridAndTheFinishStandOnTheRoadWithTheRacePointsBetween) {
    auto* variant = track->Get<RaceGameTrack>();
    // The spots are dereferenced from here on, so a missing one has to end the test.
    ASSERT_TRUE(variant->spotStart && variant->spotEnd && variant->waitingStart && variant->waitingEnd);
    Vec3 start = variant->spotStart->Position(), end = variant->spotEnd->Position();
    // Slot 0 rests on its wheels, the line lies on the road: a spot in the air or in the ground strands the race.
    EXPECT_NEAR(start.y - File().SurfaceY(0, start.x).value(), 1.9f, 0.3f);
    EXPECT_NEAR(end.y, File().SurfaceY(0, end.x).value(), 0.3f);
    EXPECT_GT(end.x - start.x, 1500);
    EXPECT_NE(variant->spotEnd->GetInChildren<TerrainTriggerFinished>(), nullptr);

    std::map<RaceTriggers, int> kinds;
    int racePoint = Layers::NameToLayer("RacePoint");
    for (auto* trigger : track->GetAllInChildren<TerrainTrigger>()) {
        // A kind that never occurs reads as 0 from the map below, so its count check fails instead
        // of being skipped.
        ++kinds[trigger->Type()];
        EXPECT_EQ(trigger->node().layer, racePoint) << trigger->node().DebugPath();
        auto* box = trigger->node().Get<Collider>();
        ASSERT_NE(box, nullptr) << trigger->node().DebugPath();
        EXPECT_TRUE(box->isTrigger) << trigger->node().DebugPath();
        float x = trigger->node().Position().x;
        // The finish trigger belongs to the line itself and is exempt; a race point at or past the
        // line would come too late to count.
        if (trigger->Type() != RaceTriggers::Finished) EXPECT_LT(x, end.x) << trigger->node().DebugPath();
        EXPECT_GT(x, start.x - 1) << trigger->node().DebugPath();
    }
    EXPECT_EQ(kinds[RaceTriggers::Finished], 1);
    EXPECT_EQ(kinds[RaceTriggers::Weapon], 1);
    EXPECT_EQ(kinds[RaceTriggers::AlmostThere], 1);
    EXPECT_GE(kinds[RaceTriggers::Respaw], 8);
    EXPECT_GE(kinds[RaceTriggers::Action], 1);
}

TEST_P(WorldTrack, AHighRoadIsOpenedBeforeItAndClosedAfterIt) {
    bool high = false;
    for (auto& road : File().roads) high = high || road.terrain == 1;
    std::vector<std::vector<bool>> switches;
    // The order of this list is the order of the nodes under the track, and the checks below take
    // the opening switch to come first.
    for (auto* t : track->GetAllInChildren<TerrainTriggerTerrain>()) switches.push_back(t->GetValues());
    if (!high) {
        EXPECT_TRUE(switches.empty());
        return;
    }
    ASSERT_EQ(switches.size(), 2u);
    // The values are indexed by terrain: the first switch leaves both roads on, the second leaves
    // road 0 on and turns road 1 off.
    EXPECT_EQ(switches[0], (std::vector<bool>{true, true}));
    EXPECT_EQ(switches[1], (std::vector<bool>{true, false}));
}

TEST_P(WorldTrack, AtBothEndsAWallHoldsEvenACarFlyingHigh) {
    auto* variant = track->Get<RaceGameTrack>();
    float start = variant->spotStart->Position().x, end = variant->spotEnd->Position().x;
    // At a steady 60 units a second the crate would cover 240 in the four seconds; the wall must
    // stop it within 22, between start - 110 and start - 132.
    auto& back = Drop({start - 110, 80}, {-60, 10});
    // Unhindered, this one would end near end + 390, well beyond the limit of end + 300.
    auto& front = Drop({end + 150, 80}, {60, 10});
    RunFor(4);
    EXPECT_GT(back.node().Position().x, start - 132);
    EXPECT_GT(back.node().Position().y, File().SurfaceY(0, back.node().Position().x).value() - 1);
    EXPECT_LT(front.node().Position().x, end + 300);
    // The road may have ended where the crate comes to rest. The fallback of -100 then still
    // catches a crate that drops out of the world.
    EXPECT_GT(front.node().Position().y, File().SurfaceY(0, front.node().Position().x).value_or(-100) - 1);
}

/// Every shipped track variant.
struct EveryTrack : test::ShippedTrackTest, ::testing::WithParamInterface<const char*> {
    EveryTrack() { BuildTrack(GetParam()); }
};

// A wrecked car comes back at the point it passed last, and the finish line is one for a car wrecked past it:
// each must stand a little above a road the car rides there, or the car comes back inside the ground, falls
// through the one-sided road and wrecks again for ever.
TEST_P(EveryTrack, EveryRespawnPointAndTheLineStandJustAboveARoadTheCarRidesThere) {
    const TrackFile& file = *track->Get<RaceTrackBuilder>()->Built();
    int points = 0;
    for (auto* trigger : track->GetAllInChildren<TerrainTrigger>()) {
        if (trigger->Type() != RaceTriggers::Respaw && trigger->Type() != RaceTriggers::Finished) continue;
        ++points;
        Vec3 at = trigger->node().Position();
        auto roads = trigger->GetValues();
        std::optional<float> below;
        for (int terrain = 0; terrain < 2; ++terrain) {
            // A point counts only for the roads it switches on, since the car that comes back
            // there collides with no other.
            if (!roads[std::size_t(terrain)]) continue;
            auto y = file.SurfaceY(terrain, at.x);
            // The highest surface strictly below the point wins. With roads at 2 and 10, a point
            // at 11.5 is measured from 10 and passes with a gap of 1.5; a point at 9 is measured
            // from 2 and fails with 7.
            if (y && *y < at.y && (!below || *y > *below)) below = y;
        }
        ASSERT_TRUE(below.has_value()) << trigger->node().DebugPath() << " at x " << at.x << " has no road under it";
        EXPECT_GT(at.y - *below, 0.8f) << trigger->node().DebugPath() << " at x " << at.x;
        EXPECT_LT(at.y - *below, 3.0f) << trigger->node().DebugPath() << " at x " << at.x;
    }
    // Eight respawn points and one finish line make nine. Without this a track with no points
    // would pass, as the loop would check nothing.
    EXPECT_GE(points, 9);
}

/// Every shipped track variant built side by side, for what sets one apart from the others.
struct AllTracks : test::ShippedTrackTest {
    // The part before the underscore is the world, which the test uses to group the tracks. The
    // first name is the one built through the fixture; the others are instantiated beside it.
    static constexpr const char* names[] = {
        "DesertTown_Highway9",       "DesertTown_BrokenHill", "DesertTown_RustlersCave", "DesertTown_PredatorBoss",
        "MineCaves_TNTDrums",        "MineCaves_CartCarnage", "MineCaves_PumpWagonBoss", "SandStorm_SandStorm",
        "SandStorm_KombatBoss",      "DarkForest_LostWoods",  "DarkForest_WebWoods",     "DarkForest_TreetopTrumble",
        "DarkForest_KissingBugBoss", "DarkForest_WraithBoss"};
};

// The roll-call closes in on the head of the grid, and the same grid scenery stands there on every track of a
// world: a board of its own is what tells the tracks apart there. It is scenery: nothing in it collides.
TEST_F(AllTracks, TheCloseLookAtTheHeadOfTheGridShowsABoardOfThatTrackAlone) {
    BuildTrack(names[0]);
    // This camera is wanted only for its field of view, from which the size of the close look is
    // worked out.
    Node& camera = Content::Get().Instantiate("track/race-camera", stage.CreateRoot("Camera"));
    float fieldOfView = camera.GetInChildren<Camera>()->fieldOfView;
    // World, then board, then the track that showed the board first.
    std::map<std::string, std::map<std::string, std::string>> boardsByWorld;
    for (const char* name : names) {
        Node& variant = name == names[0]
                            ? *track
                            : Content::Get().Instantiate("track/" + std::string(name), stage.CreateRoot(name));
        Frames(1);
        const CinematicTarget* head = nullptr;
        for (auto& target : variant.Get<RaceGameTrack>()->cinematicTarget)
            if (target.target && target.target->name == "GridHead") head = &target;
        ASSERT_NE(head, nullptr) << name;
        Vec3 eye = head->target->Position();
        // Half the view's height at the target's distance: with a field of view of 60 degrees and
        // a zoom of 10 it is 10 x tan 30 = 5.77, and half the width is 10.26. The product runs
        // from left to right in floats; 16 / 9 in brackets would be an integer 1.
        float halfHeight = head->zoom * std::tan(glm::radians(fieldOfView / 2)), halfWidth = halfHeight * 16 / 9;
        std::set<std::string> boards;
        for (auto* sprite : variant.GetAllInChildren<SpriteRenderer>()) {
            if (sprite->sprite.Name().find("/sign-") == std::string::npos) continue;
            Vec2 min, max;
            ASSERT_TRUE(sprite->WorldBounds(min, max)) << sprite->node().DebugPath();
            // A board cut by the edge of the view does not count, only one that lies wholly inside
            // it.
            if (min.x < eye.x - halfWidth || max.x > eye.x + halfWidth || min.y < eye.y - halfHeight ||
                max.y > eye.y + halfHeight)
                continue;
            // Boards are told apart by sprite name, so two copies of one board count once.
            boards.insert(sprite->sprite.Name());
            EXPECT_EQ(sprite->node().GetInChildren<Collider>(true), nullptr) << sprite->node().DebugPath();
        }
        EXPECT_EQ(boards.size(), 1u) << name << " shows " << boards.size() << " boards in the close look";
        std::string world = std::string(name).substr(0, std::string(name).find('_'));
        for (auto& board : boards) {
            // An existing entry is left as it is, so on a clash `other` still names the earlier
            // track for the message. Tracks of different worlds may share a board.
            auto [other, fresh] = boardsByWorld[world].emplace(board, name);
            EXPECT_TRUE(fresh) << name << " shows " << board << ", as " << other->second << " does";
        }
    }
}

// These are the same names as in AllTracks::names; a new track has to be entered in both lists.
INSTANTIATE_TEST_SUITE_P(Shipped, EveryTrack,
                         ::testing::Values("DesertTown_Highway9", "DesertTown_BrokenHill", "DesertTown_RustlersCave",
                                           "DesertTown_PredatorBoss", "MineCaves_TNTDrums", "MineCaves_CartCarnage",
                                           "MineCaves_PumpWagonBoss", "SandStorm_SandStorm", "SandStorm_KombatBoss",
                                           "DarkForest_LostWoods", "DarkForest_WebWoods", "DarkForest_TreetopTrumble",
                                           "DarkForest_KissingBugBoss", "DarkForest_WraithBoss"));

// Only the two worlds this suite describes; its checks on point counts and road switches are not
// applied to the other tracks.
INSTANTIATE_TEST_SUITE_P(Shipped, WorldTrack,
                         ::testing::Values("SandStorm_SandStorm", "SandStorm_KombatBoss", "DarkForest_LostWoods",
                                           "DarkForest_WebWoods", "DarkForest_TreetopTrumble",
                                           "DarkForest_KissingBugBoss", "DarkForest_WraithBoss"));

} // namespace
} // namespace gf
