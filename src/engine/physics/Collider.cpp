/*
 * Builds Box2D fixtures from shape fields and ties them to the time a collider is enabled.
 * OnEnable registers with the current PhysicsSystem and calls Attach, which takes a Rigidbody's
 * body or creates a static one, works out the Frame and hands it to the subclass's CreateShapes.
 * That maps the shape into the body's frame and adds fixtures through AddFixture. Detach undoes
 * this and has to come before a rebuild, since Attach does nothing while fixtures exist. The
 * wantsAttach flag carries a request that could not be met yet.
 */
#include "engine/physics/Collider.h"

#include "engine/base/Log.h"
#include "engine/content/Registry.h"
#include "engine/physics/PhysicsMaterial.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody.h"

#include <box2d/box2d.h>

namespace gf {

GF_BEHAVIOUR(BoxCollider);
GF_BEHAVIOUR(CircleCollider);
GF_BEHAVIOUR(PolygonCollider);
GF_BEHAVIOUR(EdgeCollider);
GF_BEHAVIOUR(ChainCollider);

namespace {

// The solver merges points closer than this; such points would make broken shapes.
constexpr float minGap = 2 * b2_linearSlop;

b2Vec2 toB2(Vec2 v) {
    return {v.x, v.y};
}

/// Drops points that follow too closely on the one before.
std::vector<b2Vec2> spaced(const std::vector<Vec2>& points, bool loop) {
    std::vector<b2Vec2> out;
    for (Vec2 p : points)
        if (out.empty() || b2DistanceSquared(out.back(), toB2(p)) > minGap * minGap) out.push_back(toB2(p));
    // A closed outline may repeat its first point at the end: (0,0), (1,0), (1,1), (0,0) keeps
    // three points, since the repeat would make a closing side of no length.
    if (loop && out.size() > 1 && b2DistanceSquared(out.back(), out.front()) <= minGap * minGap) out.pop_back();
    return out;
}

// Positive for counter-clockwise order, negative for clockwise: the square (0,0), (1,0), (1,1),
// (0,1) gives 1, and reversed gives -1.
float signedArea(const std::vector<b2Vec2>& p) {
    float a = 0;
    for (std::size_t i = 0; i < p.size(); ++i) a += b2Cross(p[i], p[(i + 1) % p.size()]);
    return a / 2;
}

bool convex(const std::vector<b2Vec2>& p) {
    for (std::size_t i = 0; i < p.size(); ++i) {
        b2Vec2 a = p[i], b = p[(i + 1) % p.size()], c = p[(i + 2) % p.size()];
        // Only a right turn fails, so points along a straight side pass. This relies on
        // counter-clockwise order.
        if (b2Cross(b - a, c - b) < 0) return false;
    }
    return true;
}

bool inTriangle(b2Vec2 p, b2Vec2 a, b2Vec2 b, b2Vec2 c) {
    return b2Cross(b - a, p - a) >= 0 && b2Cross(c - b, p - b) >= 0 && b2Cross(a - c, p - c) >= 0;
}

/// Cuts a simple counter-clockwise polygon into triangles by clipping ears.
std::vector<std::array<b2Vec2, 3>> triangulate(std::vector<b2Vec2> p) {
    std::vector<std::array<b2Vec2, 3>> out;
    int guard = int(p.size() * p.size());
    while (p.size() > 3 && guard-- > 0) {
        std::size_t n = p.size();
        bool clipped = false;
        // In the L (0,0), (2,0), (2,1), (1,1), (1,2), (0,2), corner (0,0) is passed over because
        // (1,1) lies on its triangle's edge, so (2,0) is cut first.
        for (std::size_t i = 0; i < n; ++i) {
            b2Vec2 a = p[(i + n - 1) % n], b = p[i], c = p[(i + 1) % n];
            // An inward or straight corner is no ear; its triangle would lie outside the outline
            // or have no area.
            if (b2Cross(b - a, c - b) <= 0) continue;
            bool empty = true;
            for (std::size_t j = 0; j < n && empty; ++j) {
                if (j == i || j == (i + n - 1) % n || j == (i + 1) % n) continue;
                if (inTriangle(p[j], a, b, c)) empty = false;
            }
            if (!empty) continue;
            out.push_back({a, b, c});
            p.erase(p.begin() + std::ptrdiff_t(i));
            clipped = true;
            break;
        }
        if (!clipped) break; // self-crossing outline: keep what was cut
    }
    if (p.size() == 3) out.push_back({p[0], p[1], p[2]});
    return out;
}

bool usableTriangle(const std::array<b2Vec2, 3>& t) {
    // The cross product is twice the triangle's area, and its sign is dropped, so winding does not
    // matter here.
    return std::abs(b2Cross(t[1] - t[0], t[2] - t[0])) > minGap * minGap;
}

} // namespace

void Collider::OnEnable() {
    PhysicsSystem* ps = PhysicsSystem::Current();
    if (!ps) {
        Log::Error("{}: a collider needs a PhysicsSystem in the World", DebugPath());
        return;
    }
    // The id survives disabling, so a collider that comes back keeps its place in the order.
    if (id == 0) id = ps->NextColliderId();
    ps->Add(*this);
    wantsAttach = true;
    Attach();
}

void Collider::OnDisable() {
    Detach(false);
    if (PhysicsSystem* ps = PhysicsSystem::Current()) ps->Remove(*this);
}

void Collider::OnDestroy() {
    Detach(false);
}

Rigidbody* Collider::FindBody() const {
    // Walked without gathering lists: pooled shots look for their body each time they come back.
    for (Node* n = &node(); n; n = n->Parent()) {
        Rigidbody* found = nullptr;
        n->ForEach<Rigidbody>([&](Rigidbody& rb) {
            // The first enabled body on a node wins; a disabled one is passed over and the search
            // climbs on to the parent.
            if (!found && rb.IsActiveAndEnabled()) found = &rb;
        });
        if (found) return found;
    }
    return nullptr;
}

bool Collider::Attach() {
    if (!fixtures.empty()) return true;
    PhysicsSystem* ps = PhysicsSystem::Current();
    if (!ps || !wantsAttach) return false;
    Rigidbody* rb = FindBody();
    // wantsAttach is still true on this return, so NeedsAttach() keeps reporting the collider as
    // waiting.
    if (rb && !rb->Body()) return false; // the body takes its colliders in when it is enabled
    if (rb) {
        attached = rb;
        body = rb->Body();
    } else {
        b2BodyDef def;
        def.type = b2_staticBody;
        Vec3 p = node().Position();
        def.position.Set(p.x, p.y);
        def.angle = node().Rotation() * Deg2Rad;
        ownBody = ps->B2().CreateBody(&def);
        body = ownBody;
    }
    // Cleared before the shapes are made, so a collider that yields none is not reported as
    // waiting; it needs Refresh() once its points are filled in.
    wantsAttach = false;

    const b2Transform& xf = body->GetTransform();
    glm::mat3 bodyFrame(xf.q.c, xf.q.s, 0, -xf.q.s, xf.q.c, 0, xf.p.x, xf.p.y, 1);
    glm::mat3 shift(1, 0, 0, 0, 1, 0, offset.x, offset.y, 1);
    Frame frame;
    // Read from right to left: offset, node to world, world to body. With no rotation and unit
    // scale, a node at (5,2), a body at (3,2) and an offset of (0,1) put the local origin at (5,3)
    // in the world and (2,1) on the body.
    frame.toBody = glm::inverse(bodyFrame) * node().WorldMatrix() * shift;
    Vec3 s = node().LossyScale();
    // A circle stays round under uneven scale: scale (2,-3) gives 3, so a radius of 0.5 becomes
    // 1.5.
    frame.scale = std::max(std::abs(s.x), std::abs(s.y));

    const PhysicsMaterial* m = material.empty() ? &PhysicsMaterial::Default() : PhysicsMaterial::Find(material);
    if (!m) {
        Log::Error("{}: there is no physics material '{}'", DebugPath(), material);
        m = &PhysicsMaterial::Default();
    }
    b2FixtureDef def;
    def.isSensor = isTrigger;
    def.density = density;
    def.friction = m->friction;
    def.restitution = m->bounce;
    // Leads from a fixture back to its collider.
    def.userData.pointer = reinterpret_cast<uintptr_t>(this);
    filterLayer = node().layer;
    ps->WorldChanged();
    CreateShapes(frame, def);
    // A static body without shapes is not kept; a Rigidbody's body is left alone.
    if (fixtures.empty() && ownBody) {
        ps->B2().DestroyBody(ownBody);
        ownBody = body = nullptr;
    }
    if (attached) attached->ApplyMass();
    if (body) body->SetAwake(true);
    return !fixtures.empty();
}

// CreateFixture clones the shape, so callers can pass a local one and set it again for the next
// fixture.
void Collider::AddFixture(b2FixtureDef& def) {
    fixtures.push_back(body->CreateFixture(&def));
}

void Collider::Detach(bool attachLater) {
    PhysicsSystem* ps = PhysicsSystem::Current();
    if (ps) ps->WorldChanged();
    if (body)
        for (b2Fixture* f : fixtures) body->DestroyFixture(f);
    fixtures.clear();
    if (ownBody && ps) ps->B2().DestroyBody(ownBody);
    // Kept aside because the links are cleared before the mass is worked out again.
    Rigidbody* was = attached;
    ownBody = body = nullptr;
    attached = nullptr;
    if (ps && id != 0) ps->EndPairs(*this);
    wantsAttach = attachLater;
    // With attachLater set, mass is left to the coming Attach, which applies it to the body it
    // joins.
    if (was && !attachLater) was->ApplyMass();
}

// Only drops the pointers: the bodies and fixtures are already gone, so destroying them here would
// touch freed memory.
void Collider::ForgetWorld() {
    fixtures.clear();
    ownBody = body = nullptr;
    attached = nullptr;
}

void Collider::ForgetFixture(b2Fixture* fixture) {
    // Without this, a later Detach would destroy the same fixture twice.
    std::erase(fixtures, fixture);
}

void Collider::Refresh() {
    if (!IsActiveAndEnabled()) return;
    Detach(false);
    wantsAttach = true;
    Attach();
}

void Collider::SetIgnoreLayers(LayerMask layers) {
    if (layers == ignoreLayers) return;
    ignoreLayers = layers;
    // Box2D keeps existing contacts until told to filter them again, so the new mask would
    // otherwise miss pairs already touching.
    for (b2Fixture* f : fixtures) f->Refilter();
}

bool Collider::OverlapPoint(Vec2 point) const {
    // Box2D's edge and chain shapes contain no points, so those colliders answer false.
    for (b2Fixture* f : fixtures)
        if (f->TestPoint(toB2(point))) return true;
    return false;
}

void Collider::Bounds(Vec2& min, Vec2& max) const {
    // Starts inside out so the first box replaces both corners; with no fixtures it stays that
    // way.
    min = Vec2(1e30f);
    max = Vec2(-1e30f);
    for (b2Fixture* f : fixtures)
        for (int i = 0; i < f->GetShape()->GetChildCount(); ++i) {
            b2AABB box;
            f->GetShape()->ComputeAABB(&box, body->GetTransform(), i);
            min = glm::min(min, Vec2(box.lowerBound.x, box.lowerBound.y));
            max = glm::max(max, Vec2(box.upperBound.x, box.upperBound.y));
        }
}

// --- Shapes ---

void BoxCollider::CreateShapes(const Frame& frame, b2FixtureDef& def) {
    Vec2 h = size * 0.5f;
    // Written as a negated test so that NaN is refused too.
    if (!(std::abs(size.x) * frame.scale > minGap && std::abs(size.y) * frame.scale > minGap)) {
        Log::Error("{}: a box needs a size above {} on both axes", DebugPath(), minGap);
        return;
    }
    b2Vec2 corners[4] = {toB2(frame.Point({-h.x, -h.y})), toB2(frame.Point({h.x, -h.y})), toB2(frame.Point({h.x, h.y})),
                         toB2(frame.Point({-h.x, h.y}))};
    b2PolygonShape shape;
    shape.Set(corners, 4);
    def.shape = &shape;
    AddFixture(def);
}

void CircleCollider::CreateShapes(const Frame& frame, b2FixtureDef& def) {
    // Refuses zero, negative and NaN radii alike.
    if (!(radius * frame.scale > b2_linearSlop)) {
        Log::Error("{}: a circle needs a radius above {}", DebugPath(), b2_linearSlop);
        return;
    }
    b2CircleShape shape;
    shape.m_p = toB2(frame.Point({0, 0}));
    shape.m_radius = radius * frame.scale;
    def.shape = &shape;
    AddFixture(def);
}

void PolygonCollider::CreateShapes(const Frame& frame, b2FixtureDef& def) {
    if (points.empty()) return; // points not given yet
    std::vector<Vec2> mapped;
    for (Vec2 p : points) mapped.push_back(frame.Point(p));
    // Spacing is measured after mapping, because scale can bring points that were apart in the
    // node's space too close together.
    std::vector<b2Vec2> p = spaced(mapped, true);
    if (p.size() < 3 || std::abs(signedArea(p)) <= minGap * minGap) {
        Log::Error("{}: a polygon needs at least three points around an area", DebugPath());
        return;
    }
    // A mirrored node scale also flips the winding, so order is settled on the mapped points;
    // convex and triangulate both need counter-clockwise.
    if (signedArea(p) < 0) std::reverse(p.begin(), p.end());
    b2PolygonShape shape;
    def.shape = &shape;
    // A convex outline with more corners than one Box2D polygon may hold is cut into triangles as
    // well.
    if (convex(p) && p.size() <= b2_maxPolygonVertices) {
        shape.Set(p.data(), int32(p.size()));
        AddFixture(def);
        return;
    }
    for (auto& t : triangulate(p)) {
        // Nearly straight corners can yield slivers, which Set cannot turn into a valid polygon.
        if (!usableTriangle(t)) continue;
        shape.Set(t.data(), 3);
        AddFixture(def);
    }
}

void EdgeCollider::CreateShapes(const Frame& frame, b2FixtureDef& def) {
    if (points.empty()) return; // points not given yet
    std::vector<Vec2> mapped;
    for (Vec2 p : points) mapped.push_back(frame.Point(p));
    std::vector<b2Vec2> p = spaced(mapped, false);
    if (p.size() < 2) {
        Log::Error("{}: an edge needs at least two distinct points", DebugPath());
        return;
    }
    b2EdgeShape shape;
    def.shape = &shape;
    // One fixture per segment: four points give three.
    for (std::size_t i = 0; i + 1 < p.size(); ++i) {
        shape.SetTwoSided(p[i], p[i + 1]);
        AddFixture(def);
    }
}

void ChainCollider::CreateShapes(const Frame& frame, b2FixtureDef& def) {
    if (points.empty()) return; // points not given yet
    std::vector<Vec2> mapped;
    for (Vec2 p : points) mapped.push_back(frame.Point(p));
    std::vector<b2Vec2> p = spaced(mapped, loop);
    if (p.size() < (loop ? 3u : 2u)) {
        Log::Error("{}: a chain needs at least {} distinct points", DebugPath(), loop ? 3 : 2);
        return;
    }
    b2ChainShape shape;
    if (loop) {
        shape.CreateLoop(p.data(), int32(p.size()));
    } else {
        // Ghost points straight on from the ends, so a wheel rolls off the last segment smoothly.
        b2Vec2 before = p[0] + (p[0] - p[1]);
        b2Vec2 after = p.back() + (p.back() - p[p.size() - 2]);
        shape.CreateChain(p.data(), int32(p.size()), before, after);
    }
    def.shape = &shape;
    AddFixture(def);
}

} // namespace gf
