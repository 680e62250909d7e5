/*
 * Announces race events with a text and a voice clip, one line at a time. An event method builds a
 * line, and AddAction keeps it as the single waiting line if its priority is high enough. Update
 * starts the waiting line once nothing is current, and Show holds it for the length of its voice
 * before freeing the place. Resetting the current line also cancels a voice that is still in its
 * delay, because the running tasks check whether their line is still the current one.
 */
#include "session/hud/announcer/GameInterfaceActionText.h"

#include "core/audio/AudioUtilities.h"
#include "core/ui/LocalizationUtilities.h"
#include "engine/content/Registry.h"
#include "engine/text/Utf8.h"
#include "engine/time/Time.h"
#include "engine/ui/Canvas.h"
#include "race/car/RaceCar.h"
#include "session/flow/RaceGame.h"

namespace gf {

GF_BEHAVIOUR(GameInterfaceActionText);

using Create = GameInterfaceActionTextCreate;

void GameInterfaceActionText::Awake() {
    data = this;
}

void GameInterfaceActionText::Start() {
    statistics = GameInterfaceActionTextStatistics(settings);
}

void GameInterfaceActionText::OnDestroy() {
    if (data == this) data = nullptr;
}

std::string GameInterfaceActionText::ShortName(const std::string& name) {
    return Utf8::Shorten(name, MAX_NAME);
}

std::string GameInterfaceActionText::UserName(const RaceCar& car) {
    const auto& player = car.Player();
    return player && player->user ? player->user->username : std::string();
}

void GameInterfaceActionText::Presentation(float maxSeconds) {
    AddAction(Create::GetPresentationData(presentation, lastClipId, maxSeconds));
}

void GameInterfaceActionText::Counter(AudioClip clip) {
    // Gives up the current line so that the counter need not outrank it. A waiting line is kept,
    // though, and the counter must still have a higher priority than that one.
    current = nullptr;
    AddAction(Create::GetCounterData(std::move(clip)));
}

void GameInterfaceActionText::Flip(int total) {
    AddAction(Create::GetFlipsData(flips, total, lastClipId));
}

void GameInterfaceActionText::TakeDamage() {
    AddAction(Create::GetMultipleData(takeDamage, lastClipId, startTime));
}

void GameInterfaceActionText::Kill(const RaceCar& destroyed) {
    // Each kill leads to one line at most. Only the plain kill names the destroyed opponent.
    switch (statistics.Kill(Time::Realtime())) {
    case GameInterfaceActionTextStatistics::KillLine::TripleKill:
        AddAction(Create::GetMultipleData(tripleKill, lastClipId, startTime));
        break;
    case GameInterfaceActionTextStatistics::KillLine::KillingSpree:
        AddAction(Create::GetMultipleData(killingSpree, lastClipId, startTime));
        break;
    case GameInterfaceActionTextStatistics::KillLine::Kill:
        AddAction(Create::GetOpponentData(kill, lastClipId, startTime, UserName(destroyed)));
        break;
    }
}

void GameInterfaceActionText::Death(const RaceCar& shooter) {
    // Counted first, so the statistics include the death even if its line is turned down for its
    // priority.
    statistics.Death();
    AddAction(Create::GetOpponentData(death, lastClipId, startTime, UserName(shooter)));
}

void GameInterfaceActionText::Suicide() {
    bool tooMuch = statistics.Suicide() == GameInterfaceActionTextStatistics::SuicideLine::SuicideTooMuch;
    AddAction(Create::GetMultipleData(tooMuch ? suicideTooMuch : suicide, lastClipId, startTime));
}

void GameInterfaceActionText::Overtaking() {
    bool triple = statistics.Overtaking(Time::Realtime());
    AddAction(Create::GetMultipleData(triple ? tripleOvertaking : overtaking, lastClipId, startTime));
}

void GameInterfaceActionText::LostPosition() {
    bool triple = statistics.LostPosition(Time::Realtime());
    AddAction(Create::GetMultipleData(triple ? tripleLostPosition : lostPosition, lastClipId, startTime));
}

void GameInterfaceActionText::WeaponsReady() {
    AddAction(Create::GetMultipleData(weaponsReady, lastClipId, startTime));
}

void GameInterfaceActionText::AlmostThere(int position) {
    if (position < 1 || almostThere.empty()) return;
    // With three entries, position 1 reads index 0 and position 5 is capped to index 2, the last.
    std::size_t index = std::min(std::size_t(position - 1), almostThere.size() - 1);
    AddAction(Create::GetMultipleData(almostThere[index], lastClipId, startTime));
}

void GameInterfaceActionText::EndGamePosition(int position) {
    if (position < 1) return;
    // The line is made before the reset, so if there is none for this position, whatever is on
    // show carries on.
    auto line = Create::GetSingleData(endGamePosition, std::size_t(position - 1), lastClipId, startTime);
    if (!line) return;
    ResetCurrentAction();
    // Shown directly, past the priority check and the waiting place.
    StartTask(Show(std::move(line)));
}

void GameInterfaceActionText::StoryDefeat(const RaceCar& winner) {
    // With both places empty the priority to beat is -1, so a line of priority 0 or more is
    // accepted and starts on a following Update.
    ResetCurrentAction();
    AddAction(Create::GetOpponentData(storyDefeat, lastClipId, startTime, UserName(winner)));
}

void GameInterfaceActionText::AddAction(ActionTextLine line) {
    if (!line) return;
    // Strictly higher only. With priority 3 on show and 5 waiting, another 5 is dropped, while a 6
    // replaces the waiting line and leaves the current one running. A replaced line is lost, not
    // queued.
    if (line->priority > GetCurrentPriority()) next = std::move(line);
}

void GameInterfaceActionText::ResetCurrentAction() {
    next = nullptr;
    current = nullptr;
}

int GameInterfaceActionText::GetCurrentPriority() const {
    // -1 stands for nothing on show, below a priority of 0.
    int priority = current ? current->priority : -1;
    if (next) priority = std::max(priority, next->priority);
    return priority;
}

void GameInterfaceActionText::Hide() {
    ResetCurrentAction();
    if (auto* a = animator.Get()) a->Play("Hidden");
    if (auto* group = node().Get<CanvasGroup>()) group->alpha = 0;
}

void GameInterfaceActionText::Update() {
    // Adds up frame times only once the race has started; this is the race time handed to the line
    // builders.
    if (auto* race = RaceGame::race.Get(); race && race->IsRaceStarted()) startTime += Time::DeltaTime();
    if (!current && next) {
        auto line = std::move(next);
        // The waiting place is emptied before the line starts, so events from now on can fill it
        // again.
        next = nullptr;
        StartTask(Show(std::move(line)));
    }
}

Task<> GameInterfaceActionText::Show(ActionTextLine line) {
    // Marks the owner of the display; the voice task and the end of this one compare against it.
    current = line;
    if (!line->text.empty()) {
        if (auto* text = textLocalizeStringEvent.Get()) {
            LocalizationUtilities::UpdateReference(*text, line->text);
            if (line->opponent) LocalizationUtilities::SetLocalVariable(*text, OPPONENT, ShortName(*line->opponent));
            LocalizationUtilities::RefreshText(*text);
        }
        if (auto* a = animator.Get()) a->SetTrigger(ANIMATION_ON);
        if (auto* flare = flareObject.Get()) flare->SetActive(line->flare);
    }
    // The voice runs as its own task, so its delay passes while the hold time is already counting.
    if (line->clip) StartTask(PlayVoice(line));
    float hold = minTime;
    // With a minTime of 2, a clip of 3 seconds, a delay of 0.5 and an audioCut of 0.25, the line
    // holds 3.25 seconds. A clip no longer than minTime holds for minTime alone, with the delay
    // left out.
    if (line->clip && line->clip.Length() > double(minTime))
        hold = float(line->clip.Length()) + line->audioDelay - audioCut;
    if (line->clip) lastClipId = Create::ClipId(line->clip);
    // The scale is read once, when the wait begins: a hold of 3 at scale 0.5 asks for 1.5, and a
    // later change of scale does not alter that figure.
    co_await Seconds(hold * Time::TimeScale());
    // Another line may have taken over during the wait, and its place must not be cleared.
    if (current == line) current = nullptr;
}

Task<> GameInterfaceActionText::PlayVoice(ActionTextLine line) {
    if (line->audioDelay > 0) co_await Seconds(line->audioDelay);
    // Checked after the delay, so a line that was replaced or hidden in the meantime stays silent.
    if (current == line) AudioUtilities::PlayAudio(voiceOverSounds.Get(), line->clip);
}

} // namespace gf
