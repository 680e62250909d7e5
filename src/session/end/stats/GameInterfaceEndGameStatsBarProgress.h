#pragma once
// A bar that carries a value from before the race to after it across level boundaries: it fills to the end of
// a level, holds while the level tween plays, then goes on in the next level's range (or empties and drops a
// level on a loss). A tap jumps to the final value; the level tweens still play one by one.

#include "session/end/GameInterfaceEndGameStatus.h"
#include "session/flow/RaceGameStatistics.h"

#include "engine/text/Label.h"
#include "engine/ui/Image.h"

#include <string>

namespace gf {

class GameInterfaceEndGameStatsBarProgress : public GameInterfaceEndGameStatus {
public:
    /// Seconds from the old value to the new one.
    float newExpSeconds = 1;
    FIELDS(newExpSeconds)

    RaceGameStatisticsCar statatistics;
    Ref<Image> expFill;
    Ref<Label> expText;
    // Tween ids; "" plays nothing.
    std::string animationStart, animationLevelUp, animationLevelDown;
    float startTime = 0;
    /// A level tween runs; the bar holds meanwhile.
    bool levelChange = false;
    int level = 0;
    int expBase = 0, expMax = 0;
    int expCurrent = 0, expStart = 0;
    int expDiff = 0;

    /// Where `level` ends, which is also where the next one starts.
    virtual int LevelMaxExp(int level) = 0;
    virtual void SetLevelUp();
    virtual void SetLevelDown();

    void ProgressSettings(const RaceGameStatisticsCar& row, Ref<Image> fill, Ref<Label> text);

protected:
    GameInterfaceEndGameStatsBarProgress() = default;
    void Update() override;
    /// Sets the start value and the level's range from it.
    void StartRange(int old, int startLevel, int base, int max, int diff);

private:
    Task<> StartBar();
    Task<> LevelChange(std::string tag, bool up);
    void ShowValue(int text, int total, float fill);
};

} // namespace gf
