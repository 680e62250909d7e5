#include "core/ui/ButtonPressSound.h"

#include "engine/content/Registry.h"
#include "engine/ui/Selectable.h"

namespace gf {

GF_BEHAVIOUR(ButtonPressSound);

void ButtonPressSound::Awake() {
    // The handle reads null once this source is gone, so a hook left behind plays nothing.
    Selectable::pressSound = [self = Ref<ButtonPressSound>(this)] {
        if (auto* me = self.Get())
            if (auto* s = me->click.Get()) s->Play();
    };
}

} // namespace gf
