#pragma once
// Keeps the speed streaks beside the announcer's shout, whatever its length: each side sits `gap` units
// from the text's ends as it is laid out now.

#include "engine/scene/Behaviour.h"
#include "engine/text/Label.h"
#include "engine/ui/RectTransform.h"

namespace gf {

class GameInterfaceActionTextStreaks final : public Behaviour {
public:
    Ref<Label> text;
    Ref<RectTransform> left, right;
    float gap = 12;
    FIELDS(text, left, right, gap)

protected:
    void LateUpdate() override;
};

} // namespace gf
