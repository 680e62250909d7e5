/*
 * Checks layer names, the matrix that says which layers meet, ignored pairs, and the masks that
 * rays, circles and points are filtered by. The fixture reads a small table of three layers in
 * which the two car layers ignore each other, and the tests put nodes on those layers by name.
 * Nodes get their layer after their collider is built, so the physics has to follow the node's
 * current layer and not the one it started with.
 */
#include "PhysicsFixture.h"

#include <pugixml.hpp>

namespace gf::test {
namespace {

struct LayersAndQueries : PhysicsTest {
    LayersAndQueries() {
        pugi::xml_document doc;
        doc.load_string(R"(<layers>
            <layer index="8" name="Ground"/><layer index="9" name="Car0"/><layer index="10" name="Car1"/>
            <ignore a="Car0" b="Car1"/></layers>)");
        // A non-fatal check, because GoogleTest's fatal assertions can't be used in a constructor.
        // The base constructor has already reset the layers.
        EXPECT_TRUE(Layers::Read(doc.child("layers"), "layers.xml"));
    }
    // Hands the node back so that it can wrap a builder call.
    Node& OnLayer(Node& n, const char* layer) {
        n.layer = Layers::NameToLayer(layer);
        return n;
    }
};

TEST_F(LayersAndQueries, NamesAndContentErrors) {
    EXPECT_EQ(Layers::NameToLayer("Car1"), 10);
    EXPECT_EQ(Layers::LayerToName(9), "Car0");
    // An unknown name gives -1 and an index out of range gives an empty name, neither with an
    // error.
    EXPECT_EQ(Layers::NameToLayer("Nothing"), -1);
    EXPECT_EQ(Layers::LayerToName(40), "");
    EXPECT_FALSE(Layers::Collides(9, 10));
    EXPECT_TRUE(Layers::Collides(9, 8));
    // One bit for each layer: 256 + 1024 = 1280.
    EXPECT_EQ(Layers::Mask({"Ground", "Car1"}), (1u << 8) | (1u << 10));

    pugi::xml_document doc;
    doc.load_string(R"(<layers><layer index="32" name="Far"/><layer index="3" name="Car0"/>
                       <ignore a="Ground" b="Sky"/></layers>)");
    // Three errors from a single read: it carries on past the first fault, and returns false at
    // the end.
    ExpectErrors(3);
    EXPECT_FALSE(Layers::Read(doc.child("layers"), "layers.xml"));
}

TEST_F(LayersAndQueries, TheShippedSettingsLoad) {
    // Drops the fixture's own table, so the names looked up below come from the settings file.
    Layers::Reset();
    ASSERT_TRUE(PhysicsSystem::LoadSettings("content/physics.xml"));
    EXPECT_EQ(Layers::LayerToName(Layers::NameToLayer("Car7")), "Car7");
    EXPECT_NE(Layers::NameToLayer("MainTerrain1"), -1);
    EXPECT_FALSE(Layers::Collides(Layers::NameToLayer("RacePoint"), Layers::NameToLayer("MainTerrain0")));
    EXPECT_TRUE(Layers::Collides(Layers::NameToLayer("RacePoint"), Layers::NameToLayer("Car3")));
    // Fatal, because the next line dereferences the result.
    ASSERT_NE(PhysicsMaterial::Find("Tyre"), nullptr);
    EXPECT_GT(PhysicsMaterial::Find("Tyre")->friction, 1);
}

TEST_F(LayersAndQueries, TheMatrixIsLiveAndPairsCanBeIgnored) {
    OnLayer(Box("Floor", {0, -0.5f}, {40, 1}), "Ground");
    Node& a = OnLayer(Box("A", {0, 1}, {1, 1}, BodyType::Dynamic), "Car0");
    // Stacked above A: if the two met, B would come to rest at 1.5 and not at 0.5.
    Node& b = OnLayer(Box("B", {0, 3}, {1, 1}, BodyType::Dynamic), "Car1");
    Node& zone = OnLayer(Box("Zone", {10, 0}, {2, 2}, BodyType::Static, true), "Ground");
    auto& zoneLog = zone.Add<EventLog>();
    // Starts overlapping the zone, whose top is at y = 1, and still overlaps it when resting at
    // 0.5, so one enter is expected and no exit yet.
    Node& c = OnLayer(Box("C", {10, 1}, {1, 1}, BodyType::Dynamic), "Car0");
    RunFor(1);
    // Car0 and Car1 pass through each other; both rest on the ground.
    EXPECT_NEAR(a.Position().y, 0.5f, 0.05f);
    EXPECT_NEAR(b.Position().y, 0.5f, 0.05f);
    EXPECT_EQ(zoneLog.enters["C"], 1);

    // Mid-run: Car0 stops meeting the ground; it falls, and leaves the trigger.
    Layers::SetCollision(Layers::NameToLayer("Car0"), Layers::NameToLayer("Ground"), false);
    RunFor(1);
    EXPECT_LT(a.Position().y, -2);
    EXPECT_LT(c.Position().y, -2);
    EXPECT_NEAR(b.Position().y, 0.5f, 0.05f);
    // The zone is on the Ground layer too, so the same switch ends C's overlap with it.
    EXPECT_EQ(zoneLog.exits["C"], 1);

    // A node moved to another layer is filtered by it at once.
    b.layer = Layers::NameToLayer("Car0");
    RunFor(1);
    EXPECT_LT(b.Position().y, -2);

    // The layers meet again, and D stays on its default layer, so only the ignored pair can let it
    // fall.
    Layers::SetCollision(Layers::NameToLayer("Car0"), Layers::NameToLayer("Ground"), true);
    Node& d = Box("D", {20, 1}, {1, 1}, BodyType::Dynamic);
    physics->IgnoreCollision(*d.Get<Collider>(), *stage->Find("Floor")->Get<Collider>());
    EXPECT_TRUE(physics->IsIgnoringCollision(*d.Get<Collider>(), *stage->Find("Floor")->Get<Collider>()));
    RunFor(1);
    EXPECT_LT(d.Position().y, -2);
}

TEST_F(LayersAndQueries, RaysCirclesAndPointsHonourTheMask) {
    Node& floor = OnLayer(Box("Floor", {0, -0.5f}, {40, 1}), "Ground");
    Node& car = OnLayer(Box("Car", {5, 2}, {2, 2}), "Car0");
    Node& zone = OnLayer(Box("Zone", {10, 2}, {2, 2}, BodyType::Static, true), "Car1");
    LayerMask ground = Layers::Mask({"Ground"});

    struct RayCase {
        Vec2 origin, direction;
        float distance;
        LayerMask mask;
        Node* expect;
        float hitDistance;
    };
    // The car spans y 1 to 3, so a ray down from 5 meets it after 2 units. That holds for a
    // direction of length 3 as well: distances are in world units, not multiples of the direction.
    // A ray of length 1 stops short at y = 4, and a direction of zero hits nothing.
    for (const RayCase& c : {
             RayCase{{0, 5}, {0, -1}, 10, allLayers, &floor, 5},
             RayCase{{5, 5}, {0, -3}, 10, allLayers, &car, 2},
             RayCase{{5, 5}, {0, -1}, 10, ground, &floor, 5},
             RayCase{{5, 5}, {0, -1}, 1, allLayers, nullptr, 0},
             RayCase{{0, 2}, {1, 0}, 100, Layers::Mask({"Car1"}), &zone, 9},
             RayCase{{0, 2}, {0, 0}, 100, allLayers, nullptr, 0},
         }) {
        SCOPED_TRACE(testing::Message() << c.origin.x << "," << c.origin.y << " mask " << c.mask);
        auto hit = physics->Raycast(c.origin, c.direction, c.distance, c.mask);
        ASSERT_EQ(hit.has_value(), c.expect != nullptr);
        if (!hit) continue;
        EXPECT_EQ(&hit->collider->node(), c.expect);
        EXPECT_NEAR(hit->distance, c.hitDistance, 1e-3);
        // The normal faces back against the ray.
        EXPECT_LT(glm::dot(hit->normal, c.direction), 0);
    }

    auto all = physics->RaycastAll({0, 2}, {1, 0}, 100);
    // Hits come nearest first: the car's face at x = 4, then the zone's at x = 9.
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(&all[0].collider->node(), &car);
    EXPECT_EQ(&all[1].collider->node(), &zone);
    physics->queriesHitTriggers = false;
    EXPECT_EQ(physics->RaycastAll({0, 2}, {1, 0}, 100).size(), 1u);
    // Put back because the checks below expect to hit the zone, which is a trigger.
    physics->queriesHitTriggers = true;

    // A circle of radius 0.5 rolling right along y = 2 meets the car's face at x = 4.
    auto cast = physics->CircleCast({0, 2}, 0.5f, {1, 0}, 20);
    ASSERT_TRUE(cast);
    EXPECT_EQ(&cast->collider->node(), &car);
    // The distance is how far the centre travels, 4 - 0.5, while the point lies on the face
    // itself.
    EXPECT_NEAR(cast->distance, 3.5f, 0.02f);
    EXPECT_NEAR(cast->normal.x, -1, 1e-3);
    EXPECT_NEAR(cast->point.x, 4, 0.02f);
    // Starting inside counts at once; the mask skips the car.
    EXPECT_EQ(physics->CircleCast({5, 2}, 0.5f, {1, 0}, 20)->distance, 0);
    EXPECT_EQ(&physics->CircleCast({0, 2}, 0.5f, {1, 0}, 20, Layers::Mask({"Car1"}))->collider->node(), &zone);
    EXPECT_FALSE(physics->CircleCast({0, 8}, 0.5f, {1, 0}, 20));

    EXPECT_EQ(&physics->OverlapPoint({5.5f, 2.5f})->node(), &car);
    EXPECT_EQ(physics->OverlapPoint({5.5f, 2.5f}, ground), nullptr);
    // The centre is 1.5 from both the car's face at x = 6 and the zone's at x = 9, so a radius of
    // 1.6 reaches both and 0.5 neither. The floor, 2 units below, stays out of reach.
    EXPECT_EQ(physics->OverlapCircleAll({7.5f, 2}, 1.6f).size(), 2u);
    EXPECT_EQ(physics->OverlapCircleAll({7.5f, 2}, 1.6f, Layers::Mask({"Car0"})).size(), 1u);
    EXPECT_EQ(physics->OverlapCircle({7.5f, 2}, 0.5f), nullptr);
}

} // namespace
} // namespace gf::test
