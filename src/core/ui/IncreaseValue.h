#pragma once
// A number that counts from one amount to another, as the wallet does when coins arrive.

#include "engine/content/Fields.h"
#include "engine/scene/Ref.h"
#include "engine/text/Label.h"

#include <functional>
#include <string>

namespace gf {

class IncreaseValue final : public Behaviour {
public:
    Ref<Label> valueTxt;
    FIELDS(valueTxt)

    void SetStartValue(int start);
    void SetValueTotal(int total) { valueTotal = total; }
    void SetDelay(float seconds) { delay = seconds; }
    /// "[value]" in the template stands for the number; empty shows the number alone.
    void SetValueText(std::string text) { valueText = std::move(text); }
    /// Receives the fraction counted, 0..1, each frame of the count.
    void SetOnUpdateValue(std::function<void(float)> callback) { onUpdateValue = std::move(callback); }
    /// Starts the count over `time` seconds after the delay.
    void SetTimeTotal(float time, bool force = true);
    /// The next frame shows the final amount.
    void Complete() { currentTime = timeTotal + delay; }

    bool IsFinished() const { return finished; }
    int GetValue() const { return value; }
    void UpdateText();

protected:
    void Update() override;

private:
    float timeTotal = -1;
    int valueTotal = 0, valueStart = 0, value = 0;
    float delay = 0;
    std::string valueText;
    float currentTime = 0;
    bool finished = false;
    std::function<void(float)> onUpdateValue;
};

} // namespace gf
