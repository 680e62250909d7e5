/*
 * Counts a stretch of milliseconds down frame by frame and shows it through a localized text.
 * StartTimer reads the clock once and resets the state; from then on Update subtracts frame time,
 * so a later change of the clock has no effect on a running countdown. Update passes whole seconds
 * to the callback and to Show, which touches the text only when its wording changes.
 */
#include "menus/common/MenuTimer.h"

#include "core/data/utilities/DateUtilities.h"
#include "core/ui/LocalizationUtilities.h"
#include "engine/content/Registry.h"
#include "engine/time/Time.h"

#include <algorithm>
#include <chrono>
#include <limits>

namespace gf {

GF_BEHAVIOUR(MenuTimer);

void MenuTimer::StartTimer(const std::string& expiresAt, MenuTimerOptions options) {
    StartTimer(DateUtilities::ParseDate(expiresAt).value_or(DateTime{}), std::move(options));
}

void MenuTimer::StartTimer(DateTime expiresAt, MenuTimerOptions options) {
    expiresData = expiresAt;
    auto now = DateUtilities::Now();
    // A past date starts at 0, not below, so it still goes through expiry and waits the full
    // expiresWating before the action.
    expiresTime = std::max(0.0, double((expiresAt - now).count()));
    // The entry is noted on the first start, before "expired" can take its place.
    if (auto* text = timerLocalizeStringEvent.Get()) {
        if (countdownKey.empty()) countdownKey = text->Entry().key;
        // A timer that said "expired" counts down again on its own entry.
        if (isExpired && text->Entry().key != countdownKey) text->SetKey(countdownKey);
    }
    // Cleared only after the check above, which needs to know how the last run ended.
    isExpired = false;
    active = true;
    // No countdown gives -1, so the first whole second is reported even when it equals the last
    // one of the previous run.
    seconds = -1;
    oldText = "";
    expiresWating = options.expiresWating;
    showText = options.showText;
    expiresAction = std::move(options.expiresAction);
    updateAction = std::move(options.updateAction);
}

void MenuTimer::Update() {
    if (!active) return;
    if (expiresTime < -double(expiresWating)) {
        active = false;
        if (expiresAction) expiresAction();
        return;
    }
    expiresTime -= double(Time::UnscaledDeltaTime()) * 1000.0;
    if (expiresTime < 0) {
        if (!isExpired) {
            if (auto* text = timerLocalizeStringEvent.Get(); text && showText)
                LocalizationUtilities::UpdateReference(*text, "expired");
            isExpired = true;
        }
        return;
    }
    // An offer that never ends counts down from further away than an int's seconds reach.
    int s = int(std::min(expiresTime / 1000.0, double(std::numeric_limits<int>::max())));
    // 61500 ms and 61020 ms both give 61; the callback and Show run again at 60.
    if (s == seconds) return;
    seconds = s;
    if (updateAction) updateAction(s);
    Show();
}

void MenuTimer::Show() {
    TimeValues parts = DateUtilities::FormatDateToTimer(seconds, 2);
    // With hours and minutes on show, most new seconds leave the wording as it was, and the text
    // is not rebuilt.
    if (parts.text == oldText) return;
    oldText = parts.text;
    isExpired = false;
    auto* text = timerLocalizeStringEvent.Get();
    if (!text) return;
    using Table = LocalizationUtilities::TableName;
    for (int n = 1; n <= 2; ++n) {
        std::string value = "value" + std::to_string(n), simb = "simb" + std::to_string(n);
        bool has = std::size_t(n - 1) < parts.values.size() && !parts.values[n - 1].simb.empty();
        if (has) {
            LocalizationUtilities::SetLocalVariable(*text, value, int32_t(parts.values[n - 1].value));
            LocalizationUtilities::SetLocalVariable(*text, Table::General, simb, parts.values[n - 1].simb);
        } else {
            // The shared "none" entry reads as a word: a missing part shows nothing.
            LocalizationUtilities::SetLocalVariable(*text, value, "");
            LocalizationUtilities::SetLocalVariable(*text, simb, "");
        }
    }
    LocalizationUtilities::RefreshText(*text);
}

} // namespace gf
