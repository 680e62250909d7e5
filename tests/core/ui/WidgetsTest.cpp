/*
 * Drives the interface widgets mostly as the Gallery scene sets them up, so many expected numbers
 * come from that scene's content and not from the test. The main fixture loads the scene, and
 * tests fetch a widget by its node path, call it or send pointer input, run frames and read back
 * the images, labels and rectangles it controls. Smaller fixtures build a counter, a skewed plate,
 * nested canvases and icon registries by hand, and the rules for story stars are tested as plain
 * functions without a world.
 */
#include "core/ui/AnimatorUtilities.h"
#include "core/ui/Badges.h"
#include "core/ui/BarBlocks.h"
#include "core/ui/BarFillQuantity.h"
#include "core/ui/BarProgress.h"
#include "core/ui/CoinItem.h"
#include "core/ui/DisableCanvas.h"
#include "core/ui/DropDownController.h"
#include "core/ui/IncreaseValue.h"
#include "core/ui/MultiImageButtonTarget.h"
#include "core/ui/ProgressFill.h"
#include "core/ui/ScrollRectFix.h"
#include "core/ui/SkewedImage.h"
#include "core/ui/SpritesIcons.h"
#include "core/ui/StoryStarAnimationManager.h"
#include "core/ui/Swipe.h"
#include "core/util/ItemsPool.h"
#include "engine/anim/TweenSystem.h"
#include "engine/content/Content.h"
#include "engine/render/Sprite.h"
#include "engine/text/TextSystem.h"
#include "engine/time/Time.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/UiFixture.h"
#include "support/SourceDir.h"

#include <filesystem>

namespace gf {
namespace {

// The content in the source tree itself, so editing the Gallery scene can change what these tests
// expect.
const std::filesystem::path shipped = gf::test::SourceDir() / "content";

// The widgets as the gallery authors and drives them, on the shipped content.
struct GalleryWidgetsTest : test::UiTest {
    GalleryWidgetsTest() {
        world->AddSubsystem(text);
        world->AddSubsystem(tweens);
        EXPECT_TRUE(SpriteAtlas::Load(SpriteAtlas::DefaultFolder()));
        Content::Get().Open(shipped);
        // The resolver turns a requested name into a scene name and index, and the builder fills
        // the scene from the content. Both have to be set, and the content opened, before
        // LoadSceneNow.
        world->SetSceneResolver([](const std::string& n, std::string& name, int& index) {
            return Content::Get().ResolveScene(n, name, index);
        });
        world->SetSceneBuilder([](Scene& s) { Content::Get().BuildScene(s); });
        EXPECT_TRUE(world->LoadSceneNow("Gallery"));
        Frames(1);
    }
    ~GalleryWidgetsTest() override {
        // The world is taken down here and not left to the base class, because text and tweens are
        // members of this struct and would be gone by then. The atlas is cleared last, when the
        // world that shows its sprites no longer exists.
        world->RemoveSubsystem(tweens);
        CloseWorld();
        world.reset();
        SpriteAtlas::Clear();
    }
    template <class T>
    T& At(const char* path) {
        // The path has to lead to a node that carries a T, since both pointers are dereferenced
        // for the result.
        Node* n = world->ActiveScene()->Find(path);
        EXPECT_NE(n, nullptr) << path;
        return *n->Get<T>();
    }

    TextSystem text{shipped.string()};
    TweenSystem tweens;
};

TEST_F(GalleryWidgetsTest, BlocksShowOwnedThenPreviewedLevels) {
    auto& blocks = At<BarBlocks>("Interface/Progress/Levels");
    ASSERT_EQ(blocks.bars.size(), 6u);
    // The scene sets three owned levels and two previewed ones, which leaves 6 - 3 - 2 = 1 block
    // in the hidden colour.
    std::vector<Color> expected{blocks.colorShowed, blocks.colorShowed, blocks.colorShowed,
                                blocks.colorExtra,  blocks.colorExtra,  blocks.colorHide};
    for (size_t i = 0; i < 6; ++i) EXPECT_EQ(blocks.bars[i]->color, expected[i]) << "block " << i;
    blocks.UpdateValue(0, 0);
    for (auto& b : blocks.bars) EXPECT_EQ(b->color, blocks.colorHide);
}

TEST_F(GalleryWidgetsTest, QuantityShowsValueOverTargetAndZeroOfZeroIsFull) {
    auto& cards = At<BarFillQuantity>("Interface/Progress/Cards");
    EXPECT_EQ(cards.cardsText[0]->text, "7<size=75%>/20");
    // 7 of 20 is 0.35. Further down, 30 of 20 would be 1.5 and is held at 1, and 0 of 0 counts as
    // full and drops the target from the text instead of dividing by zero.
    EXPECT_FLOAT_EQ(cards.cardsFill->fillAmount, 0.35f);
    cards.UpdateValue(30, 20);
    EXPECT_FLOAT_EQ(cards.cardsFill->fillAmount, 1);
    cards.UpdateValue(0, 0);
    EXPECT_EQ(cards.cardsText[0]->text, "0");
    EXPECT_FLOAT_EQ(cards.cardsFill->fillAmount, 1);
}

TEST_F(GalleryWidgetsTest, SegmentedBarCopiesItsBlocksAndTheCutsFallBetweenCells) {
    auto& ammo = At<ProgressFill>("Interface/Readouts/Ammo");
    const auto& cells = ammo.background->Children();
    const auto& notches = ammo.fill->Children();
    ASSERT_EQ(cells.size(), 6u);
    ASSERT_EQ(notches.size(), 6u);
    EXPECT_NEAR(ammo.fill->Get<Image>()->fillAmount, 4.0f / 6, 1e-5f);
    // Six cells have five gaps, so the loop stops one short. Each cut has to span exactly from the
    // right edge of one cell to the left edge of the next, within half a pixel.
    for (size_t i = 0; i + 1 < cells.size(); ++i) {
        ASSERT_NE(cells[i + 1]->Get<Image>(), nullptr) << "a copy carries the block's own parts";
        Rect cut = notches[i]->Find("Cut")->Get<RectTransform>()->ScreenRect();
        Rect left = cells[i]->Get<RectTransform>()->ScreenRect();
        Rect right = cells[i + 1]->Get<RectTransform>()->ScreenRect();
        EXPECT_NEAR(cut.Min().x, left.Max().x, 0.5f) << "cut " << i;
        EXPECT_NEAR(cut.Max().x, right.Min().x, 0.5f) << "cut " << i;
    }
    // A share above 1 is clamped, so the bar cannot overfill.
    ammo.SetPercentage(1.5f);
    EXPECT_EQ(ammo.fill->Get<Image>()->fillAmount, 1);

    // A block written out in place has no template to copy from: said, and nothing is added.
    Node& plain = ammo.node().CreateChild("Plain");
    plain.CreateChild("Block");
    auto& bare = plain.Add<ProgressFill>();
    bare.background = &plain;
    // Announced before the call that logs it. Initialization then leaves the single block alone
    // instead of making three.
    test::ExpectErrors(1);
    bare.Initialization(3);
    EXPECT_EQ(plain.Children().size(), 1u);
}

TEST_F(GalleryWidgetsTest, ProgressCountsFromItsStartAndATapSkips) {
    auto& bar = At<BarProgress>("Interface/Progress/Mission");
    // The fill counts from the start value 100 up to 200: the old value 120 gives 20 / 100 = 0.2
    // and the new value 180 gives 0.8. The text shows the plain value, 120 of 200, without taking
    // the start off.
    bar.Initialize(180, 200, 100, 120, 0, false);
    EXPECT_NEAR(bar.fill->fillAmount, 0.2f, 1e-5f);
    EXPECT_EQ(bar.text->text, "120<size=75%>/200");
    RunFor(0.5);
    // Halfway through a run of about one second the bar is midway between 0.2 and 0.8. The wider
    // tolerance allows for the length of a frame.
    EXPECT_NEAR(bar.fill->fillAmount, 0.5f, 0.02f);
    RunFor(0.6);
    EXPECT_NEAR(bar.fill->fillAmount, 0.8f, 1e-5f);
    EXPECT_EQ(bar.text->text, "180<size=75%>/200");

    bar.Initialize(180, 200, 100, 120, 0.5f, true);
    Frames(3);
    EXPECT_NEAR(bar.fill->fillAmount, 0.2f, 1e-5f) << "nothing moves during the delay";
    // The tap arrives while the delay of 0.5 seconds is still running and takes fill and text
    // straight to their end values.
    Tap({10, 700});
    EXPECT_NEAR(bar.fill->fillAmount, 0.8f, 1e-5f);
    EXPECT_EQ(bar.text->text, "180<size=75%>/200");

    // A value below the start would give (0 - 100) / 100 = -1, which is held at 0. The next call
    // has no range at all and counts as complete.
    bar.Initialize(0, 200, 100, 0, 0, false);
    EXPECT_EQ(bar.fill->fillAmount, 0) << "no progress yet";
    bar.Initialize(0, 0, 0, 0, 0, false);
    EXPECT_EQ(bar.fill->fillAmount, 1) << "0 of 0 is complete";
}

TEST_F(GalleryWidgetsTest, WalletCountsUpAfterItsDelayAndCoinsComeFromThePool) {
    auto& wallet = At<IncreaseValue>("Interface/Readouts/GoldCount");
    auto& label = At<Label>("Interface/Readouts/GoldCount");
    EXPECT_EQ(label.text, "0");
    RunFor(0.5);
    EXPECT_EQ(wallet.GetValue(), 0) << "still in the delay";
    RunFor(2);
    EXPECT_TRUE(wallet.IsFinished());
    EXPECT_EQ(label.text, "40");

    auto& pool = At<ItemsPool>("Interface/Readouts/Coins");
    // The flag includes inactive nodes; without it the coin still waiting in the pool would not be
    // counted.
    auto coins = world->ActiveScene()->Find("Interface/Readouts/Coins")->GetAllInChildren<CoinItem>(true);
    ASSERT_EQ(coins.size(), 4u);
    int shown = 0;
    for (auto* c : coins) shown += c->node().ActiveSelf();
    EXPECT_EQ(shown, 3) << "the gallery took three of four";
    // getObject needs a free copy, so availability is checked first. Taking a copy activates its
    // node and RemoveObject deactivates it again.
    ASSERT_TRUE(pool.IsAvailable());
    auto* last = pool.getObject();
    EXPECT_TRUE(last->node().ActiveSelf());
    EXPECT_FALSE(pool.IsAvailable()) << "the pool never grows";
    pool.RemoveObject(last);
    EXPECT_FALSE(last->node().ActiveSelf());
    EXPECT_EQ(pool.getObject(), last) << "the copy handed back is the next one out";
}

TEST_F(GalleryWidgetsTest, TheRankingsHandleKeepsItsLeastLengthAndFollowsTheList) {
    auto& list = At<ScrollView>("Interface/Panel/Ranking");
    Node& bar = *world->ActiveScene()->Find("Interface/Panel/Ranking/Scrollbar");
    auto& handle = *bar.Find("Handle")->Get<RectTransform>();
    auto& barRect = *bar.Get<RectTransform>();
    auto& scrollbar = *bar.Get<Scrollbar>();
    float least = scrollbar.minHandleLength;
    // While ScrollRectFix is on the list, the handle keeps its least length whatever share of the
    // list is visible.
    EXPECT_NEAR(handle.LocalRect().height, least, 0.5f);
    // At the top of the list the handle sits at the top of its slot, at the bottom at the bottom.
    auto top = [&] { return handle.node().localPosition.y + handle.LocalRect().Max().y; };
    EXPECT_NEAR(top(), barRect.LocalRect().Max().y, 0.5f);
    // Position 0 is the bottom of the list. The handle moves in the frame that follows, so its
    // lower edge is compared after that.
    list.SetVerticalPosition(0);
    Frames(1);
    EXPECT_NEAR(handle.node().localPosition.y + handle.LocalRect().y, barRect.LocalRect().y, 0.5f);
    EXPECT_NEAR(handle.LocalRect().height, least, 0.5f);

    // Without the fix the handle shows the visible share of the list.
    Behaviour::Destroy(*list.node().Get<ScrollRectFix>());
    Frames(2);
    // For example, a view 200 high over a list 800 high gives a share of 0.25, and the handle
    // takes a quarter of the bar unless that falls below the least length.
    float share = list.node().Get<RectTransform>()->LocalRect().height / list.content->LocalRect().height;
    ASSERT_LT(share, 1);
    EXPECT_NEAR(handle.LocalRect().height, std::max(least, share * barRect.LocalRect().height), 0.5f);
    EXPECT_GT(scrollbar.size, 0);
}

TEST_F(GalleryWidgetsTest, BadgesClampTheirIndexAndTheTopShowsItsPlace) {
    auto& league = At<LeagueBadge>("Interface/Readouts/League");
    EXPECT_EQ(league.image->sprite, league.badgesImages[1]);
    league.SetBadge(0);
    EXPECT_EQ(league.image->sprite, league.badgesImages[0]);
    // There are three league images, so 9 is held at the last index, 2.
    league.SetBadge(9);
    EXPECT_EQ(league.image->sprite, league.badgesImages[2]);

    auto& badge = At<PlayerBadge>("Interface/Readouts/Rank");
    auto& image = At<Image>("Interface/Readouts/Rank");
    EXPECT_EQ(image.sprite, badge.badgeFinalImage);
    EXPECT_EQ(badge.position->text, "3<size=70%>rd");
    // The top badge shows the place as its text: 3 gets a small "rd", while 12 stands without a
    // suffix. A position of 0 means unknown, which brings back an ordinary badge and clears the
    // text.
    badge.SetBadge(4, UserDataRanking{.globalPosition = 12});
    EXPECT_EQ(badge.position->text, "12");
    badge.SetBadge(4, UserDataRanking{.globalPosition = 0});
    EXPECT_EQ(image.sprite, badge.badgesImages[2]) << "no place known yet: the last normal badge";
    EXPECT_EQ(badge.position->text, "");
    // Being first overall does not earn the final image on its own: badge 2 still shows its
    // ordinary picture, badgesImages[1].
    badge.SetBadge(2, UserDataRanking{.globalPosition = 1});
    EXPECT_EQ(image.sprite, badge.badgesImages[1]);
}

struct Counter : test::EngineTest {
    // Built by hand and not from the gallery, so the counter has no delay or values of its own and
    // each test sets them. The label is linked explicitly because no scene content does it.
    Counter() {
        Node& n = OpenScene().CreateRoot("Counter");
        label = &n.Add<Label>();
        counter = &n.Add<IncreaseValue>();
        counter->valueTxt = Ref<Label>(label);
    }
    Label* label;
    IncreaseValue* counter;
};

TEST_F(Counter, HalvesRoundToEvenAndTheTemplateCarriesTheNumber) {
    std::vector<float> seen;
    counter->SetStartValue(10);
    counter->SetValueTotal(20);
    counter->SetValueText("+[value] coins ([value])");
    counter->SetOnUpdateValue([&](float f) { seen.push_back(f); });
    counter->SetTimeTotal(1, true);
    Frames(1, 0.25);
    // A quarter of the way from 10 to 20 is a gain of 2.5, and 0.35 is a gain of 3.5. Rounding
    // halves up would show 13 and 14, and cutting off would show 12 and 13, so 12 and then 14
    // together pin down rounding to even.
    EXPECT_EQ(counter->GetValue(), 12) << "2.5 rounds to 2";
    Frames(1, 0.1);
    EXPECT_EQ(counter->GetValue(), 14) << "3.5 rounds to 4";
    // Both places marked [value] in the template are replaced, not just the first.
    EXPECT_EQ(label->text, "+14 coins (14)");
    // Complete jumps to the end, and the frame after it brings the value and the callback up to
    // date.
    counter->Complete();
    Frames(1);
    EXPECT_EQ(counter->GetValue(), 20);
    EXPECT_TRUE(counter->IsFinished());
    // One callback for each of the three frames; it receives the progress from 0 to 1, not the
    // number shown.
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_FLOAT_EQ(seen.back(), 1);
}

TEST(StoryStars, LitStarsFillFromTheLeftAndNewOnesAreLast) {
    // One star stands for finishing the stage and one for each objective met; completed says
    // whether the stage had been finished before. Lit stars are 1 plus the objectives met in
    // after, and an empty after counts as both met. Those beyond the earlier number animate. In
    // the first case there were 1 + 1 = 2 stars and now there are 1 + 2 = 3, so the third animates
    // alone.
    struct Case {
        std::vector<bool> before, after;
        bool completed;
        std::array<bool, 3> stars, animate;
    };
    const Case cases[] = {
        {{false, true}, {true, true}, true, {true, true, true}, {false, false, true}},
        {{false, false}, {false, true}, false, {true, true, false}, {true, true, false}},
        {{false, false}, {}, false, {true, true, true}, {true, true, true}},
        {{true, true}, {}, true, {true, true, true}, {false, false, false}},
        {{false, false}, {true}, false, {true, true, false}, {true, true, false}},
        {{true, false}, {true, true}, true, {true, true, true}, {false, false, true}},
        {{false, false}, {false, false}, true, {true, false, false}, {false, false, false}},
    };
    for (const auto& c : cases) {
        std::array<bool, 3> stars{}, animate{};
        // The two output arrays have the same type and animate comes before stars, so the compiler
        // would not notice a swap.
        StoryStarAnimationManager::Setup(c.before, c.after, c.completed, animate, stars);
        EXPECT_EQ(stars, c.stars) << "before " << c.before.size() << " after " << c.after.size();
        EXPECT_EQ(animate, c.animate);
    }
}

} // namespace
} // namespace gf

namespace gf {
namespace {

struct Skew : test::UiTest {};

TEST_F(Skew, BottomStaysTopLeansRightAndSkewYLiftsTheRightEdge) {
    Canvas& canvas = MakeCanvas();
    Node& n = Place(canvas.node(), "Plate", "bottom-left", "200 100", "100 40");
    // With the pivot in the corner, the plate covers x 200 to 300 and y 100 to 140, and the
    // numbers below follow from that.
    n.Get<RectTransform>()->pivot = {0, 0};
    auto& image = n.Add<SkewedImage>();
    image.skewX = 45;
    image.skewY = 0;
    // Paint uses the laid out rectangle, so the layout has to run first. Changing the skew later
    // needs no new layout, as it moves the painted vertices and leaves the rectangle alone.
    ui.LayoutAll();
    auto corners = [&] {
        UiPainter painter;
        image.Paint(painter, *n.Get<RectTransform>());
        float minX = 1e9f, maxX = -1e9f, maxY = -1e9f, topLeft = 1e9f, rightTop = -1e9f;
        for (const auto& b : painter.Batches())
            for (const auto& v : b.vertices) {
                minX = std::min(minX, v.position.x);
                maxX = std::max(maxX, v.position.x);
                maxY = std::max(maxY, v.position.y);
                // Vertices above 139 belong to the plate's top edge at 140, and those right of 299
                // to its right edge at 300. The margin of one unit absorbs rounding.
                if (v.position.y > 139) topLeft = std::min(topLeft, v.position.x);
                if (v.position.x > 299) rightTop = std::max(rightTop, v.position.y);
            }
        return std::array<float, 5>{minX, maxX, maxY, topLeft, rightTop};
    };
    auto c = corners();
    EXPECT_NEAR(c[0], 200, 0.01f) << "the bottom-left corner stays";
    // The lean is 40 x tan 45 = 40, so the top edge runs from 240 to 340 while the bottom stays at
    // 200 to 300.
    EXPECT_NEAR(c[1], 340, 0.01f) << "the top leans by height x tan 45";
    EXPECT_NEAR(c[3], 240, 0.01f);
    EXPECT_NEAR(c[2], 140, 0.01f);
    image.skewX = 0;
    image.skewY = 45;
    c = corners();
    EXPECT_NEAR(c[1], 300, 0.01f);
    // The rise is 100 x tan 45 = 100, which takes the top right corner from 140 to 240.
    EXPECT_NEAR(c[4], 240, 0.01f) << "the right edge rises by width x tan 45";
}

} // namespace
} // namespace gf

namespace gf {
namespace {

TEST_F(GalleryWidgetsTest, ADragPastTheThresholdIsOneSwipeInItsMainDirection) {
    auto& swipe = At<Swipe>("Interface");
    auto& league = At<LeagueBadge>("Interface/Readouts/League");
    // Moves in four equal steps with a frame after each and asks for all four directions in every
    // frame. The results are gathered with or, so a swipe reported for a single frame is not
    // missed.
    auto drag = [&](Vec2 from, Vec2 by) {
        bool seen[4] = {};
        input.PointerDown(InputSystem::mousePointer, from);
        Frames(1);
        for (int i = 1; i <= 4; ++i) {
            input.PointerMove(InputSystem::mousePointer, from + by * (float(i) / 4));
            Frames(1);
            seen[0] |= swipe.SwipeLeft(), seen[1] |= swipe.SwipeRight(), seen[2] |= swipe.SwipeUp(),
                seen[3] |= swipe.SwipeDown();
        }
        input.PointerUp(InputSystem::mousePointer, from + by);
        Frames(1);
        return std::array<bool, 4>{seen[0], seen[1], seen[2], seen[3]};
    };
    EXPECT_EQ(drag({640, 700}, {-100, 0}), (std::array<bool, 4>{})) << "100 pixels is no swipe";
    // The drag goes 115 down and 60 to the left. The larger part decides, so it counts as down and
    // left stays false; y grows upwards, which makes a negative step a downward one.
    EXPECT_EQ(drag({640, 700}, {-60, -115}), (std::array<bool, 4>{false, false, false, true}));
    EXPECT_NEAR(swipe.LastPosition().y, 700 - 115, 1);
    // The downward swipe left the league at its starting index 1. The right swipe then takes it to
    // 2, and the two left swipes bring it to 0, one step each.
    EXPECT_EQ(league.image->sprite, league.badgesImages[1]);
    drag({640, 700}, {300, 0});
    EXPECT_EQ(league.image->sprite, league.badgesImages[2]) << "the gallery steps its league on a right swipe";
    drag({640, 700}, {-300, 0});
    drag({640, 700}, {-300, 0});
    EXPECT_EQ(league.image->sprite, league.badgesImages[0]);
}

} // namespace
} // namespace gf

namespace gf {
namespace {

TEST_F(GalleryWidgetsTest, LockedTracksStayListedButCannotBeChosen) {
    auto& choice = At<Dropdown>("Interface/Panel/Rows/Track/Choice");
    auto& controller = At<DropDownController>("Interface/Panel/Rows/Track/Choice");
    std::vector<int> filled;
    // The callback runs once for each row as the list is built, with the option index and the
    // row's item, which is where a row can be given its own text.
    controller.AddCallbackText([&](int option, DropdownItem& item) {
        filled.push_back(option);
        EXPECT_EQ(item.index, option);
    });
    choice.Open();
    Frames(1);
    EXPECT_EQ(filled, (std::vector<int>{0, 1, 2, 3}));
    auto item = [&](int i) { return choice.Item(i)->Get<DropdownItem>(); };
    // The gallery authors track 2 as locked: the row is present but does not react to a tap.
    EXPECT_FALSE(item(2)->Interactable());
    EXPECT_TRUE(item(3)->Interactable());
    Tap(ScreenRectOf(*choice.Item(2)).Center());
    EXPECT_EQ(choice.Value(), 0) << "a locked track is not chosen";

    controller.EnableOption(2, true);
    controller.EnableOption(3, false);
    // Disabling the same option twice lists it once, so a single enable is enough to free it.
    controller.EnableOption(3, false);
    EXPECT_EQ(controller.indexesToDisable, (std::vector<int>{3}));
    // The tap on the locked row must not have closed the list, as the next checks look at the rows
    // that are still open.
    ASSERT_TRUE(choice.IsOpen());
    EXPECT_TRUE(item(2)->Interactable()) << "the open list follows at once";
    EXPECT_FALSE(item(3)->Interactable());
    Tap(ScreenRectOf(*choice.Item(2)).Center());
    EXPECT_EQ(choice.Value(), 2);
}

struct Canvases : test::UiTest {};

TEST_F(Canvases, DisableCanvasSwitchesEveryCanvasBelowIt) {
    Canvas& root = MakeCanvas("Menu");
    auto& inner = root.node().CreateChild("Popup").Add<Canvas>();
    Node& hidden = root.node().CreateChild("Hidden");
    // An inactive node is part of the test because its canvas has to be switched too; otherwise it
    // would show up in the wrong state when the node is activated.
    hidden.SetActive(false);
    auto& sleeping = hidden.Add<Canvas>();
    auto& off = root.node().Add<DisableCanvas>();
    // The component sits on the root canvas's own node, and that canvas is switched along with
    // those below it.
    off.canvas = Ref<Canvas>(&root);
    off.Off();
    for (Canvas* c : {&root, &inner, &sleeping}) EXPECT_FALSE(c->Enabled());
    off.On();
    for (Canvas* c : {&root, &inner, &sleeping}) EXPECT_TRUE(c->Enabled());
}

} // namespace
} // namespace gf

namespace gf {
namespace {

TEST_F(GalleryWidgetsTest, ARoundButtonDarkensAllItsPartsTogetherInRealTime) {
    auto& button = At<MultiImageButtonTarget>("Interface/Controls/Skill");
    auto& icon = At<Image>("Interface/Controls/Skill/Icon");
    auto& ring = At<Image>("Interface/Controls/Skill");
    EXPECT_EQ(icon.stateTint, button.normalColor);
    // Stops game time, so the fade can advance by real time only.
    Time::SetTimeScale(0);
    Vec2 centre = ScreenRectOf(button.node()).Center();
    input.PointerDown(InputSystem::mousePointer, centre);
    Frames(1);
    EXPECT_EQ(button.CurrentState(), MultiImageButtonTarget::State::Pressed);
    // The state changes in the first frame, but the tint needs several more to reach its colour,
    // so the colours are compared after ten.
    Frames(10);
    EXPECT_EQ(icon.stateTint, button.pressedColor) << "the fade runs while the game is paused";
    EXPECT_EQ(ring.stateTint, button.pressedColor);
    input.PointerUp(InputSystem::mousePointer, centre);
    Frames(10);
    EXPECT_EQ(icon.stateTint, button.normalColor);
    button.SetInteractable(false);
    Frames(10);
    EXPECT_EQ(At<Image>("Interface/Controls/Skill/Charge").stateTint, button.disabledColor);
    // The time scale is shared by the whole process, so it is put back for the tests that follow.
    Time::SetTimeScale(1);
}

struct Icons : test::EngineTest {};

TEST_F(Icons, RegistriesAnswerTheFirstMatchAndNothingForUnknownTags) {
    auto& chars = OpenScene().CreateRoot("Icons").Add<SpritesCharacterIcons>();
    EXPECT_EQ(SpritesCharacterIcons::data, &chars);
    SpriteData first, second, capital;
    // The same tag appears twice, and the first entry in list order wins. The capitalised one is a
    // tag of its own.
    chars.icons = {{"mechanic", Sprite(&first)}, {"Mechanic", Sprite(&capital)}, {"mechanic", Sprite(&second)}};
    EXPECT_EQ(chars.GetSprite("mechanic"), Sprite(&first));
    EXPECT_EQ(chars.GetSprite("Mechanic"), Sprite(&capital)) << "tags match exactly";
    EXPECT_FALSE(chars.GetSprite("boss"));
    auto& cars = chars.node().Add<SpritesCarSpeedometerIcons>();
    EXPECT_EQ(SpritesCarSpeedometerIcons::data, &cars);
    cars.icons = {{Car::Kombat, Sprite(&first)}, {Car::Wraith, Sprite(&second)}};
    EXPECT_EQ(cars.GetSprite(Car::Wraith), Sprite(&second));
    // A car without an entry gives an empty sprite, just as an unknown tag does.
    EXPECT_FALSE(cars.GetSprite(Car::Eleanor));
    Behaviour::Destroy(chars.node());
    Frames(1);
    EXPECT_EQ(SpritesCharacterIcons::data, nullptr) << "a registry leaves with its scene";
}

} // namespace
} // namespace gf

namespace gf {
namespace {

TEST_F(GalleryWidgetsTest, StarsWonBeforeLightAtOnceAndTheNewOneAfterThem) {
    auto lit = [&](int i) {
        return world->ActiveScene()->Find("Interface/Stars/Star" + std::to_string(i) + "/Lit")->ActiveSelf();
    };
    // The scene's first frame has already run in the fixture, and no star is lit that early.
    EXPECT_FALSE(lit(1) || lit(2) || lit(3));
    RunFor(0.45);
    EXPECT_TRUE(lit(1) && lit(2)) << "stars won before light without waiting";
    EXPECT_TRUE(lit(3)) << "the new star starts at once after them";
    Node* third = world->ActiveScene()->Find("Interface/Stars/Star3");
    EXPECT_TRUE(AnimatorUtilities::IsPlayingAnimateElementByObject(Ref<Node>(third))) << "and pops in";
    // The pop belongs to the newly won star; one won before is lit without it.
    EXPECT_FALSE(AnimatorUtilities::IsPlayingAnimateElementByObject(
        Ref<Node>(world->ActiveScene()->Find("Interface/Stars/Star2"))));
    RunFor(2);
    EXPECT_FALSE(AnimatorUtilities::IsPlayingAnimateElementByObject(Ref<Node>(third)));
}

TEST(StoryStarsSaved, AStageNeverPlayedHasTwoUnmetObjectives) {
    // No saved stage gives two unmet objectives and not an empty list. The difference matters to
    // Setup, where an empty after list counts as everything met.
    EXPECT_EQ(StoryStarAnimationManager::ExtractObjectives(nullptr), (std::vector<bool>{false, false}));
    UserDataStoryStage stage{.completed = true, .objectives = {true, false}};
    EXPECT_EQ(StoryStarAnimationManager::ExtractObjectives(&stage), (std::vector<bool>{true, false}));
    struct Done {
        bool completed;
    };
    // The list form reads just a completed member, so a local struct with nothing else in it is
    // enough.
    EXPECT_EQ(StoryStarAnimationManager::ExtractObjectives(std::vector<Done>{{false}, {true}}),
              (std::vector<bool>{false, true}));
}

} // namespace
} // namespace gf
