/*
 * Reads labels and tweens from XML elements, then checks the fields they fill and how tweens drive
 * a label over stepped frames. A tween is read onto the same node as its label and finds the
 * label's property by name there. Tests restart the tween's instance, step time in sixtieths of a
 * second and look at the label's own fields rather than at drawn output. The tween system belongs
 * to the fixture, so the scene and world must be torn down while it still exists.
 */
#include "TextFixture.h"
#include "engine/anim/Tween.h"
#include "engine/anim/TweenSystem.h"
#include "engine/text/Label.h"

namespace gf {
namespace {

struct LabelContent : test::TextTest {
    LabelContent() { world->AddSubsystem(tweens); }
    ~LabelContent() override {
        scene.reset();
        world.reset(); // tweens go before the system they registered with
    }
    Node& Root() { return OpenScene().CreateRoot("Title"); }
    TweenSystem tweens;
};

TEST_F(LabelContent, ReadsItsLookFromContent) {
    Label* label = nullptr;
    auto errors = Read(Root(),
                       R"(<Label text="GO" font="heading" fontSize="64" align="Left" verticalAlign="Bottom"
                                 gradient="true" gradientTop="#ffe680" gradientBottom="#ff7a00" outlineWidth="3"
                                 slant="10" fit="true" box="300 80"/>)",
                       label);
    EXPECT_EQ(errors, std::vector<std::string>{});
    // The role name "heading" and the face name "Bebas Neue" lead to the same font.
    EXPECT_EQ(label->font.face, text.FindFont("Bebas Neue"));
    EXPECT_EQ(label->align, TextAlign::Left);
    EXPECT_EQ(label->verticalAlign, TextVerticalAlign::Bottom);
    EXPECT_EQ(label->gradientBottom, Color::Hex("#ff7a00"));
    EXPECT_EQ(label->box, Vec2(300, 80));
}

TEST_F(LabelContent, AnUnknownFontIsAnErrorWithFileAndLine) {
    Label* label = nullptr;
    auto errors = Read(Root(), "<Label\n text=\"x\" font=\"Papyrus\"/>", label);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0], "scenes/Test.xml:1: 'Papyrus' is no valid value for 'font'");
}

TEST_F(LabelContent, TweensTypeAndRevealIt) {
    Node& n = Root();
    Label* label = nullptr;
    // XML decoding turns the entities into real tags, so the label holds nine shown characters:
    // "1st place".
    Read(n, R"(<Label text="1&lt;size=60%&gt;st&lt;/size&gt; place"/>)", label);
    Tween* typed = nullptr;
    ASSERT_EQ(Read(n, R"(<Tween id="Reveal" property="typed" from="0" to="1" duration="1" ease="Linear"/>)", typed),
              std::vector<std::string>{});
    ASSERT_TRUE(typed->Instance());
    typed->Instance()->Restart();
    Frames(30, 1.0 / 60.0);
    // Thirty frames are half of the one-second tween: about 4.5 of 9 characters, and the tolerance
    // of 1 allows rounding either way.
    EXPECT_NEAR(float(label->visibleCharacters), 0.5f * float(label->CharacterCount()), 1.0f);
    Frames(40, 1.0 / 60.0);
    // After 70 frames the tween is over, and the limit becomes -1, which means no limit, rather
    // than staying at 9.
    EXPECT_EQ(label->visibleCharacters, -1);

    // Typing the markup itself never shows half a tag.
    Tween* typing = nullptr;
    Read(n, R"(<Tween id="TypeIn" property="text" from="" to="1&lt;size=60%&gt;st&lt;/size&gt; place" duration="1"
                      ease="Linear"/>)",
         typing);
    typing->Instance()->Restart();
    // Looking after each frame catches a half-typed tag at whatever step it would appear; 70
    // frames run past the one-second end.
    for (int i = 0; i < 70; ++i) {
        Frames(1, 1.0 / 60.0);
        auto shown = RichText::StripTags(label->text);
        EXPECT_EQ(shown.find('<'), std::string::npos) << label->text;
    }
    EXPECT_EQ(RichText::StripTags(label->text), "1st place");
}

TEST_F(LabelContent, ColourTweensMoveTheLabel) {
    Node& n = Root();
    Label* label = nullptr;
    Read(n, R"(<Label text="fade"/>)", label);
    Tween* fade = nullptr;
    Read(n, R"(<Tween id="Fade" property="alpha" from="1" to="0" duration="0.5" ease="Linear"/>)", fade);
    fade->Instance()->Restart();
    // Forty frames are about 0.67 seconds, past the 0.5 second duration, so alpha must rest on
    // exactly 0.
    Frames(40, 1.0 / 60.0);
    EXPECT_FLOAT_EQ(label->color.a, 0);
}

} // namespace
} // namespace gf
