/*
 * Each frame Update compares the state the button wants with the one it shows and, when they
 * differ, starts a fade towards the new state's colour. Fade records the faces, their starting
 * tints and the goal; Update then blends between them by elapsed time.
 */
#include "core/ui/MultiImageButtonTarget.h"

#include "engine/content/Registry.h"
#include "engine/time/Time.h"

namespace gf {

GF_BEHAVIOUR(MultiImageButtonTarget);

Color MultiImageButtonTarget::StateColor(State s) const {
    switch (s) {
    case State::Normal:
        return normalColor;
    case State::Highlighted:
        return highlightedColor;
    case State::Pressed:
        return pressedColor;
    case State::Selected:
        return selectedColor;
    case State::Disabled:
        return disabledColor;
    }
    return {1, 1, 1, 1};
}

void MultiImageButtonTarget::Awake() {
    // The state colours replace the plain tints of a button.
    pressedTint = disabledTint = {1, 1, 1, 1};
}

void MultiImageButtonTarget::Start() {
    Button::Start();
    state = Wanted();
    Fade(state, true);
}

MultiImageButtonTarget::State MultiImageButtonTarget::Wanted() const {
    // Disabled outranks a press, so a button switched off while held fades to the disabled colour.
    if (!interactable) return State::Disabled;
    return Pressed() ? State::Pressed : State::Normal;
}

void MultiImageButtonTarget::Fade(State target, bool instant) {
    // The faces are gathered anew at each state change, so a graphic added later joins at the next
    // one.
    faces.clear();
    from.clear();
    if (Graphic* g = targetGraphic.Get())
        for (Graphic* face : g->node().GetAllInChildren<Graphic>(true)) {
            faces.push_back(face);
            // Starting from the present tint lets a fade interrupted halfway turn back without a
            // jump.
            from.push_back(face->stateTint);
        }
    to = StateColor(target);
    elapsed = 0;
    duration = instant ? 0 : fadeDuration;
    if (duration <= 0)
        for (Graphic* face : faces) face->stateTint = to;
}

void MultiImageButtonTarget::Update() {
    if (State wanted = Wanted(); wanted != state) {
        state = wanted;
        Fade(state, false);
    }
    // An instant fade leaves both at 0, so it ends here.
    if (elapsed >= duration) return;
    elapsed += Time::UnscaledDeltaTime();
    float t = duration > 0 ? Clamp01(elapsed / duration) : 1;
    for (size_t i = 0; i < faces.size(); ++i) faces[i]->stateTint = Color::Lerp(from[i], to, t);
}

} // namespace gf
