/*
 * Counts an experience value from its old to its new amount on a bar and a label, crossing level
 * borders on the way. ProgressSettings takes the widgets and plays the opening animation,
 * StartRange supplies the numbers, and Update then derives the value from the elapsed time. At a
 * border the range moves to the neighbouring level and LevelChange pauses the count until its
 * animation has played.
 */
#include "session/end/stats/GameInterfaceEndGameStatsBarProgress.h"

#include "core/ui/AnimatorUtilities.h"
#include "core/ui/InputUtilities.h"
#include "session/end/stats/GameInterfaceEndGameStats.h"

#include "engine/time/Time.h"

#include <algorithm>

namespace gf {

void GameInterfaceEndGameStatsBarProgress::ProgressSettings(const RaceGameStatisticsCar& row, Ref<Image> fill,
                                                            Ref<Label> text) {
    statatistics = row;
    expFill = std::move(fill);
    expText = std::move(text);
    StartTask(StartBar());
}

void GameInterfaceEndGameStatsBarProgress::StartRange(int old, int startLevel, int base, int max, int diff) {
    expStart = expCurrent = old;
    level = startLevel;
    expBase = base;
    expMax = max;
    expDiff = diff;
    startTime = 0;
    levelChange = false;
}

Task<> GameInterfaceEndGameStatsBarProgress::StartBar() {
    if (!animationStart.empty()) {
        AnimatorUtilities::AnimateElement(animationStart, true);
        co_await AnimatorUtilities::WaitForDOTweenAnimation(animationStart);
    }
    Play();
}

void GameInterfaceEndGameStatsBarProgress::ShowValue(int value, int total, float fill) {
    if (expText) expText->SetText(GameInterfaceEndGameStats::ExpText(value, total));
    GameInterfaceEndGameStats::BarPct(expFill.Get(), fill);
}

void GameInterfaceEndGameStatsBarProgress::Update() {
    if (!IsPlaying()) return;
    // A click jumps to the final value. It is read before the pause check, so a click during a
    // level change still counts afterwards.
    if (InputUtilities::DetectClick()) startTime = newExpSeconds;
    if (levelChange) return;
    startTime += Time::DeltaTime();
    float p = newExpSeconds > 0 ? std::min(1.0f, startTime / newExpSeconds) : 1.0f;
    // From 80 with a difference of 50, half the time gives 105. The difference may be negative,
    // which counts down.
    int v = expStart + int(p * float(expDiff));
    // Equal base and max mean there is no further level to fill, so no level-up is tried and the
    // bar shows full.
    if (expMax != expBase && v >= expMax) {
        int oldMax = expMax;
        ++level;
        // The old top becomes the new bottom: with 0 to 100 and a value of 105, the next range
        // starts at 100 while label and bar first show 100/100, full.
        expBase = oldMax;
        expMax = LevelMaxExp(level);
        if (expMax >= oldMax) StartTask(LevelChange(animationLevelUp, true));
        if (oldMax >= 1 && expText) expText->SetText(GameInterfaceEndGameStats::ExpText(oldMax, oldMax));
        GameInterfaceEndGameStats::BarPct(expFill.Get(), 1);
    } else if (v < expBase) {
        // Falling from 105 to 95 in the range 100 to 250 first shows 100/250 with an empty bar;
        // the top of the range then becomes 100 and its base the maximum of the level below.
        ShowValue(expBase, expMax, 0);
        expMax = expBase;
        --level;
        expBase = LevelMaxExp(level - 1);
        StartTask(LevelChange(animationLevelDown, false));
    } else {
        // Equal bounds would divide by zero, hence the fixed full bar.
        ShowValue(v, expMax, expMax == expBase ? 1.0f : float(v - expBase) / float(expMax - expBase));
    }
    expCurrent = v;
    // The final value may itself cross a border, so completion waits until no level change is
    // running.
    if (p >= 1 && !levelChange) Complete();
}

// The numbers are swapped between the tag's opening and closing animations; an empty tag swaps
// them without animating. Update does not count while levelChange is set.
Task<> GameInterfaceEndGameStatsBarProgress::LevelChange(std::string tag, bool up) {
    levelChange = true;
    if (!tag.empty()) {
        AnimatorUtilities::AnimateElement(tag, true);
        co_await AnimatorUtilities::WaitForDOTweenAnimation(tag);
    }
    if (up)
        SetLevelUp();
    else
        SetLevelDown();
    if (!tag.empty()) {
        AnimatorUtilities::AnimateElement(tag, false);
        co_await AnimatorUtilities::WaitForDOTweenAnimation(tag);
    }
    levelChange = false;
}

void GameInterfaceEndGameStatsBarProgress::SetLevelUp() {
    GameInterfaceEndGameStats::BarPct(expFill.Get(), expBase == expMax ? 1.0f : 0.0f);
    if (expMax > 0 && expText) expText->SetText(GameInterfaceEndGameStats::ExpText(expBase, expMax));
}

void GameInterfaceEndGameStatsBarProgress::SetLevelDown() {
    // Counting down enters the lower level from its top, so the bar starts full.
    ShowValue(expMax, expMax, 1);
}

} // namespace gf
