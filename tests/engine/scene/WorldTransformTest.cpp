#include "engine/scene/Node.h"

#include <gtest/gtest.h>

#include <memory>

namespace gf {
namespace {

// A node's world transform follows every change above and on it, however it is made: the fields written
// directly, the parent swapped, a grandparent turned. Each check first asks, so a kept answer is in place.
TEST(WorldTransform, FollowsEveryChangeAboveAndOnTheNode) {
    auto root = std::make_shared<Node>("Root");
    Node& arm = root->CreateChild("Arm");
    Node& hand = arm.CreateChild("Hand");
    arm.localPosition = {2, 0, 0};
    hand.localPosition = {1, 0, 0};
    EXPECT_NEAR(hand.Position().x, 3, 1e-5f);

    root->localPosition = {10, 5, 0};
    EXPECT_NEAR(hand.Position().x, 13, 1e-5f);
    EXPECT_NEAR(hand.Position().y, 5, 1e-5f);

    root->localRotation = 90;
    Vec2 p = hand.TransformPoint({0, 0});
    EXPECT_NEAR(p.x, 10, 1e-4f);
    EXPECT_NEAR(p.y, 8, 1e-4f);

    arm.localScale = {2, 2, 1};
    p = hand.TransformPoint({0, 0});
    EXPECT_NEAR(p.y, 9, 1e-4f);

    hand.localPosition.x = 0;
    EXPECT_NEAR(hand.Position().y, 7, 1e-4f);

    // Moved under another parent with the same local transform: the new chain counts.
    Node& other = root->CreateChild("Other");
    other.localPosition = {0, -4, 0};
    hand.localPosition = {1, 0, 0};
    EXPECT_NEAR(hand.Position().y, 9, 1e-4f);
    hand.SetParent(&other);
    hand.localPosition = {1, 0, 0};
    p = hand.TransformPoint({0, 0});
    EXPECT_NEAR(p.x, 14, 1e-4f);
    EXPECT_NEAR(p.y, 6, 1e-4f);

    // Setting a world position is read back as set.
    hand.SetPosition(Vec2{-3, 2});
    EXPECT_NEAR(hand.Position().x, -3, 1e-4f);
    EXPECT_NEAR(hand.Position().y, 2, 1e-4f);
    // The parent is turned a quarter: its step up is a step to the left in the world.
    other.localPosition.y += 1;
    EXPECT_NEAR(hand.Position().x, -4, 1e-4f);
    EXPECT_NEAR(hand.Position().y, 2, 1e-4f);
}

} // namespace
} // namespace gf
