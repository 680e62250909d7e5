#pragma once
// A button whose whole face answers a press: every graphic under the target graphic (socket, ring, icon)
// cross-fades to the colour of the new state, not the target alone.

#include "engine/ui/Button.h"

#include <vector>

namespace gf {

class MultiImageButtonTarget final : public Button {
public:
    Color normalColor{1, 1, 1, 1};
    Color highlightedColor{1, 1, 1, 1};
    Color pressedColor{0.78f, 0.78f, 0.78f, 1};
    Color selectedColor{1, 1, 1, 1};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    /// Seconds of the cross-fade, in real time so that a paused game's menus still answer.
    float fadeDuration = 0.1f;
    FIELDS_EXTEND(Button, normalColor, highlightedColor, pressedColor, selectedColor, disabledColor, fadeDuration)

    enum class State : uint8_t { Normal, Highlighted, Pressed, Selected, Disabled };
    State CurrentState() const { return state; }
    Color StateColor(State s) const;

protected:
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    State Wanted() const;
    void Fade(State to, bool instant);

    State state = State::Normal;
    std::vector<Graphic*> faces;
    std::vector<Color> from;
    Color to{1, 1, 1, 1};
    float elapsed = 0, duration = 0;
};

} // namespace gf
