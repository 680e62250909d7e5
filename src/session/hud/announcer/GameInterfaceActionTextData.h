#pragma once
// The announcer's lines: the authored sets it picks from and the one line it queues or shows, plus the
// streak bookkeeping that turns a kill into a triple kill or a spree.

#include "engine/audio/AudioClip.h"
#include "engine/content/Fields.h"

#include <optional>
#include <string>
#include <vector>

namespace gf {

/// One line to show. A line without text speaks only and leaves the big text as it was.
struct GameInterfaceActionTextData {
    bool flare = false;
    int priority = 0;
    AudioClip clip;
    /// Seconds between showing and speaking.
    float audioDelay = 0;
    /// A localisation key; empty for a voice-only line.
    std::string text;
    /// The name the line speaks of, set on the big text when this line shows, so that a dropped line
    /// never renames the one on screen.
    std::optional<std::string> opponent;
};

/// One authored line: its text key and the voices that may speak it.
struct GameInterfaceActionTextSingleData {
    std::string key;
    std::vector<AudioClip> clips;
    FIELDS(key, clips)
};

/// An authored set of interchangeable lines for one event.
struct GameInterfaceActionTextMultipleData {
    bool flare = false;
    int priority = 0;
    float audioDelay = 0;
    /// The earliest race second at which the set may speak.
    float startTime = 0;
    std::vector<GameInterfaceActionTextSingleData> data;
    FIELDS(flare, priority, audioDelay, startTime, data)
};

/// The line for landing a given number of flips.
struct GameInterfaceActionTextFlipsData {
    bool flare = false;
    int total = 0;
    int priority = 0;
    std::string key;
    std::vector<AudioClip> clips;
    FIELDS(flare, total, priority, key, clips)
};

struct GameInterfaceActionTextStatisticsProps {
    /// Every this many kills without dying is a spree; 0 never.
    int killingSpreeValue = 3;
    /// Every this many suicides gets the scolding line; 0 never.
    int suicideTooMuchValue = 4;
    float tripleKillsSeconds = 5;
    float positionsSeconds = 10;
    FIELDS(killingSpreeValue, suicideTooMuchValue, tripleKillsSeconds, positionsSeconds)
};

/// Streaks over wall-clock seconds. Each event records itself and answers which line it earns.
class GameInterfaceActionTextStatistics {
public:
    enum class KillLine { Kill, KillingSpree, TripleKill };
    enum class SuicideLine { Suicide, SuicideTooMuch };

    explicit GameInterfaceActionTextStatistics(GameInterfaceActionTextStatisticsProps settings = {})
        : props(settings) {}

    KillLine Kill(double now);
    void Death();
    SuicideLine Suicide();
    /// Whether this is the third place gained (or lost) within `positionsSeconds`.
    bool Overtaking(double now);
    bool LostPosition(double now);

    std::vector<double> kills;
    int killsInRow = 0;
    int suicides = 0;
    int deaths = 0;
    std::vector<double> overtaking;
    std::vector<double> lostPosition;
    GameInterfaceActionTextStatisticsProps props;

private:
    static bool ThirdWithin(const std::vector<double>& times, double now, float seconds);
};

} // namespace gf
