#pragma once
// A world with the shipped fonts and string tables, as the game starts them.

#include "engine/text/Localization.h"
#include "engine/text/TextSystem.h"
#include "support/EngineTest.h"

namespace gf::test {

class TextTest : public EngineTest {
protected:
    TextTest() {
        world->AddSubsystem(text);
        world->AddSubsystem(strings);
    }
    ~TextTest() override {
        world->RemoveSubsystem(strings);
        world->RemoveSubsystem(text);
    }

    TextSystem text;
    Localization strings;
};

} // namespace gf::test
