#pragma once
// Progress between two marks that counts up from where it last stood, e.g. a mission's progress since the
// last visit. The fill and the "current/total" text move together; a tap can skip to the end.

#include "core/ui/SkewedImage.h"
#include "engine/content/Fields.h"
#include "engine/scene/Ref.h"
#include "engine/text/Label.h"

namespace gf {

class BarProgress final : public Behaviour {
public:
    float seconds = 1;
    Ref<SkewedImage> fill;
    /// Optional: without it only the fill moves.
    Ref<Label> text;
    FIELDS(seconds, fill, text)

    /// The bar spans baseValue .. total; it counts from startValue (baseValue when 0 or less) to current after
    /// delay seconds.
    void Initialize(int current, int total, int baseValue, int startValue, float delay, bool clickSkip);

    float Fill() const;

protected:
    void Update() override;

private:
    void Draw();

    float time = 0;
    int total = 0, current = 0, baseValue = 0, startValue = 0;
    float delay = 0;
    bool clickSkip = false;
};

} // namespace gf
