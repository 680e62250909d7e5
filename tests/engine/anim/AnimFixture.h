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
        T* behaviour = nullptr;
        lastErrors = ReadBehaviour(node, xml, behaviour, "test.xml");
        EXPECT_EQ(int(lastErrors.size()), expectedErrors) << (lastErrors.empty() ? std::string() : lastErrors.front());
        return *behaviour;
    }

    TweenSystem system;
    std::vector<std::string> lastErrors;
};

/// A small car skeleton drawn with shipped art: a body, a wheel and an empty weapon slot, skins for each part.
inline const char* carSkeleton = R"(<skeleton>
  <bone name="root"/>
  <bone name="body" parent="root" y="1"/>
  <bone name="wheel" parent="body" x="2" y="-1" rotation="90"/>
  <slot name="body" bone="body" attachment="body"/>
  <slot name="wheel" bone="wheel" attachment="wheel"/>
  <slot name="weapon" bone="body"/>
  <skin name="default">
    <attachment slot="body" name="body" sprite="ui/plate-steel" size="4 1"/>
    <attachment slot="wheel" name="wheel" sprite="cars/wheel" size="1 1"/>
  </skin>
  <skin name="body/armoured"><attachment slot="body" name="body" sprite="cars/wheel" size="4 2"/></skin>
  <skin name="wheels/big"><attachment slot="wheel" name="wheel" sprite="cars/wheel" size="2 2"/></skin>
  <skin name="wheels/small"><attachment slot="wheel" name="wheel" sprite="cars/wheel" size="0.5 0.5"/></skin>
  <skin name="weapon/saw"><attachment slot="weapon" name="saw" sprite="cars/wheel" y="1"/></skin>
  <animation name="drive" duration="1">
    <bone name="wheel"><rotate time="0" value="0"/><rotate time="1" value="-360"/></bone>
    <event time="0.5" name="Bump"/>
  </animation>
  <animation name="hit" duration="0.4">
    <bone name="wheel"><rotate time="0" value="45"/></bone>
    <slot name="body"><color time="0" value="#ff0000"/><color time="0.4" value="#ffffff"/></slot>
  </animation>
  <animation name="bounce" duration="0.5">
    <bone name="body"><translate time="0" value="0 0"/><translate time="0.25" value="0 1"/><translate time="0.5" value="0 0"/></bone>
  </animation>
</skeleton>)";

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
