#pragma once
// A world with the shipped fonts and string tables, as the game starts them.

#include "engine/text/Localization.h"
#include "engine/text/TextSystem.h"
#include "support/EngineTest.h"

#include <pugixml.hpp>

namespace gf::test {

class TextTest : public EngineTest {
protected:
    TextTest() {
        world->AddSubsystem(text);
        world->AddSubsystem(strings);
    }
    ~TextTest() override {
        scene.reset();
        world.reset(); // labels go before the fonts they hold
    }

    /// A behaviour read from one XML element as scenes read it; returns the errors, with file and line.
    template <class T>
    std::vector<std::string> Read(Node& node, const std::string& xml, T*& out) {
        node.SetActive(false);
        auto behaviour = std::make_shared<T>();
        pugi::xml_document doc;
        EXPECT_TRUE(doc.load_string(xml.c_str())) << xml;
        ContentContext context("scenes/Test.xml", xml);
        ContentReader reader(doc.first_child(), context, &node);
        behaviour->VisitFields(reader);
        reader.Finish();
        context.RunDeferred();
        out = behaviour.get();
        node.AddBehaviour(behaviour);
        node.SetActive(true);
        return context.Errors();
    }

    TextSystem text;
    Localization strings{"content", "en"}; // not the machine's language
};

} // namespace gf::test
