#include "engine/physics/PhysicsSystem.h"

#include <functional>

#include "engine/base/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/PhysicsMaterial.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelJoint.h"

#include <algorithm>
#include <array>
#include <box2d/b2_distance.h>
#include <box2d/box2d.h>
#include <deque>
#include <map>
#include <pugixml.hpp>
#include <set>
#include <stdexcept>
#include <type_traits>

namespace gf {
namespace {

PhysicsSystem* current = nullptr;

// Keep a little below the solver's clamp: velocities still grow during a sub-step.
constexpr float subStepMargin = 0.9f;
constexpr int maxSubSteps = 32;

using PairKey = std::pair<uint64_t, uint64_t>;

PairKey keyOf(const Collider& a, const Collider& b) {
    return a.Id() < b.Id() ? PairKey{a.Id(), b.Id()} : PairKey{b.Id(), a.Id()};
}

/// Nearest first, equal distances in the order found: an insertion sort is stable without the scratch
/// buffer std::stable_sort takes from the heap, and a query finds a handful of hits.
template <class Hit>
void SortByDistance(std::vector<Hit>& hits) {
    for (std::size_t i = 1; i < hits.size(); ++i)
        for (std::size_t j = i; j > 0 && hits[j].distance < hits[j - 1].distance; --j) std::swap(hits[j], hits[j - 1]);
}

/// The ignored pairs, sorted: a shot ignores its own car's colliders each time it is fired, and a tree
/// node for every pair came from the heap; the contact filter's look-ups are binary searches.
class PairSet {
public:
    bool contains(const PairKey& k) const { return std::binary_search(keys.begin(), keys.end(), k); }
    void insert(const PairKey& k) {
        auto at = std::lower_bound(keys.begin(), keys.end(), k);
        if (at == keys.end() || *at != k) keys.insert(at, k);
    }
    void erase(const PairKey& k) {
        auto at = std::lower_bound(keys.begin(), keys.end(), k);
        if (at != keys.end() && *at == k) keys.erase(at);
    }

private:
    std::vector<PairKey> keys;
};

Collider* colliderOf(b2Fixture* f) {
    return reinterpret_cast<Collider*>(f->GetUserData().pointer);
}

b2Vec2 toB2(Vec2 v) {
    return {v.x, v.y};
}
Vec2 fromB2(b2Vec2 v) {
    return {v.x, v.y};
}

template <class T>
std::shared_ptr<T> keep(T& object) {
    return std::static_pointer_cast<T>(object.shared_from_this());
}

int depthOf(const Node& n) {
    int d = 0;
    for (const Node* p = n.Parent(); p; p = p->Parent()) ++d;
    return d;
}

} // namespace

struct PhysicsSystem::Impl final : b2ContactListener, b2ContactFilter, b2DestructionListener {
    struct Pair {
        // a has the lower id. Colliders and nodes are kept alive until the exit has been reported.
        std::shared_ptr<Collider> a, b;
        std::shared_ptr<Node> nodeA, nodeB;
        bool trigger = false;
        int contacts = 0;      // touching solver contacts (one per pair of shape children)
        bool manual = false;   // overlap of two bodies the solver does not pair (neither is dynamic)
        bool swept = false;    // crossed within a sub-step
        bool reported = false; // enter sent, exit not yet
        // A collision's first contact, from a towards b. A manifold holds at most two points.
        std::array<Vec2, b2_maxManifoldPoints> points{};
        int pointCount = 0;
        Vec2 normal{0, 0}, relativeVelocity{0, 0};
    };
    struct Event {
        bool trigger = false, enter = false;
        std::shared_ptr<Collider> a, b;
        std::shared_ptr<Node> nodeA, nodeB;
        std::array<Vec2, b2_maxManifoldPoints> points{};
        int pointCount = 0;
        Vec2 normal{0, 0}, relativeVelocity{0, 0};
    };

    explicit Impl(PhysicsSystem& owner) : owner(owner), world(b2Vec2(0, -9.81f)) {
        world.SetContactListener(this);
        world.SetContactFilter(this);
        world.SetDestructionListener(this);
        // Forces last the whole step, across its sub-steps.
        world.SetAutoClearForces(false);
    }
    ~Impl() override {
        world.SetContactListener(nullptr);
        world.SetContactFilter(nullptr);
        world.SetDestructionListener(nullptr);
    }

    PhysicsSystem& owner;
    b2World world;
    std::map<PairKey, Pair> pairs;
    // Nodes of ended pairs, kept for the next ones: contacts begin and end every step while racing.
    std::vector<std::map<PairKey, Pair>::node_type> sparePairs;
    PairSet ignores;
    std::vector<Rigidbody*> bodies;
    std::vector<Collider*> colliders;
    std::vector<WheelJoint*> joints;
    uint64_t layerVersion = 0;
    bool steppedThisFrame = false;

    Pair& PairFor(Collider& x, Collider& y) {
        PairKey key = keyOf(x, y);
        auto it = pairs.lower_bound(key);
        if (it != pairs.end() && it->first == key) return it->second;
        Collider& lo = x.Id() < y.Id() ? x : y;
        Collider& hi = x.Id() < y.Id() ? y : x;
        Pair fresh;
        fresh.a = keep(lo);
        fresh.b = keep(hi);
        fresh.nodeA = keep(lo.node());
        fresh.nodeB = keep(hi.node());
        if (sparePairs.empty()) return pairs.emplace_hint(it, key, std::move(fresh))->second;
        auto node = std::move(sparePairs.back());
        sparePairs.pop_back();
        node.key() = key;
        node.mapped() = std::move(fresh);
        return pairs.insert(it, std::move(node))->second;
    }

    /// Ends a pair, keeping its node for the next one; returns the next pair.
    std::map<PairKey, Pair>::iterator Drop(std::map<PairKey, Pair>::iterator it) {
        auto next = std::next(it);
        auto node = pairs.extract(it);
        // Its colliders and nodes are let go now, as erasing did.
        node.mapped() = Pair();
        sparePairs.push_back(std::move(node));
        return next;
    }

    // --- Box2D callbacks ---
    void BeginContact(b2Contact* contact) override {
        b2Fixture* fa = contact->GetFixtureA();
        b2Fixture* fb = contact->GetFixtureB();
        Collider* a = colliderOf(fa);
        Collider* b = colliderOf(fb);
        if (!a || !b || a == b) return;
        Pair& p = PairFor(*a, *b);
        p.trigger = fa->IsSensor() || fb->IsSensor();
        if (p.contacts++ > 0 || p.trigger || p.reported) return;
        b2WorldManifold m;
        contact->GetWorldManifold(&m);
        int count = contact->GetManifold()->pointCount;
        p.pointCount = std::clamp(count, 0, int(p.points.size()));
        for (int i = 0; i < p.pointCount; ++i) p.points[std::size_t(i)] = fromB2(m.points[i]);
        // The solver's normal runs from fixture A to fixture B; the pair keeps it from a to b.
        bool flipped = a != p.a.get();
        p.normal = fromB2(flipped ? -m.normal : m.normal);
        b2Vec2 at = count > 0 ? m.points[0] : fa->GetBody()->GetWorldCenter();
        b2Body* ba = flipped ? fb->GetBody() : fa->GetBody();
        b2Body* bb = flipped ? fa->GetBody() : fb->GetBody();
        p.relativeVelocity = fromB2(bb->GetLinearVelocityFromWorldPoint(at) - ba->GetLinearVelocityFromWorldPoint(at));
    }

    void EndContact(b2Contact* contact) override {
        Collider* a = colliderOf(contact->GetFixtureA());
        Collider* b = colliderOf(contact->GetFixtureB());
        if (!a || !b || a == b) return;
        auto it = pairs.find(keyOf(*a, *b));
        if (it != pairs.end() && it->second.contacts > 0) --it->second.contacts;
    }

    bool ShouldCollide(b2Fixture* fa, b2Fixture* fb) override {
        Collider* a = colliderOf(fa);
        Collider* b = colliderOf(fb);
        return !a || !b || owner.ShouldCollide(*a, *b);
    }

    void SayGoodbye(b2Joint* joint) override {
        for (WheelJoint* j : joints)
            if (reinterpret_cast<b2Joint*>(j->Joint()) == joint) j->Forget();
    }
    void SayGoodbye(b2Fixture* fixture) override {
        if (Collider* c = colliderOf(fixture)) c->ForgetFixture(fixture);
    }

    // --- Broad phase queries that keep the shape child ---
    template <class Fn>
    void QueryProxies(const b2AABB& box, Fn&& fn) const {
        const b2BroadPhase& bp = world.GetContactManager().m_broadPhase;
        struct Cb {
            const b2BroadPhase& bp;
            Fn& fn;
            bool QueryCallback(int32 proxyId) {
                auto* proxy = static_cast<b2FixtureProxy*>(bp.GetUserData(proxyId));
                // A callback that returns false ends the query.
                if constexpr (std::is_same_v<decltype(fn(*proxy)), bool>)
                    return fn(*proxy);
                else
                    fn(*proxy);
                return true;
            }
        } cb{bp, fn};
        bp.Query(&cb, box);
    }

    /// Box2D's world ray cast, with the fixtures outside the query left out before their shapes are tested
    /// rather than after: a road probe crosses cars, props and triggers on its way down. `report` gets what
    /// the world's cast would hand its callback, and answers as that callback does.
    template <class Fn>
    void RayCastQueryable(b2Vec2 from, b2Vec2 to, LayerMask mask, Fn&& report) const {
        const b2BroadPhase& bp = world.GetContactManager().m_broadPhase;
        struct Cb {
            const Impl& impl;
            const b2BroadPhase& bp;
            LayerMask mask;
            Fn& report;
            float RayCastCallback(const b2RayCastInput& input, int32 proxyId) {
                auto* proxy = static_cast<b2FixtureProxy*>(bp.GetUserData(proxyId));
                b2Fixture* f = proxy->fixture;
                if (!impl.Queryable(f, mask)) return input.maxFraction; // as a miss: the ray goes on unchanged
                b2RayCastOutput output;
                if (!f->RayCast(&output, input, proxy->childIndex)) return input.maxFraction;
                float fraction = output.fraction;
                b2Vec2 point = (1.0f - fraction) * input.p1 + fraction * input.p2;
                return report(f, point, output.normal, fraction);
            }
        } cb{*this, bp, mask, report};
        b2RayCastInput input;
        input.maxFraction = 1.0f;
        input.p1 = from;
        input.p2 = to;
        bp.RayCast(&cb, input);
    }

    static bool InMask(const Collider& c, LayerMask mask) {
        int layer = c.node().layer;
        return layer >= 0 && layer < 32 && ((mask >> layer) & 1u);
    }
    bool Queryable(const b2Fixture* f, LayerMask mask) const {
        Collider* c = colliderOf(const_cast<b2Fixture*>(f));
        return c && InMask(*c, mask) && (owner.queriesHitTriggers || !f->IsSensor());
    }

    // --- The step ---
    void Prepare() {
        bool matrixChanged = Layers::Version() != layerVersion;
        layerVersion = Layers::Version();
        for (std::size_t i = 0; i < colliders.size(); ++i) {
            Collider* c = colliders[i];
            if (c->NeedsAttach() && c->IsActiveAndEnabled()) c->Attach();
            int layer = c->node().layer;
            if (layer != c->FilterLayer() || matrixChanged) {
                c->SetFilterLayer(layer);
                for (b2Fixture* f : c->Fixtures()) f->Refilter();
            }
            // A lone collider stands where its node is.
            if (b2Body* own = c->Body(); own && !c->AttachedRigidbody()) {
                Vec3 p = c->node().Position();
                float angle = c->node().Rotation() * Deg2Rad;
                b2Vec2 at = own->GetPosition();
                if (at.x != p.x || at.y != p.y || std::abs(std::remainder(own->GetAngle() - angle, 2 * Pi)) > 1e-6f)
                    own->SetTransform(b2Vec2(p.x, p.y), angle);
            }
        }
        for (WheelJoint* j : joints)
            if (!j->IsConnected() && j->IsActiveAndEnabled()) j->TryConnect();
        for (Rigidbody* rb : SortedBodies()) rb->PullFromNode();
    }

    const std::vector<Rigidbody*>& SortedBodies() {
        // Parents before children, so that writing a child's world place is not undone by its parent.
        // The buffers are kept: this runs every step.
        byDepth.resize(bodies.size());
        for (std::size_t i = 0; i < bodies.size(); ++i) byDepth[i] = {depthOf(bodies[i]->node()), bodies[i]};
        // Insertion sort: stable like std::stable_sort without its scratch buffer, and the order barely
        // changes between steps, so it runs in about one pass.
        for (std::size_t i = 1; i < byDepth.size(); ++i)
            for (std::size_t j = i; j > 0 && byDepth[j].first < byDepth[j - 1].first; --j)
                std::swap(byDepth[j], byDepth[j - 1]);
        sorted.resize(byDepth.size());
        for (std::size_t i = 0; i < byDepth.size(); ++i) sorted[i] = byDepth[i].second;
        return sorted;
    }
    std::vector<std::pair<int, Rigidbody*>> byDepth;
    std::vector<Rigidbody*> sorted;

    int SubStepsFor(float seconds) const {
        float need = 1;
        for (const b2Body* b = world.GetBodyList(); b; b = b->GetNext()) {
            if (b->GetType() == b2_staticBody || !b->IsAwake() || !b->IsEnabled()) continue;
            float lin = b->GetLinearVelocity().Length() * seconds / (subStepMargin * b2_maxTranslation);
            float ang = std::abs(b->GetAngularVelocity()) * seconds / (subStepMargin * b2_maxRotation);
            float n = std::max(lin, ang);
            if (std::isfinite(n)) need = std::max(need, std::ceil(n));
        }
        return std::min(int(need), maxSubSteps);
    }

    struct Moving {
        b2Body* body;
        b2Transform from;
    };

    /// The bodies that may move in a sub-step, in `moving` (kept between steps).
    const std::vector<Moving>& Snapshot() {
        std::vector<Moving>& out = moving;
        out.clear();
        for (b2Body* b = world.GetBodyList(); b; b = b->GetNext())
            if (b->GetType() != b2_staticBody && b->IsAwake() && b->IsEnabled() && b->GetFixtureList())
                out.push_back({b, b->GetTransform()});
        return out;
    }

    std::vector<Moving> moving;

    /// Finds triggers that a fast body crossed between two sub-steps, which the overlap at the end misses.
    void Sweep(const std::vector<Moving>& moved) {
        for (const Moving& m : moved) {
            b2Body* body = m.body;
            b2Vec2 delta = body->GetPosition() - m.from.p;
            float travel = delta.Length();
            if (travel <= b2_linearSlop) continue;
            // A body that moves less than half its smallest size cannot skip over anything.
            b2AABB bounds;
            bool first = true;
            for (b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext())
                for (int i = 0; i < f->GetShape()->GetChildCount(); ++i) {
                    b2AABB box;
                    f->GetShape()->ComputeAABB(&box, body->GetTransform(), i);
                    if (first)
                        bounds = box;
                    else
                        bounds.Combine(box);
                    first = false;
                }
            b2Vec2 size = bounds.upperBound - bounds.lowerBound;
            if (travel <= 0.5f * std::min(size.x, size.y)) continue;

            for (b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext()) {
                Collider* cf = colliderOf(f);
                if (!cf) continue;
                for (int i = 0; i < f->GetShape()->GetChildCount(); ++i) {
                    b2AABB box, end;
                    f->GetShape()->ComputeAABB(&box, m.from, i);
                    f->GetShape()->ComputeAABB(&end, body->GetTransform(), i);
                    box.Combine(end);
                    b2DistanceProxy moving;
                    moving.Set(f->GetShape(), i);
                    QueryProxies(box, [&](b2FixtureProxy& proxy) {
                        b2Fixture* g = proxy.fixture;
                        b2Body* other = g->GetBody();
                        if (other == body || (!f->IsSensor() && !g->IsSensor())) return;
                        Collider* cg = colliderOf(g);
                        if (!cg || cg == cf || !owner.ShouldCollide(*cf, *cg)) return;
                        auto it = pairs.find(keyOf(*cf, *cg));
                        if (it != pairs.end() && (it->second.reported || it->second.swept)) return;
                        b2ShapeCastInput in;
                        in.proxyA.Set(g->GetShape(), proxy.childIndex);
                        in.proxyB = moving;
                        in.transformA = other->GetTransform();
                        in.transformB = m.from;
                        in.translationB = delta;
                        // Overlapping at the end is the solver's to report; only a crossing is ours.
                        if (b2TestOverlap(g->GetShape(), proxy.childIndex, f->GetShape(), i, other->GetTransform(),
                                          body->GetTransform()))
                            return;
                        b2ShapeCastOutput out;
                        bool hit = b2TestOverlap(g->GetShape(), proxy.childIndex, f->GetShape(), i,
                                                 other->GetTransform(), m.from) ||
                                   b2ShapeCast(&out, &in);
                        if (!hit) return;
                        Pair& p = PairFor(*cf, *cg);
                        p.trigger = true;
                        p.swept = true;
                    });
                }
            }
        }
    }

    /// Triggers between bodies that are not dynamic, which the solver never pairs.
    void FindStillOverlaps() {
        for (auto& [key, p] : pairs) p.manual = false;
        for (b2Body* b = world.GetBodyList(); b; b = b->GetNext()) {
            if (b->GetType() != b2_kinematicBody || !b->IsEnabled()) continue;
            for (b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext()) {
                Collider* cf = colliderOf(f);
                if (!cf) continue;
                for (int i = 0; i < f->GetShape()->GetChildCount(); ++i) {
                    QueryProxies(f->GetAABB(i), [&](b2FixtureProxy& proxy) {
                        b2Fixture* g = proxy.fixture;
                        b2Body* other = g->GetBody();
                        if (other == b || other->GetType() == b2_dynamicBody) return;
                        if (!f->IsSensor() && !g->IsSensor()) return;
                        Collider* cg = colliderOf(g);
                        if (!cg || cg == cf || !owner.ShouldCollide(*cf, *cg)) return;
                        if (!b2TestOverlap(f->GetShape(), i, g->GetShape(), proxy.childIndex, b->GetTransform(),
                                           other->GetTransform()))
                            return;
                        Pair& p = PairFor(*cf, *cg);
                        p.trigger = true;
                        p.manual = true;
                    });
                }
            }
        }
    }

    void Deliver() {
        // The storage is kept between steps; a step run from inside a callback gets fresh storage.
        auto events = std::move(spareEvents);
        events.clear();
        for (auto it = pairs.begin(); it != pairs.end();) {
            Pair& p = it->second;
            bool now = p.contacts > 0 || p.manual;
            auto add = [&](bool enter) {
                events.push_back({p.trigger, enter, p.a, p.b, p.nodeA, p.nodeB, p.points, enter ? p.pointCount : 0,
                                  enter ? p.normal : Vec2{0, 0}, enter ? p.relativeVelocity : Vec2{0, 0}});
            };
            if (now && !p.reported) {
                add(true);
                p.reported = true;
            } else if (!now && p.reported) {
                add(false);
                p.reported = false;
            } else if (!now && p.swept && p.trigger) {
                add(true);
                add(false);
            }
            p.swept = false;
            if (!now && !p.reported)
                it = Drop(it);
            else
                ++it;
        }
        for (Event& e : events) {
            Send(e, *e.a, *e.b, false);
            Send(e, *e.b, *e.a, true);
        }
        events.clear();
        spareEvents = std::move(events);
    }
    std::vector<Event> spareEvents;

    /// What the callbacks of one event are given: a copy of the node's behaviours and the collision, one per
    /// nesting level (a callback may step or send again), kept so that their storage is reused. A deque, so a
    /// deeper level never moves a shallower one's.
    struct SendScratch {
        std::vector<std::shared_ptr<Behaviour>> list;
        Collision collision;
    };
    static SendScratch& SendLevel(int depth) {
        static std::deque<SendScratch> levels;
        while (int(levels.size()) <= depth) levels.emplace_back();
        return levels[std::size_t(depth)];
    }
    static inline int sendDepth = 0;

    static void Send(const Event& e, Collider& self, Collider& other, bool selfIsB) {
        if (self.IsDestroyed()) return;
        // Walk a copy: a callback may add or remove behaviours. The copy drops its references on the way out.
        struct Level {
            SendScratch& scratch = SendLevel(sendDepth++);
            ~Level() {
                scratch.list.clear();
                scratch.collision.collider = {};
                scratch.collision.ownCollider = {};
                scratch.collision.rigidbody = {};
                --sendDepth;
            }
        } level;
        auto& list = level.scratch.list;
        list.assign(self.node().Behaviours().begin(), self.node().Behaviours().end());
        if (e.trigger) {
            for (auto& b : list) {
                if (!b->IsActiveAndEnabled()) continue;
                if (e.enter)
                    World::Guard(b.get(), "OnTriggerEnter", [&] { b->OnTriggerEnter(other); });
                else
                    World::Guard(b.get(), "OnTriggerExit", [&] { b->OnTriggerExit(other); });
            }
            return;
        }
        Collision& c = level.scratch.collision;
        c.collider = Ref<Collider>(&other);
        c.ownCollider = Ref<Collider>(&self);
        c.rigidbody = Ref<Rigidbody>(other.AttachedRigidbody());
        c.points.assign(e.points.begin(), e.points.begin() + e.pointCount);
        // Stored from a towards b: the receiver wants it from the other side towards itself.
        c.normal = selfIsB ? e.normal : -e.normal;
        c.relativeVelocity = selfIsB ? -e.relativeVelocity : e.relativeVelocity;
        for (auto& b : list) {
            if (!b->IsActiveAndEnabled()) continue;
            if (e.enter)
                World::Guard(b.get(), "OnCollisionEnter", [&] { b->OnCollisionEnter(c); });
            else
                World::Guard(b.get(), "OnCollisionExit", [&] { b->OnCollisionExit(c); });
        }
    }
};

PhysicsSystem::PhysicsSystem() : impl(std::make_unique<Impl>(*this)) {
    if (current) throw std::logic_error("only one PhysicsSystem may exist at a time");
    current = this;
}

PhysicsSystem::~PhysicsSystem() {
    if (World* w = World::CurrentOrNull()) w->RemoveSubsystem(*this);
    for (Collider* c : impl->colliders) c->ForgetWorld();
    for (Rigidbody* rb : impl->bodies) rb->ForgetWorld();
    for (WheelJoint* j : impl->joints) j->Forget();
    impl->pairs.clear();
    if (current == this) current = nullptr;
}

PhysicsSystem* PhysicsSystem::Current() {
    return current;
}

bool PhysicsSystem::LoadSettings(const std::filesystem::path& file) {
    std::error_code ec;
    if (!std::filesystem::exists(file, ec)) return true;
    pugi::xml_document doc;
    auto parsed = doc.load_file(file.c_str());
    std::string name = file.filename().string();
    if (!parsed) {
        Log::Error("{}: {}", name, parsed.description());
        return false;
    }
    pugi::xml_node root = doc.child("Physics");
    if (!root) {
        Log::Error("{}: the settings sit in a <Physics> element", name);
        return false;
    }
    bool layers = Layers::Read(root, name);
    bool materials = PhysicsMaterial::Read(root, name);
    return layers && materials;
}

b2World& PhysicsSystem::B2() {
    return impl->world;
}

Vec2 PhysicsSystem::Gravity() const {
    return fromB2(impl->world.GetGravity());
}
void PhysicsSystem::SetGravity(Vec2 gravity) {
    impl->world.SetGravity(toB2(gravity));
}

void PhysicsSystem::Step(float seconds) {
    if (!(seconds > 0)) return;
    WorldChanged();
    impl->steppedThisFrame = true;
    impl->Prepare();
    int n = impl->SubStepsFor(seconds);
    float h = seconds / float(n);
    for (int i = 0; i < n; ++i) {
        const auto& moving = impl->Snapshot();
        impl->world.Step(h, velocityIterations, positionIterations);
        impl->Sweep(moving);
    }
    impl->world.ClearForces();
    // The solver learns which contacts touch at the start of its next step; ask now, so that this step's
    // events describe where the bodies are after it.
    const_cast<b2ContactManager&>(impl->world.GetContactManager()).Collide();
    lastSubSteps = n;
    impl->FindStillOverlaps();
    // No game code has run since Prepare sorted the bodies: the order stands.
    for (Rigidbody* rb : impl->sorted) rb->PushToNode();
    WorldChanged(); // the bodies have moved
    impl->Deliver();
}

void PhysicsSystem::AfterSteps(float blend) {
    // Exits of colliders switched off while no step ran (a pause) still arrive.
    if (!impl->steppedThisFrame) impl->Deliver();
    impl->steppedThisFrame = false;
}

// --- Registration ---

void PhysicsSystem::Add(Rigidbody& body) {
    if (std::find(impl->bodies.begin(), impl->bodies.end(), &body) == impl->bodies.end()) impl->bodies.push_back(&body);
}
void PhysicsSystem::Remove(Rigidbody& body) {
    std::erase(impl->bodies, &body);
}
void PhysicsSystem::Add(Collider& collider) {
    if (std::find(impl->colliders.begin(), impl->colliders.end(), &collider) == impl->colliders.end())
        impl->colliders.push_back(&collider);
}
void PhysicsSystem::Remove(Collider& collider) {
    std::erase(impl->colliders, &collider);
}
void PhysicsSystem::EndPairs(Collider& collider) {
    for (auto& [key, p] : impl->pairs)
        if (key.first == collider.Id() || key.second == collider.Id()) {
            p.contacts = 0;
            p.manual = false;
        }
}
void PhysicsSystem::Add(WheelJoint& joint) {
    if (std::find(impl->joints.begin(), impl->joints.end(), &joint) == impl->joints.end())
        impl->joints.push_back(&joint);
}
void PhysicsSystem::Remove(WheelJoint& joint) {
    std::erase(impl->joints, &joint);
}

bool PhysicsSystem::ShouldCollide(const Collider& a, const Collider& b) const {
    auto bit = [](int layer) { return layer >= 0 && layer < 32 ? LayerMask(1) << layer : LayerMask(0); };
    if ((a.IgnoreLayers() & bit(b.FilterLayer())) || (b.IgnoreLayers() & bit(a.FilterLayer()))) return false;
    return Layers::Collides(a.FilterLayer(), b.FilterLayer()) && !impl->ignores.contains(keyOf(a, b));
}

void PhysicsSystem::IgnoreCollision(Collider& a, Collider& b, bool ignore) {
    if (a.Id() == 0 || b.Id() == 0) {
        Log::Error("{}: IgnoreCollision needs two enabled colliders", a.DebugPath());
        return;
    }
    if (ignore)
        impl->ignores.insert(keyOf(a, b));
    else
        impl->ignores.erase(keyOf(a, b));
    for (b2Fixture* f : a.Fixtures()) f->Refilter();
    for (b2Fixture* f : b.Fixtures()) f->Refilter();
}

bool PhysicsSystem::IsIgnoringCollision(const Collider& a, const Collider& b) const {
    return impl->ignores.contains(keyOf(a, b));
}

// --- Queries ---

std::vector<RaycastHit> PhysicsSystem::RaycastAll(Vec2 origin, Vec2 direction, float distance, LayerMask mask) const {
    std::vector<RaycastHit> hits;
    float len = glm::length(direction);
    if (!(len > 0) || !(distance > 0) || !std::isfinite(distance)) return hits;
    Vec2 end = origin + direction / len * distance;
    impl->RayCastQueryable(
        toB2(origin), toB2(end), mask, [&](b2Fixture* f, const b2Vec2& point, const b2Vec2& normal, float fraction) {
            Collider* c = colliderOf(f);
            hits.push_back({c, c->AttachedRigidbody(), fromB2(point), fromB2(normal), fraction * distance});
            return 1.0f;
        });
    SortByDistance(hits);
    return hits;
}

std::optional<RaycastHit> PhysicsSystem::Raycast(Vec2 origin, Vec2 direction, float distance, LayerMask mask) const {
    float len = glm::length(direction);
    if (!(len > 0) || !(distance > 0) || !std::isfinite(distance)) return std::nullopt;
    Vec2 end = origin + direction / len * distance;
    std::optional<RaycastHit> hit;
    impl->RayCastQueryable(
        toB2(origin), toB2(end), mask, [&](b2Fixture* f, const b2Vec2& point, const b2Vec2& normal, float fraction) {
            Collider* c = colliderOf(f);
            hit = RaycastHit{c, c->AttachedRigidbody(), fromB2(point), fromB2(normal), fraction * distance};
            return fraction; // clip the ray: only nearer hits follow
        });
    return hit;
}

void PhysicsSystem::CircleCastEach(Vec2 origin, float radius, Vec2 direction, float distance, LayerMask mask,
                                   const std::function<void(const RaycastHit&)>& report) const {
    if (!(radius > 0)) return;
    float len = glm::length(direction);
    Vec2 dir = len > 0 ? direction / len : Vec2{0, 0};
    if (!(distance > 0) || !std::isfinite(distance) || !(len > 0)) distance = 0;
    b2Vec2 translation = toB2(dir * distance);
    b2CircleShape circle;
    circle.m_radius = radius;
    b2Transform start(toB2(origin), b2Rot(0));
    b2AABB box, end;
    circle.ComputeAABB(&box, start, 0);
    circle.ComputeAABB(&end, b2Transform(start.p + translation, b2Rot(0)), 0);
    box.Combine(end);

    impl->QueryProxies(box, [&](b2FixtureProxy& proxy) {
        b2Fixture* f = proxy.fixture;
        if (!impl->Queryable(f, mask)) return;
        const b2Transform& xf = f->GetBody()->GetTransform();
        RaycastHit hit{colliderOf(f), colliderOf(f)->AttachedRigidbody(), origin, -dir, 0};
        if (!b2TestOverlap(&circle, 0, f->GetShape(), proxy.childIndex, start, xf)) {
            if (distance <= 0) return;
            b2ShapeCastInput in;
            in.proxyA.Set(f->GetShape(), proxy.childIndex);
            in.proxyB.Set(&circle, 0);
            in.transformA = xf;
            in.transformB = start;
            in.translationB = translation;
            b2ShapeCastOutput out;
            if (!b2ShapeCast(&out, &in)) return;
            hit.point = fromB2(out.point);
            hit.normal = fromB2(out.normal);
            if (glm::dot(hit.normal, dir) > 0) hit.normal = -hit.normal;
            hit.distance = out.lambda * distance;
        }
        report(hit);
    });
}

std::optional<RaycastHit> PhysicsSystem::CircleCast(Vec2 origin, float radius, Vec2 direction, float distance,
                                                    LayerMask mask) const {
    std::optional<RaycastHit> best;
    CircleCastEach(origin, radius, direction, distance, mask, [&](const RaycastHit& hit) {
        if (!best || hit.distance < best->distance) best = hit;
    });
    return best;
}

void PhysicsSystem::CircleCastAll(Vec2 origin, float radius, Vec2 direction, float distance, LayerMask mask,
                                  std::vector<RaycastHit>& hits) const {
    hits.clear();
    CircleCastEach(origin, radius, direction, distance, mask, [&](const RaycastHit& hit) { hits.push_back(hit); });
    SortByDistance(hits);
}

Collider* PhysicsSystem::OverlapPoint(Vec2 point, LayerMask mask) const {
    b2AABB box;
    box.lowerBound = toB2(point) - b2Vec2(b2_linearSlop, b2_linearSlop);
    box.upperBound = toB2(point) + b2Vec2(b2_linearSlop, b2_linearSlop);
    Collider* found = nullptr;
    impl->QueryProxies(box, [&](b2FixtureProxy& proxy) {
        if (!found && impl->Queryable(proxy.fixture, mask) && proxy.fixture->TestPoint(toB2(point)))
            found = colliderOf(proxy.fixture);
    });
    return found;
}

std::vector<Collider*> PhysicsSystem::OverlapCircleAll(Vec2 center, float radius, LayerMask mask) const {
    std::vector<Collider*> found;
    if (!(radius > 0)) return found;
    b2CircleShape circle;
    circle.m_radius = radius;
    b2Transform at(toB2(center), b2Rot(0));
    b2AABB box;
    circle.ComputeAABB(&box, at, 0);
    impl->QueryProxies(box, [&](b2FixtureProxy& proxy) {
        b2Fixture* f = proxy.fixture;
        if (!impl->Queryable(f, mask)) return;
        if (!b2TestOverlap(&circle, 0, f->GetShape(), proxy.childIndex, at, f->GetBody()->GetTransform())) return;
        Collider* c = colliderOf(f);
        if (std::find(found.begin(), found.end(), c) == found.end()) found.push_back(c);
    });
    return found;
}

Collider* PhysicsSystem::OverlapCircle(Vec2 center, float radius, LayerMask mask) const {
    // Asked every step for every wheel: the first collider found, without gathering a list.
    if (!(radius > 0)) return nullptr;
    b2CircleShape circle;
    circle.m_radius = radius;
    b2Transform at(toB2(center), b2Rot(0));
    b2AABB box;
    circle.ComputeAABB(&box, at, 0);
    Collider* first = nullptr;
    impl->QueryProxies(box, [&](b2FixtureProxy& proxy) {
        b2Fixture* f = proxy.fixture;
        if (!impl->Queryable(f, mask)) return true;
        if (b2TestOverlap(&circle, 0, f->GetShape(), proxy.childIndex, at, f->GetBody()->GetTransform()))
            first = colliderOf(f);
        return first == nullptr;
    });
    return first;
}

} // namespace gf
