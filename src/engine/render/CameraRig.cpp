/*
 * Each LateUpdate takes last frame's shake off the node, advances the target weights and the
 * look-ahead, lets either the cinematic or the following move the bare pose, and puts a new shake
 * on top. The unshaken pose is not stored: it is the node's position minus appliedShake, and its
 * rotation minus appliedRoll. Code that reads or writes the position must keep to that, or shake
 * would leak into the camera's path. Cinematics end by easing to FollowGoal, the same point the
 * following aims at.
 */
#include "engine/render/CameraRig.h"

#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/content/Registry.h"
#include "engine/render/StepInterpolation.h"
#include "engine/time/Time.h"

namespace gf {

GF_BEHAVIOUR(CameraRig);

float ApplyEase(EaseType type, float t) {
    t = Clamp01(t);
    switch (type) {
    case EaseType::Linear:
        return t;
    case EaseType::EaseIn:
        return t * t * t;
    case EaseType::EaseOut: {
        float u = 1 - t;
        return 1 - u * u * u;
    }
    case EaseType::EaseInOut:
        // Two cubic halves meet at 0.5: t = 0.25 gives 0.0625 and t = 0.75 gives 0.9375.
        return t < 0.5f ? 4 * t * t * t : 1 - std::pow(-2 * t + 2, 3.0f) / 2;
    }
    return t;
}

namespace {

// Frame-rate independent approach: after `smoothness` seconds about 63 % of the gap is closed.
float Approach(float smoothness, float dt) {
    if (smoothness <= 0) return 1;
    // The remaining gaps multiply, so two steps of half the time close as much as one whole step.
    // With smoothness 0.15 and dt 0.015 a step closes about 9.5 %.
    return 1 - std::exp(-dt / smoothness);
}

Vec3 Lerp3(Vec3 a, Vec3 b, float t) {
    return a + (b - a) * t;
}

} // namespace

void CameraRig::AddFollowTarget(Node& target, float h, float v, float blendTime, Vec2 offset) {
    for (auto& t : followTargets)
        if (t.target.Get() == &target) {
            t.horizontalInfluence = h;
            t.verticalInfluence = v;
            t.offset = offset;
            // A target that was blending out is kept. Its weight is not reset, so it climbs back
            // from where it stands without a jump.
            t.leaving = false;
            return;
        }
    CameraFollowTarget t;
    t.target = Ref<Node>(target);
    t.horizontalInfluence = h;
    t.verticalInfluence = v;
    t.offset = offset;
    t.blendTime = blendTime;
    t.weight = blendTime > 0 ? 0 : 1;
    followTargets.push_back(t);
}

void CameraRig::RemoveFollowTarget(const Node& target, float blendTime) {
    for (auto it = followTargets.begin(); it != followTargets.end(); ++it) {
        if (it->target.Get() != &target) continue;
        if (blendTime > 0) {
            // The target keeps pulling with a falling weight until UpdateTargets erases it.
            it->leaving = true;
            it->blendTime = blendTime;
        } else {
            followTargets.erase(it);
        }
        return;
    }
}

int CameraRig::FollowTargetCount() const {
    int n = 0;
    for (auto& t : followTargets)
        if (t.target) ++n;
    return n;
}

// Counts only targets whose node still exists, as FollowTargetCount does, so indices below that
// count are valid. The pointer leads into the vector and does not outlast a change to the list.
CameraFollowTarget* CameraRig::FollowTarget(int index) {
    int n = 0;
    for (auto& t : followTargets)
        if (t.target && n++ == index) return &t;
    return nullptr;
}

void CameraRig::SetFollowSmoothness(float horizontal, float vertical) {
    horizontalFollowSmoothness = horizontal;
    verticalFollowSmoothness = vertical;
}

// Takes a weighted mean for each axis: targets at x 0 and 10 with influences 1 and 3 give 7.5. The
// division cancels a common weight, so a lone target blending in already sets the whole goal;
// weights matter between targets. Returns false when no axis is pulled.
bool CameraRig::FollowGoal(Vec2& goal) const {
    float sumH = 0, sumV = 0;
    Vec2 weighted{0, 0};
    for (auto& t : followTargets) {
        const Node* n = t.target.Get();
        if (!n) continue;
        Vec3 p = StepInterpolation::PositionOf(*n);
        float h = t.horizontalInfluence * t.weight, v = t.verticalInfluence * t.weight;
        weighted.x += (p.x + t.offset.x) * h;
        weighted.y += (p.y + t.offset.y) * v;
        sumH += h;
        sumV += v;
    }
    Vec3 here = node().Position() - appliedShake;
    Vec2 shift = followOffset;
    if (const Node* parent = node().Parent(); followInParentSpace && parent) shift += Vec2(parent->Position());
    // An axis that nothing pulls keeps the camera's unshaken position, without the shift; adding
    // it there would move the camera on every frame.
    goal = {sumH > 0 ? weighted.x / sumH + shift.x : here.x, sumV > 0 ? weighted.y / sumV + shift.y : here.y};
    return sumH > 0 || sumV > 0;
}

void CameraRig::UpdateTargets(float dt) {
    for (auto& t : followTargets) {
        if (t.leaving)
            t.weight = t.blendTime > 0 ? t.weight - dt / t.blendTime : 0;
        else if (t.weight < 1)
            t.weight = t.blendTime > 0 ? std::min(1.0f, t.weight + dt / t.blendTime) : 1;
    }
    // Targets whose node is gone are dropped here too, at once and without blending out.
    std::erase_if(followTargets, [](const CameraFollowTarget& t) { return !t.target || (t.leaving && t.weight <= 0); });
}

void CameraRig::PlayCinematic() {
    if (cinematicTargets.empty()) return;
    cinematic = {};
    cinematic.playing = true;
    cinematic.from = node().Position() - appliedShake;
    // This holds the node's z, which is minus the zoom distance, so it can be written back as it
    // is.
    cinematic.zoomBefore = cinematic.from.z;
}

void CameraRig::StopCinematic() {
    if (!cinematic.playing) return;
    cinematic.playing = false;
    Vec3 p = node().Position();
    // Only z is restored; x and y stay for the following to ease from. The shake is added because
    // the next LateUpdate subtracts it again.
    node().SetPosition(Vec3(p.x, p.y, cinematic.zoomBefore + appliedShake.z));
}

// Walks through easing in and holding for each target, then the ending. Time left over from a
// phase carries into the next: with an ease of 1 s, an elapsed time of 1.2 s starts the hold at
// 0.2 s.
Vec3 CameraRig::UpdateCinematic(Vec3 base, float dt) {
    Cinematic& c = cinematic;
    c.elapsed += dt;
    // Several phases can pass in one long frame.
    for (int guard = 0; guard < 64; ++guard) {
        if (c.ending) {
            // The goal is worked out anew each frame, so the return flight ends on targets that
            // have moved meanwhile.
            Vec2 goal;
            FollowGoal(goal);
            Vec3 to(goal, c.zoomBefore);
            if (cinematicEndDuration <= 0 || c.elapsed >= cinematicEndDuration) {
                c.playing = false;
                return to;
            }
            return Lerp3(c.from, to, ApplyEase(EaseType::EaseInOut, c.elapsed / cinematicEndDuration));
        }
        const CinematicTarget& target = cinematicTargets[std::size_t(c.index)];
        // If the target's node is gone, the camera stays where it is for this shot, but the shot
        // still takes its time.
        Vec3 to = base;
        if (const Node* n = target.target.Get()) {
            Vec3 p = StepInterpolation::PositionOf(*n);
            to = {p.x, p.y, -target.zoom};
        }
        if (!c.holding) {
            if (c.elapsed < target.easeInDuration)
                return Lerp3(c.from, to, ApplyEase(target.easeType, c.elapsed / target.easeInDuration));
            // A negative duration counts as zero; subtracting it would add time.
            c.elapsed -= std::max(target.easeInDuration, 0.0f);
            c.holding = true;
        }
        if (c.elapsed < target.holdDuration) return to;
        c.elapsed -= std::max(target.holdDuration, 0.0f);
        c.holding = false;
        // The next flight starts from where this shot ended, which is also where the ending starts
        // after the last target.
        c.from = to;
        if (++c.index >= int(cinematicTargets.size())) c.ending = true;
    }
    return base;
}

const ShakePreset* CameraRig::FindPreset(const std::string& name) const {
    for (auto& p : shakePresets)
        if (p.name == name) return &p;
    Log::Error("{}: no camera shake preset named '{}'", DebugPath(), name);
    return nullptr;
}

CameraRig::RunningShake CameraRig::Begin(const ShakePreset& preset) const {
    RunningShake s;
    // The shake works on its own copy, so editing the presets does not affect one already running.
    s.preset = preset;
    // Random phases for x, y and roll keep the axes from moving in step and make repeated shakes
    // differ.
    for (float& p : s.phase) p = Random::Global().Range(0.0f, 2 * Pi);
    return s;
}

bool CameraRig::Shake(const std::string& name) {
    const ShakePreset* p = FindPreset(name);
    if (!p) return false;
    oneShots.push_back(Begin(*p));
    return true;
}

bool CameraRig::ShakeConstant(const std::string& name) {
    const ShakePreset* p = FindPreset(name);
    if (!p) return false;
    // Cleared only after the preset was found: an unknown name leaves the running shake alone.
    constant.clear();
    constant.push_back(Begin(*p));
    return true;
}

void CameraRig::StopConstantShake(float seconds) {
    // fadeSpeed is strength lost per second: 0.5 s gives 2. For zero seconds the huge value ends
    // the shake at the next update in which time passes.
    for (auto& s : constant) s.fadeSpeed = seconds > 0 ? 1 / seconds : 1e9f;
}

bool CameraRig::IsShaking() const {
    return !oneShots.empty() || !constant.empty();
}

Vec3 CameraRig::ShakeOffset(float dt, float& roll) {
    Vec3 offset{0, 0, 0};
    roll = 0;
    auto wobble = [](const RunningShake& s, int axis) {
        // The factors 0.65 and 0.35 add up to 1, so a single shake stays within its amplitude.
        // Several shakes add up and can exceed it.
        float w = 2 * Pi * s.preset.frequency * s.elapsed;
        // Two incommensurate sines read as noise rather than a visible back-and-forth.
        return 0.65f * std::sin(w + s.phase[axis]) + 0.35f * std::sin(1.73f * w + 2 * s.phase[axis]);
    };
    auto add = [&](const RunningShake& s, float strength) {
        offset.x += s.preset.amplitude.x * strength * wobble(s, 0);
        offset.y += s.preset.amplitude.y * strength * wobble(s, 1);
        roll += s.preset.rotation * strength * wobble(s, 2);
    };
    for (auto& s : oneShots) {
        s.elapsed += dt;
        // Strength falls in a straight line: 0.1 s into a shake of 0.4 s it is 0.75. The first
        // test also prevents a division by zero.
        if (s.preset.duration > 0 && s.elapsed < s.preset.duration) add(s, 1 - s.elapsed / s.preset.duration);
    }
    std::erase_if(oneShots, [](const RunningShake& s) { return s.elapsed >= s.preset.duration; });
    for (auto& s : constant) {
        s.elapsed += dt;
        s.fade -= s.fadeSpeed * dt;
        if (s.fade > 0) add(s, s.fade);
    }
    std::erase_if(constant, [](const RunningShake& s) { return s.fade <= 0; });
    return offset;
}

void CameraRig::OnEnable() {
    appliedShake = {0, 0, 0};
    appliedRoll = 0;
    // Without a last position no speed is worked out in the first frame; one from before the rig
    // was disabled could look like a sudden dash.
    haveLeader = false;
}

void CameraRig::OnDisable() {
    // Take the shake back off so a disabled rig leaves the camera where its rules put it.
    node().SetPosition(node().Position() - appliedShake);
    node().localRotation -= appliedRoll;
    appliedShake = {0, 0, 0};
    appliedRoll = 0;
}

void CameraRig::LateUpdate() {
    float dt = Time::DeltaTime();
    // Taking off exactly what was added last frame keeps shake from building up, while position
    // changes made by others since then remain.
    Vec3 base = node().Position() - appliedShake;
    float baseRoll = node().localRotation - appliedRoll;
    UpdateTargets(dt);

    // Forward focus follows the first target's horizontal speed.
    float wantedFocus = 0;
    if (auto* leader = FollowTarget(0); leader && dt > 0) {
        Vec2 p(StepInterpolation::PositionOf(*leader->target));
        // A leader that no longer pulls the camera sideways (an axis lock took x) has nothing to look ahead for.
        bool pulls = leader->horizontalInfluence * leader->weight > 0;
        if (haveLeader && forwardFocus.enabled && pulls) {
            float speed = (p.x - lastLeaderPosition.x) / dt;
            // A leader that moves 0.2 units in 0.02 s has speed 10, and a lookAhead of 0.25 asks
            // for 2.5 units; at speed 40 the result, 10, is cut to a maxDistance of 6.
            wantedFocus = Clamp(speed * forwardFocus.lookAhead, -forwardFocus.maxDistance, forwardFocus.maxDistance);
        }
        lastLeaderPosition = p;
        haveLeader = true;
    }
    // This also runs without a leader and during a cinematic, so the look-ahead eases away instead
    // of snapping. A dt of zero is skipped because zero smoothness would close the whole gap even
    // then.
    if (dt > 0) focusOffset += (wantedFocus - focusOffset) * Approach(forwardFocus.smoothness, dt);

    if (cinematic.playing) {
        base = UpdateCinematic(base, dt);
    } else {
        Vec2 goal;
        if (FollowGoal(goal)) {
            bool horizontal = false;
            for (auto& t : followTargets) horizontal |= t.target && t.horizontalInfluence * t.weight > 0;
            // With no horizontal pull goal.x is the camera's own x, and adding focusOffset to it
            // would make the camera drift. The y line needs no such test, as its gap is then zero.
            if (horizontal) base.x += (goal.x + focusOffset - base.x) * Approach(horizontalFollowSmoothness, dt);
            base.y += (goal.y - base.y) * Approach(verticalFollowSmoothness, dt);
        }
    }

    float roll = 0;
    // The new shake is recorded before it is applied, so the next frame or OnDisable can take off
    // the same amount.
    appliedShake = ShakeOffset(dt, roll);
    appliedRoll = roll;
    node().SetPosition(base + appliedShake);
    node().localRotation = baseRoll + appliedRoll;
}

} // namespace gf
