/*
 * Checks that behaviours written as XML come out with the right fields, and that bad names are
 * reported with their place in the text. A helper finds the behaviour type by element name,
 * creates and reads it, runs the deferred work and only then collects the errors. The behaviour
 * joins its node last, and the tests inspect it there.
 */
#include "engine/content/Registry.h"
#include "engine/render/CameraRig.h"
#include "engine/render/SpriteRenderer.h"
#include "support/EngineTest.h"

namespace gf::test {
namespace {

// Reads one behaviour element through the registry, as a scene file would.
class RenderContentTest : public EngineTest {
protected:
    // Sprite names can only be resolved once the atlas is loaded.
    RenderContentTest() { SpriteAtlas::Load(SpriteAtlas::DefaultFolder()); }

    // T has to be the class registered under the element's name, because the result is cast
    // without a check. Errors are handed back rather than asserted, so a test can expect them.
    template <class T>
    T& Read(const std::string& xml, std::vector<std::string>& errors) {
        text = xml;
        doc.load_string(text.c_str());
        Node& n = OpenScene().CreateRoot("Thing");
        // Gives target="Car" in the XML a node to refer to.
        n.CreateChild("Car");
        auto element = doc.document_element();
        const BehaviourType* type = Registry::FindBehaviour(element.name());
        EXPECT_NE(type, nullptr) << element.name();
        auto behaviour = type->create();
        ContentContext context("scene.xml", text);
        ContentReader reader(element, context, &n);
        type->read(*behaviour, reader);
        reader.Finish();
        // Has to come before the errors are copied, or those raised by deferred work would be
        // missing.
        context.RunDeferred();
        errors = context.Errors();
        n.AddBehaviour(behaviour);
        return static_cast<T&>(*behaviour);
    }

    std::string text;
    pugi::xml_document doc;
};

TEST_F(RenderContentTest, SpriteRendererReadsSpriteLayerAndBlend) {
    std::vector<std::string> errors;
    auto& r = Read<SpriteRenderer>(
        R"(<SpriteRenderer sprite="cars/wheel" sortingLayer="Foreground" sortingOrder="3" blend="Additive" color="#ff000080" flipX="true"/>)",
        errors);
    // The message is evaluated only if the check fails, so front() is not called on an empty list.
    EXPECT_TRUE(errors.empty()) << errors.front();
    EXPECT_EQ(r.sprite, Sprite::Find("cars/wheel"));
    EXPECT_EQ(r.sortingLayer.Name(), "Foreground");
    EXPECT_EQ(r.sortingOrder, 3);
    EXPECT_EQ(r.blend, BlendMode::Additive);
    // The last hex pair is alpha: 80 is 128 of 255.
    EXPECT_EQ(r.color, Color(1, 0, 0, 128 / 255.0f));
    EXPECT_TRUE(r.flipX);
}

TEST_F(RenderContentTest, UnknownSpritesAndLayersAreErrorsWithTheirLine) {
    std::vector<std::string> errors;
    // The comment pushes the element to the second line and its attributes to the third and
    // fourth; the error names the line where the element starts.
    Read<SpriteRenderer>("<!-- a wheel -->\n<SpriteRenderer\n  sprite=\"cars/wheel-square\"\n  sortingLayer=\"Sky\"/>",
                         errors);
    // Asserted, not just expected, because both entries are indexed next.
    ASSERT_EQ(errors.size(), 2u);
    // Joined so that the two messages may come in either order.
    std::string all = errors[0] + "\n" + errors[1];
    EXPECT_NE(errors[0].find("scene.xml:2"), std::string::npos) << errors[0];
    EXPECT_NE(all.find("no sprite named 'cars/wheel-square'"), std::string::npos) << all;
    EXPECT_NE(all.find("no sorting layer named 'Sky'"), std::string::npos) << all;
}

TEST_F(RenderContentTest, CameraRigReadsTargetsAndPresets) {
    std::vector<std::string> errors;
    auto& rig = Read<CameraRig>(R"(<CameraRig horizontalFollowSmoothness="0.3" cinematicEndDuration="2">
  <followTargets><item target="Car" verticalInfluence="0.5" offset="0 2"/></followTargets>
  <cinematicTargets><item target="Car" easeInDuration="1.5" holdDuration="0.5" zoom="12" easeType="EaseOut"/></cinematicTargets>
  <shakePresets><item name="Turbo" amplitude="0.2 0.4" duration="0.3"/><item name="Death" rotation="3"/></shakePresets>
  <forwardFocus enabled="false" lookAhead="0.4"/>
</CameraRig>)",
                                errors);
    EXPECT_TRUE(errors.empty()) << errors.front();
    EXPECT_FLOAT_EQ(rig.horizontalFollowSmoothness, 0.3f);
    ASSERT_EQ(rig.FollowTargetCount(), 1);
    // The name must have been resolved to the very child node, not merely stored.
    EXPECT_EQ(rig.FollowTarget(0)->target.Get(), rig.node().Find("Car"));
    EXPECT_FLOAT_EQ(rig.FollowTarget(0)->verticalInfluence, 0.5f);
    ASSERT_EQ(rig.cinematicTargets.size(), 1u);
    EXPECT_EQ(rig.cinematicTargets[0].easeType, EaseType::EaseOut);
    EXPECT_FLOAT_EQ(rig.cinematicTargets[0].zoom, 12);
    ASSERT_EQ(rig.shakePresets.size(), 2u);
    EXPECT_EQ(rig.shakePresets[0].amplitude, Vec2(0.2f, 0.4f));
    EXPECT_FALSE(rig.forwardFocus.enabled);
    // This preset gives only a rotation. It must still be found by name and start, with amplitude
    // and duration left at their defaults.
    EXPECT_TRUE(rig.Shake("Death"));
}

} // namespace
} // namespace gf::test
