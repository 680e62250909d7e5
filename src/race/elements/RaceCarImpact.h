#pragma once
// A pooled hit effect: sparks where a shot met a car, dust where it met the road. It plays its particles
// where it is put and goes back to its pool once they have all died.

#include "core/util/AbstractPoolObject.h"
#include "engine/base/Math.h"

namespace gf {

class ParticleSystem;

class RaceCarImpact final : public AbstractPoolObject {
public:
    /// Places the effect (`rotation` in degrees) and plays it from the start.
    void SetTransform(Vec2 position, float rotation);
    /// Back into the pool that is its parent; destroyed when it has none.
    void DestroyObject();

    void Reset() override {}
    void Activate() override;
    void Deactivate() override;

protected:
    void Awake() override;

private:
    void OnParticlesStopped();

    std::vector<Ref<ParticleSystem>> systems;
    /// Set while it is out of the pool: each copy goes back once.
    bool playing = false;
};

} // namespace gf
