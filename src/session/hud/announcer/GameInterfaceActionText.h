#pragma once
// The race's announcer: a big line of text and a voice commenting on what the player's own car does. Each
// event picks a line from its authored set; one line shows and one waits. A line that does not outrank both
// is dropped, never queued behind them, so the announcer always speaks of what just happened.

#include "session/hud/announcer/GameInterfaceActionTextCreate.h"

#include "engine/anim/Animator.h"
#include "engine/scene/Behaviour.h"
#include "engine/text/LocalizedLabel.h"

#include <optional>

namespace gf {

class RaceCar;

class GameInterfaceActionText final : public Behaviour {
public:
    static constexpr const char* ANIMATION_ON = "On";
    static constexpr const char* OPPONENT = "opponent";
    /// Longer names are cut, so that a shout still reads at its size.
    static constexpr int MAX_NAME = 16;
    static inline Ref<GameInterfaceActionText> data;

    /// Speaks the voices.
    Ref<Node> voiceOverSounds;
    /// Glows behind the lines that call for it.
    Ref<Node> flareObject;
    Ref<LocalizedLabel> textLocalizeStringEvent;
    Ref<Animator> animator;
    /// Shortest time a line stays.
    float minTime = 1;
    /// Seconds taken off a voice's tail when the line stays for its voice.
    float audioCut = 1;
    GameInterfaceActionTextStatisticsProps settings;
    GameInterfaceActionTextMultipleData presentation, takeDamage, suicide, suicideTooMuch, death, kill, killingSpree,
        tripleKill, weaponsReady, overtaking, lostPosition, tripleOvertaking, tripleLostPosition, endGamePosition,
        storyDefeat;
    std::vector<GameInterfaceActionTextFlipsData> flips;
    /// One set per race place, first place first.
    std::vector<GameInterfaceActionTextMultipleData> almostThere;
    FIELDS(voiceOverSounds, flareObject, textLocalizeStringEvent, animator, minTime, audioCut, settings, presentation,
           takeDamage, suicide, suicideTooMuch, death, kill, killingSpree, tripleKill, weaponsReady, overtaking,
           lostPosition, tripleOvertaking, tripleLostPosition, endGamePosition, storyDefeat, flips, almostThere)

    ActionTextLine next;
    ActionTextLine current;
    GameInterfaceActionTextStatistics statistics;
    int lastClipId = 0;
    /// Race seconds since the start.
    float startTime = 0;

    /// The roll-call's line, its voice ending with the roll-call `maxSeconds` from now.
    void Presentation(float maxSeconds);
    /// The start counter's voice; it takes over from whatever shows.
    void Counter(AudioClip clip);
    void Flip(int total);
    void TakeDamage();
    /// The player's car destroyed `destroyed`.
    void Kill(const RaceCar& destroyed);
    /// The player's car was destroyed by `shooter`.
    void Death(const RaceCar& shooter);
    void Suicide();
    void Overtaking();
    void LostPosition();
    void WeaponsReady();
    /// The near-finish line, with the player's live place (from 1).
    void AlmostThere(int position);
    /// The final place (from 1), shown at once over anything else.
    void EndGamePosition(int position);
    /// An opponent won the story race.
    void StoryDefeat(const RaceCar& winner);

    /// Queues by priority; a null line is ignored.
    void AddAction(ActionTextLine line);
    void ResetCurrentAction();
    /// The higher of the shown line's priority (-1 when none) and the queued one's.
    int GetCurrentPriority() const;
    /// Takes the line off the screen at once, and drops the one waiting: an end banner lands where it shows.
    void Hide();
    /// The name as the shout shows it: cut to MAX_NAME characters with an ellipsis.
    static std::string ShortName(const std::string& name);

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    Task<> Show(ActionTextLine line);
    Task<> PlayVoice(ActionTextLine line);
    static std::string UserName(const RaceCar& car);
};

} // namespace gf
