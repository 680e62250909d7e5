#pragma once
// The click every button and toggle makes as it is pressed, from one source that outlives the scenes. A button that
// plays a sound of its own, or a race control held down, is marked quiet in its content.
//
//   <Node name="Click"><AudioSource clip="sfx/button-click" group="Effects"/><ButtonPressSound click="."/></Node>

#include "engine/audio/AudioSource.h"
#include "engine/content/Fields.h"
#include "engine/scene/Ref.h"

namespace gf {

class ButtonPressSound final : public Behaviour {
public:
    Ref<AudioSource> click;
    FIELDS(click)

protected:
    void Awake() override;
};

} // namespace gf
