#pragma once
// A key hint beside an on-screen control: shown where there is a keyboard (the desktop), hidden on phones.
// While its key is held the control it names sinks a little and the cap lights, as a press of the control
// itself would look.

#include "engine/content/Fields.h"
#include "engine/scene/Behaviour.h"

#include <string>

namespace gf {

class GameInterfaceControllerKeyHint final : public Behaviour {
public:
    /// The key's name, as the input system names it ("a").
    std::string key;
    /// The control the key stands for.
    Ref<Node> control;
    Color litColor{1, 0.78f, 0.12f, 1};
    FIELDS(key, control, litColor)

protected:
    void Awake() override;
    void Update() override;

private:
    bool shownHeld = false;
};

} // namespace gf
