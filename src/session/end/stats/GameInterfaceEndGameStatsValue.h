#pragma once
// One count-up row of the race counters or the chips: a title and a number that counts from 0.

#include "engine/scene/Behaviour.h"
#include "engine/text/Label.h"
#include "engine/text/LocalizedLabel.h"

#include <string>

namespace gf {

class IncreaseValue;

class GameInterfaceEndGameStatsValue final : public Behaviour {
public:
    Ref<LocalizedLabel> titleLocalizeStringEvent;
    Ref<Label> valueTxt;
    Ref<IncreaseValue> increaseScript;
    FIELDS(titleLocalizeStringEvent, valueTxt, increaseScript)

    float valueTime = 0;
    int value = 0;

    /// A title key of "" keeps the authored title.
    void Initialize(const std::string& titleKey, int target, float seconds);
    /// Small counts (under 5) show at once; the others count for the row's seconds.
    void StartAnimation();
    /// The next frame shows the total.
    void Finished();
    bool IsFinished() const;
    LocalizedLabel* LocalizeStringEvent() const { return titleLocalizeStringEvent.Get(); }
};

} // namespace gf
