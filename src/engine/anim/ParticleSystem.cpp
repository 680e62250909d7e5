#include "engine/anim/ParticleSystem.h"

#include "engine/content/Registry.h"
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

namespace gf {

GF_BEHAVIOUR(ParticleSystem);

void ParticleSystem::Awake() {
    // Room now for as many particles as the emitter keeps alive at once, so that emitting while racing does not
    // grow the list; the cap alone would be far more than most emitters ever hold.
    float alive = std::max(0.0f, rate) * std::max(lifetime.x, lifetime.y) + 1;
    for (const ParticleBurst& b : bursts) alive += float(std::max(0, b.count));
    particles.reserve(std::size_t(std::clamp(int(std::ceil(alive)), 0, std::max(0, maxParticles))));
    if (playOnAwake) Play();
}

void ParticleSystem::OnEnable() {
    Renderer::OnEnable();
    if (auto* s = TweenSystem::Current()) s->AddAnimated(*this);
}

void ParticleSystem::OnDisable() {
    Renderer::OnDisable();
    if (auto* s = TweenSystem::Current()) s->RemoveAnimated(*this);
}

void ParticleSystem::Play() {
    emitting = true;
    stoppedPending = false;
    cycleTime = 0;
    emitDebt = 0;
    // Bursts at the very start go out at once, so a shot's flash shows in its first frame.
    for (auto& b : bursts)
        if (b.time <= 0) Emit(b.count);
}

void ParticleSystem::Stop(bool clear) {
    // Only a system with something left reports its stop: one that has already reported stays quiet when
    // it is stopped again, as a pooled effect is on its way back from inside its own stop.
    bool alive = IsAlive();
    if (clear) particles.clear();
    if (emitting || (clear && alive)) stoppedPending = true;
    emitting = false;
    if (particles.empty() && stoppedPending) {
        stoppedPending = false;
        onStopped.Invoke();
    }
}

void ParticleSystem::Clear() {
    particles.clear();
}

Vec2 ParticleSystem::ToWorld(Vec2 p) const {
    return worldSpace ? p : node().TransformPoint(p);
}

void ParticleSystem::Emit(int count) {
    auto& random = Random::Global();
    float base = direction + (worldSpace ? node().Rotation() : 0);
    for (int i = 0; i < count && int(particles.size()) < maxParticles; ++i) {
        Particle p;
        float angle = (base + random.Range(-spread / 2, spread / 2)) * Deg2Rad;
        float s = random.Range(speed.x, speed.y);
        p.velocity = Vec2(std::cos(angle), std::sin(angle)) * s;
        Vec2 start{0, 0};
        if (radius > 0) {
            float a = random.Range(0.0f, 2 * Pi), r = radius * std::sqrt(random.Value());
            start = Vec2(std::cos(a), std::sin(a)) * r;
        }
        p.position = worldSpace ? node().TransformPoint(start) : start;
        p.lifetime = std::max(1e-3f, random.Range(lifetime.x, lifetime.y));
        p.rotation = random.Range(startRotation.x, startRotation.y);
        particles.push_back(p);
    }
}

void ParticleSystem::Simulate(float dt) {
    if (dt <= 0) return;
    for (auto& p : particles) {
        p.age += dt;
        p.velocity += gravity * dt;
        p.position += p.velocity * dt;
    }
    std::erase_if(particles, [](const Particle& p) { return p.age >= p.lifetime; });

    if (emitting) {
        float from = cycleTime, to = cycleTime + dt;
        for (auto& b : bursts)
            if (b.time > from && b.time <= to && b.time <= duration) Emit(b.count);
        emitDebt += rate * dt;
        int n = int(std::floor(emitDebt));
        emitDebt -= float(n);
        Emit(n);
        cycleTime = to;
        if (cycleTime >= duration) {
            if (looping) {
                cycleTime = std::fmod(cycleTime, std::max(duration, 1e-3f));
                for (auto& b : bursts)
                    if (b.time <= cycleTime) Emit(b.count);
            } else {
                emitting = false;
                stoppedPending = true;
            }
        }
    }
    if (stoppedPending && particles.empty()) {
        stoppedPending = false;
        onStopped.Invoke();
    }
}

void ParticleSystem::Animate(float scaledSeconds, float) {
    if (IsActiveAndEnabled()) Simulate(scaledSeconds);
}

bool ParticleSystem::WorldBounds(Vec2& min, Vec2& max) const {
    if (particles.empty()) return false;
    float half = std::max(startSize, endSize) / 2;
    min = max = ToWorld(particles.front().position);
    for (auto& p : particles) {
        Vec2 w = ToWorld(p.position);
        min = glm::min(min, w);
        max = glm::max(max, w);
    }
    min -= Vec2(half);
    max += Vec2(half);
    return true;
}

template <class Fn>
void ParticleSystem::ForEachQuad(float sizeScale, Fn&& fn) const {
    // A particle shows its sprite's whole picture square; only the part the bake kept is drawn, where it
    // lies in that square, so a thin streak fills a thin quad rather than a square of nothing.
    Vec2 lo{-1, -1}, hi{1, 1};
    if (sprite && sprite->fullWidth > 0 && sprite->fullHeight > 0) {
        Vec2 full(float(sprite->fullWidth), float(sprite->fullHeight));
        Vec2 trim(float(sprite->trimLeft), float(sprite->trimBottom));
        lo = trim / full * 2.0f - 1.0f;
        hi = (trim + Vec2(float(sprite->width), float(sprite->height))) / full * 2.0f - 1.0f;
    }
    for (auto& p : particles) {
        float t = p.age / p.lifetime;
        float half = LerpUnclamped(startSize, endSize, t) / 2 * sizeScale;
        Color c = color * Color::Lerp(startColor, endColor, t);
        Vec2 at = ToWorld(p.position);
        float cs = std::cos(p.rotation * Deg2Rad) * half, sn = std::sin(p.rotation * Deg2Rad) * half;
        auto corner = [&](float x, float y) { return at + Vec2(x * cs - y * sn, x * sn + y * cs); };
        const std::array<Vec2, 4> corners = {corner(lo.x, lo.y), corner(hi.x, lo.y), corner(hi.x, hi.y),
                                             corner(lo.x, hi.y)};
        fn(corners, c);
    }
}

void ParticleSystem::Submit(DrawList& list) {
    if (node().GetInParent<Canvas>()) return; // the canvas paints it
    Vec2 uvMin{0, 0}, uvMax{1, 1};
    if (sprite) sprite.UVs(uvMin, uvMax);
    auto style = Style(sprite ? sprite->Page() : nullptr);
    float z = node().Position().z;
    const Vec2 uv[4] = {{uvMin.x, uvMin.y}, {uvMax.x, uvMin.y}, {uvMax.x, uvMax.y}, {uvMin.x, uvMax.y}};
    ForEachQuad(1, [&](const std::array<Vec2, 4>& corners, Color c) {
        std::array<Vertex, 4> v;
        for (int i = 0; i < 4; ++i) {
            Vec3 w(corners[size_t(i)], z);
            v[size_t(i)] = {w, uv[i], ShadeAt(w, c), FogAt(w, list)};
        }
        list.AddQuad(style, v);
    });
}

void ParticleSystem::Paint(UiPainter& painter) const {
    Vec2 uvMin{0, 0}, uvMax{1, 1};
    if (sprite) sprite.UVs(uvMin, uvMax);
    const Texture* page = sprite ? sprite->Page() : nullptr;
    const Vec2 uv[4] = {{uvMin.x, uvMin.y}, {uvMax.x, uvMin.y}, {uvMax.x, uvMax.y}, {uvMin.x, uvMax.y}};
    float pixels = glm::length(node().TransformPoint({1, 0}) - node().TransformPoint({0, 0}));
    ForEachQuad(pixels, [&](const std::array<Vec2, 4>& corners, Color c) {
        c.a *= painter.alpha;
        if (c.a <= 0) return;
        uint32_t packed = c.PackPremultiplied();
        // The interface batches blend one way; premultiplied light with no alpha adds.
        if (blend == BlendMode::Additive) packed &= 0x00ffffffu;
        std::array<Vertex, 4> v;
        for (int i = 0; i < 4; ++i) v[size_t(i)] = {Vec3(corners[size_t(i)], 0), uv[i], packed, 0};
        painter.Quad(page, v);
    });
}

} // namespace gf
