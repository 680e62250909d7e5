#pragma once
// A countdown text: the two largest units left ("2 h 5 min"), "expired" once the time is up, and an action a
// fixed wait after that. The text's entry takes the variables value1, simb1, value2 and simb2.
//
//   <MenuTimer timerLocalizeStringEvent="Time"/>
//   timer->StartTimer(season.end, {.expiresAction = [this] { Refresh(); }});

#include "core/data/utilities/DateUtilities.h"
#include "engine/content/Fields.h"
#include "engine/scene/Behaviour.h"
#include "engine/text/LocalizedLabel.h"

#include <functional>
#include <string>

namespace gf {

struct MenuTimerOptions {
    std::function<void()> expiresAction;
    /// Milliseconds after expiry before the action runs.
    int expiresWating = 2000;
    /// Show "expired" when the time is up; false keeps the last countdown text.
    bool showText = true;
    /// Hears the whole seconds left each time that number changes.
    std::function<void(int)> updateAction;
};

class MenuTimer final : public Behaviour {
public:
    Ref<LocalizedLabel> timerLocalizeStringEvent;
    FIELDS(timerLocalizeStringEvent)

    DateTime expiresData{};
    int seconds = -1;
    std::string oldText;
    /// Milliseconds left; negative after expiry.
    double expiresTime = 0;
    bool isExpired = false;
    bool active = false;
    int expiresWating = 2000;
    bool showText = true;
    std::function<void()> expiresAction;
    std::function<void(int)> updateAction;

    /// An en-US date text; one that does not parse counts as already past.
    void StartTimer(const std::string& expiresAt, MenuTimerOptions options = {});
    void StartTimer(DateTime expiresAt, MenuTimerOptions options = {});
    /// No action runs after a stop.
    void Stop() { active = false; }

protected:
    void Update() override;

private:
    /// The countdown's own entry, taken back when a timer that said "expired" starts again.
    std::string countdownKey;
    void Show();
};

} // namespace gf
