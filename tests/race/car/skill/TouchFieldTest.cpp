// The touch field of the jump and the hack, on real cars: each other car once per activation, never the owner.
#include "SkillFixture.h"

#include "core/ambience/Followers.h"
#include "race/car/skill/RaceCarSkillTouch.h"

#include <vector>

namespace gf::test {
namespace {

struct TouchField : SkillTest {
    /// A field as the skills author it: a kinematic trigger box on the shot layer that follows the car.
    RaceCarSkillTouch& Field(RaceCar& owner, Vec2 size) {
        Node& n = stage->CreateRoot("Field");
        n.tag = RaceGame::CAR_SKILL_TAG;
        n.layer = Layers::NameToLayer("Shoot");
        n.SetActive(false);
        n.Add<Rigidbody>().bodyType = BodyType::Kinematic;
        auto& box = n.Add<BoxCollider>();
        box.isTrigger = true;
        box.size = size;
        n.Add<FollowObject>();
        auto& touch = n.Add<RaceCarSkillTouch>();
        touch.SetValues(owner, [this](Node& root) { touched.push_back(&root); });
        return touch;
    }
    std::vector<Node*> touched;
};

TEST_F(TouchField, EachOtherCarOnceAnActivationAndNeverTheOwner) {
    FlatRoad();
    Race();
    auto& owner = SkillCar("", RaceCar::Types::Main, 0);
    auto& near = SkillCar("", RaceCar::Types::LocalBot, 30);
    auto& far = SkillCar("", RaceCar::Types::LocalBot, 60);
    near.MotorSetRunValues(0, 0);
    far.MotorSetRunValues(0, 0);
    auto& field = Field(owner, {8, 4});
    EXPECT_EQ(field.node().Parent(), &owner.node()) << "it rides under the car's root";
    Steps(5);
    field.Active();
    // The owner drives through both standing cars: its body, wheels and sensors overlap the field all along.
    for (int i = 0; i < 400 && Body(owner).Position().x < 75; ++i) Steps(1);
    ASSERT_GT(Body(owner).Position().x, 75);
    ASSERT_EQ(touched.size(), 2u);
    EXPECT_EQ(touched[0], &near.node());
    EXPECT_EQ(touched[1], &far.node());

    // Switched off it stays off the track; a new activation meets the same car again.
    field.Disable();
    EXPECT_FALSE(field.node().ActiveSelf());
    Body(far).Teleport(Body(owner).Position() + Vec2(10, 0));
    Steps(20);
    EXPECT_EQ(touched.size(), 2u);
    field.Active();
    Steps(30);
    ASSERT_EQ(touched.size(), 3u);
    EXPECT_EQ(touched[2], &far.node());
}

} // namespace
} // namespace gf::test
