/*
 * Runs one tween: elapsed time becomes eased progress, and progress becomes a value between two
 * endpoints that is written to the node. Startup fixes the endpoints the first time the tween is
 * used, and the control methods call it before they move time. Advance spends the delay, then
 * moves elapsed forwards or backwards until it meets an end. State is settled and written before a
 * listener is told, so listeners may restart, turn or kill the tween.
 */
#include "engine/anim/Tweener.h"

#include <cmath>
#include <limits>

namespace gf {
namespace {

// Byte offsets of each UTF-8 character start, plus the end.
std::vector<size_t> CharacterStarts(const std::string& s) {
    std::vector<size_t> out;
    // UTF-8 continuation bytes have the form 10xxxxxx; every other byte starts a character. "aé"
    // is three bytes and gives 0, 1, 3.
    for (size_t i = 0; i < s.size(); ++i)
        if ((static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) out.push_back(i);
    out.push_back(s.size());
    return out;
}

} // namespace

// Types the new text over the old, character by character, so no multi-byte character is cut. From
// "abc" to "wxyz" at 0.5, two of four characters are shown, giving "wx" plus the old "c". Progress
// is clamped because an overshooting ease can leave 0..1.
std::string TypedText(const std::string& from, const std::string& to, float progress) {
    auto toStarts = CharacterStarts(to);
    int total = int(toStarts.size()) - 1;
    int shown = std::min(total, std::max(0, RoundToInt(Clamp01(progress) * float(total))));
    std::string out = to.substr(0, toStarts[size_t(shown)]);
    auto fromStarts = CharacterStarts(from);
    if (shown < int(fromStarts.size()) - 1) out += from.substr(fromStarts[size_t(shown)]);
    return out;
}

Tweener::Tweener(std::string id, TweenSettings s, Node& node, const TweenProperty& p)
    : id(std::move(id)), settings(std::move(s)), target(node), property(&p) {}

// Negative loops mean endless, hence infinity, and zero loops count as one play. A 0.5 second
// tween with three loops lasts 1.5.
float Tweener::Duration(bool includeLoops) const {
    if (!includeLoops) return settings.duration;
    if (settings.loops < 0) return std::numeric_limits<float>::infinity();
    return settings.duration * float(std::max(1, settings.loops));
}

int Tweener::CompletedLoops() const {
    // Without a duration there is nothing to divide by, so the complete flag tells whether the
    // plays are done.
    if (settings.duration <= 0) return complete ? std::max(1, settings.loops) : 0;
    return int(std::floor(elapsed / settings.duration));
}

// Runs once; later plays reuse the same endpoints even if the node has since been moved by
// something else. An end that content left out takes the value the node has at this moment.
void Tweener::Startup() {
    if (initialized) return;
    initialized = true;
    Node* node = target.Get();
    if (!node) return;
    if (property->IsText()) {
        std::string current = property->ReadText(*node);
        fromText = settings.from.set ? settings.from.text : current;
        toText = settings.to.set ? settings.to.text : current;
        return;
    }
    glm::vec4 current = property->Read(*node);
    if (property->Relative()) {
        // Relative endpoints are offsets, so a missing side or component means zero, the rest
        // position, and not the node's current value.
        fromValue = settings.from.set ? property->Complete(settings.from, glm::vec4(0)) : glm::vec4(0);
        toValue = settings.to.set ? property->Complete(settings.to, glm::vec4(0)) : glm::vec4(0);
    } else {
        fromValue = settings.from.set ? property->Complete(settings.from, current) : current;
        toValue = settings.to.set ? property->Complete(settings.to, current) : current;
    }
}

// Finds the play that elapsed falls in and how far into it. With duration 0.5 and yoyo, elapsed
// 0.6 is play 1 at 0.1, so t is 0.2 and turns into 0.8 before easing.
float Tweener::Progress() const {
    float d = settings.duration;
    if (d <= 0) return complete ? 1.0f : 0.0f;
    double loop = std::floor(elapsed / d);
    double local = elapsed - loop * d;
    int plays = std::max(1, settings.loops);
    // At the exact end the division would start another play at t 0 and snap the node back. With
    // three loops of 0.5, elapsed 1.5 is held at play 2, t 1.
    if (settings.loops >= 0 && loop >= plays) {
        loop = plays - 1;
        local = d;
    }
    float t = float(local / d);
    if (settings.loopType == LoopType::Yoyo && std::fmod(loop, 2.0) == 1.0) t = 1 - t;
    return Evaluate(settings.ease, t, settings.overshoot);
}

void Tweener::Apply() {
    Node* node = target.Get();
    if (!node || !active) return;
    float t = Progress();
    if (property->IsText()) return property->WriteText(*node, TypedText(fromText, toText, t));
    // Progress may pass 1 under an overshooting ease; the value then goes beyond its end and comes
    // back.
    glm::vec4 v = fromValue + (toValue - fromValue) * t;
    if (property->Relative())
        offsets.Write(*property, *node, v);
    else
        property->Write(*node, v);
}

void Tweener::SetPlaying(bool play) {
    bool resumed = play && !playing;
    playing = play;
    // A tween still in its delay has not started moving; it reports play when the delay is over.
    if (resumed && (backwards || delayElapsed >= settings.delay)) onPlay.Invoke();
}

void Tweener::Restart(bool includeDelay) {
    if (!active) return;
    Startup();
    elapsed = 0;
    delayElapsed = includeDelay ? 0 : settings.delay;
    backwards = complete = false;
    Apply();
    // Cleared first so that SetPlaying sees a resume and reports play even if the tween was
    // already running.
    playing = false;
    SetPlaying(true);
}

void Tweener::PlayBackwards() {
    if (!active) return;
    Startup();
    backwards = true;
    complete = false;
    if (elapsed <= 0) {
        // Already at the start: nothing to play, but the group is now hidden.
        bool was = playing;
        playing = false;
        delayElapsed = 0;
        if (was) onRewind.Invoke();
        return;
    }
    SetPlaying(true);
}

void Tweener::PlayForward() {
    if (!active) return;
    Startup();
    backwards = false;
    // A finished tween stays at its end; Restart, or PlayBackwards first, is needed to see it move
    // again.
    if (complete) return;
    SetPlaying(true);
}

// Resumes in whichever direction the tween last had, and does nothing at that direction's end.
void Tweener::Play() {
    if (!active) return;
    Startup();
    if (backwards ? elapsed <= 0 : complete) return;
    SetPlaying(true);
}

void Tweener::Pause() {
    playing = false;
}

void Tweener::Rewind(bool includeDelay) {
    if (!active) return;
    Startup();
    elapsed = 0;
    // Otherwise the delay already served still counts, and the next play moves at once.
    if (includeDelay) delayElapsed = 0;
    playing = backwards = complete = false;
    Apply();
    onRewind.Invoke();
}

void Tweener::Complete() {
    // An endless tween has no end to jump to; its total is infinite.
    if (!active || settings.loops < 0) return;
    Startup();
    elapsed = Duration();
    delayElapsed = settings.delay;
    playing = backwards = false;
    bool was = complete;
    complete = true;
    Apply();
    // Completing again writes the end value again but does not report it twice.
    if (!was) onComplete.Invoke();
}

// Jumps past any delay and clamps to the tween's length: 2 seconds into a 1.5 second tween lands
// on 1.5 and marks it complete. No completion is reported. On an endless tween there is no upper
// limit.
void Tweener::Goto(float seconds, bool andPlay) {
    if (!active) return;
    Startup();
    double total = Duration();
    elapsed = std::clamp(double(seconds), 0.0, total);
    delayElapsed = settings.delay;
    complete = elapsed >= total;
    Apply();
    if (andPlay && !complete)
        SetPlaying(true);
    else if (!andPlay)
        playing = false;
}

void Tweener::ChangeEndValue(TweenValue value) {
    settings.to = std::move(value);
    // Before Startup the stored setting is enough; the endpoint will be made from it there.
    if (!initialized) return;
    Node* node = target.Get();
    if (!node) return;
    if (property->IsText())
        toText = settings.to.text;
    else
        toValue = property->Complete(settings.to, property->Relative() ? glm::vec4(0) : property->Read(*node));
    Apply();
}

void Tweener::Kill() {
    // No listener is told. The control methods that start or move a tween test active, so a killed
    // one cannot be revived.
    active = playing = false;
}

void Tweener::Advance(float scaledSeconds, float unscaledSeconds) {
    if (!active || !playing) return;
    // A tween keeps its time while its object is switched off: a panel hidden with its screen still finishes
    // closing, and waits on it end.
    if (!target.Get()) return;
    double dt = double(settings.unscaledTime ? unscaledSeconds : scaledSeconds) * settings.timeScale;
    if (dt <= 0) return;
    // Time left over from the delay goes into the movement: with a delay of 0.1, 0.08 served and a
    // step of 0.05, the tween moves by 0.03 in this frame. Playing backwards skips the delay.
    if (!backwards && delayElapsed < settings.delay) {
        delayElapsed += float(dt);
        if (delayElapsed < settings.delay) return;
        dt = delayElapsed - settings.delay;
        delayElapsed = settings.delay;
        onPlay.Invoke();
        if (!active || !playing || backwards) return; // a listener changed it
    }
    double total = Duration();
    if (!backwards) {
        elapsed += dt;
        if (elapsed >= total) {
            elapsed = total;
            // Set before the listener runs, and followed by a return, so a Restart from onComplete
            // is not undone here.
            playing = false;
            complete = true;
            Apply();
            onComplete.Invoke();
            return;
        }
    } else {
        elapsed -= dt;
        if (elapsed <= 0) {
            elapsed = 0;
            playing = false;
            // Back at the start, the next forward play waits for its delay again.
            delayElapsed = 0;
            Apply();
            onRewind.Invoke();
            return;
        }
    }
    Apply();
}

} // namespace gf
