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
        auto errors = ReadBehaviour(node, xml, out);
        node.SetActive(true);
        return errors;
    }

    TextSystem text;
    Localization strings{"content", "en"}; // not the machine's language
};

} // namespace gf::test
