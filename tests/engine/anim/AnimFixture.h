#pragma once
// A world with the animation module running, and behaviours built from content snippets the way scenes
// build them.

#include "engine/anim/TweenSystem.h"
#include "engine/anim/TweenTargets.h"
#include "engine/content/ContentReader.h"
#include "support/EngineTest.h"

#include <pugixml.hpp>

namespace gf::test {

class AnimTest : public EngineTest {
protected:
    AnimTest() { world->AddSubsystem(system); }
    ~AnimTest() override {
        scene.reset();
        world.reset(); // objects go before the system they registered with
    }

    /// A behaviour read from one XML element, woken as content wakes it: fields first, then Awake.
    template <class T>
    T& AddFrom(Node& node, const std::string& xml, int expectedErrors = 0) {
        bool wasActive = node.ActiveSelf();
        node.SetActive(false);
        auto behaviour = std::make_shared<T>();
        pugi::xml_document doc;
        EXPECT_TRUE(doc.load_string(xml.c_str())) << xml;
        ContentContext context("test.xml", xml);
        ContentReader reader(doc.first_child(), context, &node);
        behaviour->VisitFields(reader);
        reader.Finish();
        context.RunDeferred();
        EXPECT_EQ(int(context.Errors().size()), expectedErrors)
            << (context.Errors().empty() ? std::string() : context.Errors().front());
        lastErrors = context.Errors();
        T& ref = *behaviour;
        node.AddBehaviour(behaviour);
        node.SetActive(wasActive);
        return ref;
    }

    TweenSystem system;
    std::vector<std::string> lastErrors;
};

/// A colour that tweens can move, as images and sprites offer it.
class Swatch : public Behaviour, public ColorTweenTarget {
public:
    Color color{1, 1, 1, 1};
    Color TweenColor() const override { return color; }
    void SetTweenColor(Color c) override { color = c; }
};

/// A label that text tweens type into.
class Typewriter : public Behaviour, public TextTweenTarget {
public:
    std::string text;
    std::string TweenText() const override { return text; }
    void SetTweenText(std::string t) override { text = std::move(t); }
};

} // namespace gf::test
