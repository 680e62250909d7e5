/*
 * Dresses skeleton cars from lists of skin names and checks which attachment each slot ends up
 * showing. One group goes through a SkeletonGraphic in the interface, the last test through a
 * SkeletonMecanim posed by an Animator. Both use one parsed skeleton that the fixture puts in the
 * library under a name before any car is made.
 */
#include "core/ui/VisualCar.h"
#include "engine/anim/AnimFixture.h"
#include "engine/render/RenderSystem.h"

namespace gf {
namespace {

struct VisualCars : test::AnimTest {
    VisualCars() {
        RenderOptions options;
        options.mode = RenderMode::Off;
        render = std::make_unique<RenderSystem>(options);
        world->AddSubsystem(*render);
        SkeletonLibrary::Add("test/car", SkeletonData::Parse(test::carSkeleton, "car.xml"));
    }
    // The world is emptied before the library, so the cars are gone by the time their skeleton
    // data is released.
    ~VisualCars() override {
        world->RemoveSubsystem(*render);
        world.reset();
        SkeletonLibrary::Clear();
    }
    // A garage car drawn by the interface, dressed with the given skin list.
    SkeletonGraphic& GarageCar(const std::string& items) {
        // The dresser sits on the root and finds the graphic by its child name, so the child must
        // be called Car. The frame that follows lets it apply the skins.
        Node& n = root.CreateChild("Car");
        auto& graphic = AddFrom<SkeletonGraphic>(n, R"(<SkeletonGraphic skeletonData="test/car"/>)");
        AddFrom<VisualCar>(root, R"(<VisualCar skeletonGraphic="Car" items=")" + items + R"("/>)");
        Frames(1);
        return graphic;
    }
    // Gives null for a slot that shows nothing. The slot itself must exist, since it is
    // dereferenced unchecked.
    static const Attachment* Shown(SkeletonHolder& car, const char* slot) {
        return car.GetSkeleton()->FindSlot(slot)->attachment;
    }

    std::unique_ptr<RenderSystem> render;
    Node& root = OpenScene().CreateRoot("Garage");
};

TEST_F(VisualCars, WithoutItemsTheDefaultSkinStays) {
    auto& car = GarageCar("");
    EXPECT_EQ(car.GetSkeleton()->GetSkin(), nullptr);
    EXPECT_EQ(Shown(car, "body")->sprite, "ui/plate-steel");
}

TEST_F(VisualCars, LaterSkinsWinAndUnknownNamesAreSkipped) {
    auto& car = GarageCar("wheels/big;body/armoured;wheels/gold;wheels/small;weapon/saw");
    ASSERT_NE(car.GetSkeleton()->GetSkin(), nullptr);
    EXPECT_EQ(car.GetSkeleton()->GetSkin()->Name(), "combined");
    // Both wheels/big, with size 2, and wheels/small fill this slot; the small one comes later in
    // the list and wins.
    EXPECT_FLOAT_EQ(Shown(car, "wheel")->size.x, 0.5f);
    EXPECT_EQ(Shown(car, "body")->sprite, "cars/wheel");
    EXPECT_EQ(Shown(car, "weapon"), nullptr) << "the setup pose shows no weapon; the skin only offers one";
    EXPECT_NE(car.GetSkeleton()->FindAttachment(car.GetSkeleton()->FindSlot("weapon")->index, "saw"), nullptr);
}

TEST_F(VisualCars, CombiningAgainStartsFromAnEmptySkinAndResetsThePose) {
    auto& car = GarageCar("wheels/big");
    // Plays for a frame so that the slots have an animated state for Combine to clear.
    car.SetAnimation(0, "hit", false);
    Frames(1);
    auto* dresser = root.Get<VisualCar>();
    auto skin = std::make_shared<Skin>("combined");
    // Filled beforehand with a skin that is not in the list below. Were it not emptied, the body
    // would show that skin's sprite.
    skin->AddSkin(*car.Data()->FindSkin("body/armoured"));
    dresser->Combine({"wheels/small"}, skin);
    EXPECT_EQ(Shown(car, "body")->sprite, "ui/plate-steel") << "the combined skin was emptied first";
    EXPECT_FLOAT_EQ(Shown(car, "wheel")->size.x, 0.5f);
    EXPECT_EQ(car.GetSkeleton()->FindSlot("body")->color, Color(1, 1, 1, 1)) << "slots back to the setup pose";
}

TEST_F(VisualCars, AnAnimatedSceneCarGetsItsPoseBackAtOnce) {
    Node& n = root.CreateChild("Showroom");
    auto& skeleton = AddFrom<SkeletonMecanim>(n, R"(<SkeletonMecanim skeletonData="test/car"/>)");
    AddFrom<Animator>(n, R"(<Animator><layers><item name="Base"><states>
        <item name="Bounce" length="0.5" loop="true" motion="bounce"/>
    </states></item></layers></Animator>)");
    auto& dresser = AddFrom<VisualCarSkeletonMecanim>(n, R"(<VisualCarSkeletonMecanim items="wheels/big"/>)");
    // A quarter of the way through the 0.5 s bounce, where the body stands at 1.5.
    Frames(1, 0.125);
    EXPECT_EQ(dresser.skeletonMecanim.Get(), &skeleton);
    EXPECT_FLOAT_EQ(Shown(skeleton, "wheel")->size.x, 2);

    // No frame follows, so the height checked next must come from this call: new skins put the
    // bones back to the setup pose, and the animation has to be applied again.
    dresser.SetSkins();
    EXPECT_NEAR(skeleton.GetSkeleton()->FindBone("body")->position.y, 1.5f, 1e-4)
        << "the animator's pose is applied over the setup pose in the same call";
}

} // namespace
} // namespace gf
