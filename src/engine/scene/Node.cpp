/*
 * Keeps the node tree: who owns whom, which nodes are active, and where they are in the world.
 * Parents and scenes hold their nodes by shared pointer, while links upward are plain pointers.
 * Changes to the tree first set links and scene, then call RefreshActivity, which walks down and
 * runs Awake, OnEnable and OnDisable, so callbacks see the finished tree. World transforms are
 * worked out on request from the local ones, with a matrix cached per node and checked against its
 * inputs on every read.
 */
#include "engine/scene/Node.h"

#include "engine/scene/Behaviour.h"
#include "engine/scene/Scene.h"
#include "engine/scene/World.h"

#include <cstring>
#include <cxxabi.h>

namespace gf {

std::string ReadableTypeName(const std::type_info& type) {
    int status = 0;
    char* name = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string out = status == 0 && name ? name : type.name();
    // The demangler allocates with malloc, so the name is freed here; on failure it is null, which
    // free accepts.
    std::free(name);
    // Messages name classes as authors know them: no namespaces.
    for (std::string_view noise : {"(anonymous namespace)::", "gf::"})
        for (auto at = out.find(noise); at != std::string::npos; at = out.find(noise)) out.erase(at, noise.size());
    return out;
}

Node::Node(std::string n) : name(std::move(n)) {}
Node::~Node() = default;

bool Node::IsGone(const Behaviour& b) {
    return b.IsDestroyed();
}

Node& Node::CreateChild(std::string childName) {
    auto child = std::make_shared<Node>(std::move(childName));
    child->layer = layer;
    child->parent = this;
    children.push_back(child);
    child->JoinScene(scene);
    child->RefreshActivity(activeInHierarchy);
    return *child;
}

void Node::SetParent(Node* newParent, bool keepWorldTransform) {
    if (newParent == parent) return;
    // Starts at the new parent itself, so a node cannot be put under itself either. It throws
    // before anything has changed.
    for (Node* p = newParent; p; p = p->parent)
        if (p == this) throw std::logic_error("a node cannot become a child of its own descendant");
    // Read before relinking, while the old chain of parents still defines them.
    Vec3 worldPos = Position();
    float worldRot = Rotation();
    Vec3 worldScale = LossyScale();

    // Erasing the node from its old list could drop the last reference to it; this one keeps it
    // alive until it is in the new list.
    std::shared_ptr<Node> self = std::static_pointer_cast<Node>(shared_from_this());
    if (parent) {
        auto& list = parent->children;
        list.erase(std::remove(list.begin(), list.end(), self), list.end());
    } else if (scene) {
        scene->Remove(*this);
    }
    parent = newParent;
    if (parent) {
        parent->children.push_back(self);
        JoinScene(parent->scene);
    } else if (scene) {
        // Without a new parent the node becomes a root of the scene it was already in.
        scene->roots.push_back(self);
    }
    if (keepWorldTransform) {
        SetPosition(worldPos);
        SetRotation(worldRot);
        Vec3 ps = parent ? parent->LossyScale() : Vec3(1);
        // Undoes the parent's scale on each axis: a world scale of 6 under a parent of 2 gives a
        // local 3. A parent scale of 0 cannot be undone, so the world value is taken as it is.
        localScale = {worldScale.x / (ps.x == 0 ? 1 : ps.x), worldScale.y / (ps.y == 0 ? 1 : ps.y),
                      worldScale.z / (ps.z == 0 ? 1 : ps.z)};
    }
    // Comes last, so callbacks run with the new parent and the final pose.
    RefreshActivity(parent ? parent->activeInHierarchy : scene != nullptr);
}

int Node::SiblingIndex() const {
    // A detached root has no sibling list; its own children stand in, it is not among them, and
    // the result is 0.
    const auto& list = parent ? parent->children : (scene ? scene->roots : children);
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == this) return int(i);
    return 0;
}

void Node::SetSiblingIndex(int index) {
    if (!parent && !scene) return; // a detached tree (a template not yet added) has no siblings
    auto& list = parent ? parent->children : scene->roots;
    int from = SiblingIndex();
    auto self = list[std::size_t(from)];
    list.erase(list.begin() + from);
    // Clamped after the removal, so the index is the final place: moving A to 2 in A B C D gives B
    // C A D, and 9 puts it at the end.
    index = std::clamp(index, 0, int(list.size()));
    list.insert(list.begin() + index, self);
}

// Takes one name per step and follows only the first live child that matches, without trying a
// later sibling of the same name if the rest of the path fails. An empty path gives this node.
Node* Node::Find(std::string_view path) const {
    const Node* at = this;
    while (!path.empty() && at) {
        auto slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        const Node* next = nullptr;
        for (auto& c : at->children)
            if (c->name == part && !c->IsDestroyed()) {
                next = c.get();
                break;
            }
        at = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<Node*>(at);
}

// Depth first: a match deep under the first child is found before the second child itself.
Node* Node::FindDeep(std::string_view childName) const {
    for (auto& c : children) {
        if (c->name == childName && !c->IsDestroyed()) return c.get();
        if (Node* n = c->FindDeep(childName)) return n;
    }
    return nullptr;
}

std::string Node::DebugPath() const {
    std::string path = name;
    for (Node* p = parent; p; p = p->parent) path = p->name + "/" + path;
    if (scene) path = scene->Name() + ":" + path;
    return path;
}

void Node::SetActive(bool active) {
    if (activeSelf == active) return;
    activeSelf = active;
    RefreshActivity(parent ? parent->activeInHierarchy : scene != nullptr);
}

void Node::JoinScene(Scene* newScene) {
    scene = newScene;
    for (auto& c : children) c->JoinScene(newScene);
}

namespace {

/// The copies RefreshActivity walks, one pair a level deep: pooled objects switch on and off all race, and
/// fresh copies each time would come from the heap.
struct ActivityCopies {
    std::vector<std::shared_ptr<Behaviour>> behaviours;
    std::vector<std::shared_ptr<Node>> children;
};
// Held by pointer because deeper levels make this vector grow: the copies an outer level is still
// walking must not move. Depth counts nested calls, including those made from inside callbacks.
thread_local std::vector<std::unique_ptr<ActivityCopies>> activityCopies;
thread_local std::size_t activityDepth = 0;

/// This level's copies, let go of (their storage kept) when the level is left.
class ActivityLevel {
public:
    ActivityLevel() {
        if (activityDepth == activityCopies.size()) activityCopies.push_back(std::make_unique<ActivityCopies>());
        copies = activityCopies[activityDepth++].get();
    }
    ~ActivityLevel() {
        // Clearing drops the references, so nodes and behaviours are not kept alive by the pool
        // between walks.
        copies->behaviours.clear();
        copies->children.clear();
        --activityDepth;
    }
    ActivityLevel(const ActivityLevel&) = delete;
    ActivityLevel& operator=(const ActivityLevel&) = delete;
    ActivityCopies* copies;
};

} // namespace

// Brings the node in line with its parent's state, itself first and then its children. Callbacks
// run only where the state changes, so calling it again is harmless.
void Node::RefreshActivity(bool parentActive) {
    bool now = parentActive && activeSelf && scene != nullptr && !destroyed;
    ActivityLevel level;
    if (now != activeInHierarchy) {
        // Set before any callback, so one that asks sees the new state, and one that switches the
        // node again starts from it.
        activeInHierarchy = now;
        World* world = World::CurrentOrNull();
        // Copy: a callback may add behaviours.
        auto& list = level.copies->behaviours;
        list.assign(behaviours.begin(), behaviours.end());
        for (auto& b : list) {
            if (b->destroyed) continue;
            if (now) {
                if (!b->awoken) {
                    b->awoken = true;
                    if (world) world->Register(*b);
                    World::Guard(b.get(), "Awake", [&] { b->Awake(); });
                }
                // Checked again after Awake, which may have disabled the behaviour, switched off
                // the node, or already led to OnEnable through a nested call.
                if (b->enabled && activeInHierarchy && !b->enabledState) {
                    // One waiting for its first activation can start now.
                    if (!b->started && world) world->WakeStarts();
                    b->enabledState = true;
                    World::Guard(b.get(), "OnEnable", [&] { b->OnEnable(); });
                }
            } else {
                // Tasks end before OnDisable runs, and StartTask refuses new ones there because
                // the node already counts as inactive.
                b->tasks.Clear();
                if (b->enabledState) {
                    b->enabledState = false;
                    World::Guard(b.get(), "OnDisable", [&] { b->OnDisable(); });
                }
            }
        }
        list.clear();
    }
    auto& list = level.copies->children;
    list.assign(children.begin(), children.end());
    // Passes on the state as it is now, not the one worked out above, since a callback may have
    // switched this node meanwhile.
    for (auto& c : list) c->RefreshActivity(activeInHierarchy);
}

// Owner and list are set first, so Awake can use its node. On an inactive node nothing runs yet;
// RefreshActivity wakes the behaviour at the first activation.
void Node::Attach(std::shared_ptr<Behaviour> behaviour) {
    behaviour->owner = this;
    behaviours.push_back(behaviour);
    if (activeInHierarchy) {
        World* world = World::CurrentOrNull();
        behaviour->awoken = true;
        if (world) world->Register(*behaviour);
        World::Guard(behaviour.get(), "Awake", [&] { behaviour->Awake(); });
        if (behaviour->enabled && activeInHierarchy && !behaviour->destroying) {
            behaviour->enabledState = true;
            World::Guard(behaviour.get(), "OnEnable", [&] { behaviour->OnEnable(); });
        }
    }
}

// --- Transform ---

namespace {

/// The depth of a node in the world: its chain's depths added from the root down.
float WorldZ(const Node& n) {
    // Depth only adds up: turning or scaling a parent does not change it, which is why it stays
    // out of the 2D matrix.
    return n.Parent() ? WorldZ(*n.Parent()) + n.localPosition.z : n.localPosition.z;
}

} // namespace

glm::mat3 Node::WorldMatrix() const {
    return CachedWorldMatrix();
}

// Reuses the matrix while the parent, its stamp and the local values are those it was built from.
// Every rebuild takes a new stamp, so a change high up reaches a node on its next read, with no
// dirty flags to push down and fields free to be written directly.
const glm::mat3& Node::CachedWorldMatrix() const {
    static uint64_t stamps = 0;
    // Must come before the stamp is read, as this call may rebuild the parent and change it.
    const glm::mat3* above = parent ? &parent->CachedWorldMatrix() : nullptr;
    uint64_t aboveStamp = parent ? parent->worldStamp : 0;
    LocalInputs from{localPosition.x, localPosition.y, localRotation, localScale.x, localScale.y};
    // Compares bits, not values: a NaN then equals itself and does not force a rebuild on every
    // call.
    auto same = [](float a, float b) { return std::bit_cast<uint32_t>(a) == std::bit_cast<uint32_t>(b); };
    if (worldStamp != 0 && worldParent == parent && worldParentStamp == aboveStamp && same(from.x, worldFrom.x) &&
        same(from.y, worldFrom.y) && same(from.rotation, worldFrom.rotation) && same(from.scaleX, worldFrom.scaleX) &&
        same(from.scaleY, worldFrom.scaleY))
        return world;
    // Most nodes are unturned: cos 0 and sin 0 are exactly 1 and 0, so skipping them changes nothing.
    float c = 1, s = 0;
    if (localRotation != 0) {
        float r = localRotation * Deg2Rad;
        c = std::cos(r);
        s = std::sin(r);
    }
    // Columns are the x axis, the y axis and the offset. Turned 90 degrees with scale (2, 1), the
    // first column is (0, 2), so the local point (1, 0) lands 2 above the node's position.
    glm::mat3 local(c * localScale.x, s * localScale.x, 0, -s * localScale.y, c * localScale.y, 0, localPosition.x,
                    localPosition.y, 1);
    world = above ? *above * local : local;
    worldFrom = from;
    worldParent = parent;
    worldParentStamp = aboveStamp;
    worldStamp = ++stamps;
    return world;
}

Vec3 Node::Position() const {
    if (!parent) return localPosition;
    glm::vec3 p = parent->CachedWorldMatrix() * glm::vec3(localPosition.x, localPosition.y, 1);
    // Walking the chain once: asking each parent for its whole position again costs the square of the depth.
    return {p.x, p.y, WorldZ(*parent) + localPosition.z};
}

void Node::SetPosition(Vec3 position) {
    if (!parent) {
        localPosition = position;
        return;
    }
    glm::vec3 p = glm::inverse(parent->CachedWorldMatrix()) * glm::vec3(position.x, position.y, 1);
    // Depth is undone by subtraction, matching WorldZ: a target of 7 under a parent at 5 stores 2.
    localPosition = {p.x, p.y, position.z - parent->Position().z};
}

// Adds angles up the chain and does not look at scale, so a mirrored parent does not reverse the
// turn of its children.
float Node::Rotation() const {
    float r = localRotation;
    for (Node* p = parent; p; p = p->parent) r += p->localRotation;
    return WrapDegrees(r);
}

void Node::SetRotation(float degrees) {
    float parentRotation = parent ? parent->Rotation() : 0;
    localRotation = WrapDegrees(degrees - parentRotation);
}

Vec3 Node::LossyScale() const {
    Vec3 s = localScale;
    // Multiplies axis by axis and ignores rotation: under a parent of scale (2, 1), a child turned
    // 90 degrees still reports twice its own x scale.
    for (Node* p = parent; p; p = p->parent) s *= p->localScale;
    return s;
}

Vec2 Node::TransformPoint(Vec2 local) const {
    glm::vec3 p = CachedWorldMatrix() * glm::vec3(local, 1);
    return {p.x, p.y};
}

Vec2 Node::InverseTransformPoint(Vec2 world) const {
    glm::vec3 p = glm::inverse(CachedWorldMatrix()) * glm::vec3(world, 1);
    return {p.x, p.y};
}

// Built from the angle alone, so its length is 1 whatever the scale; Up is the same direction
// turned 90 degrees further.
Vec2 Node::Right() const {
    float r = Rotation() * Deg2Rad;
    return {std::cos(r), std::sin(r)};
}

Vec2 Node::Up() const {
    float r = Rotation() * Deg2Rad;
    return {-std::sin(r), std::cos(r)};
}

// --- Scene ---

Scene::~Scene() = default;

Node& Scene::CreateRoot(std::string rootName) {
    return AddRoot(std::make_shared<Node>(std::move(rootName)));
}

Node& Scene::AddRoot(std::shared_ptr<Node> root) {
    root->parent = nullptr;
    roots.push_back(root);
    root->JoinScene(this);
    root->RefreshActivity(true);
    return *root;
}

// Links every root before activating the first, so an Awake in one can already find the others by
// name. Adding them one by one with AddRoot would not give that.
void Scene::AddRoots(const std::vector<std::shared_ptr<Node>>& newRoots) {
    for (auto& root : newRoots) {
        root->parent = nullptr;
        roots.push_back(root);
        root->JoinScene(this);
    }
    for (auto& root : newRoots) root->RefreshActivity(true);
}

Node* Scene::Find(std::string_view path) const {
    auto slash = path.find('/');
    std::string_view first = path.substr(0, slash);
    // The first live root with the name decides: if the rest of the path is not under it, the
    // result is null, even when a later root shares the name.
    for (auto& r : roots)
        if (r->name == first && !r->IsDestroyed())
            return slash == std::string_view::npos ? r.get() : r->Find(path.substr(slash + 1));
    return nullptr;
}

// Only unlinks: the node keeps its scene pointer and no callbacks run. SetParent relies on this
// and settles both afterwards.
void Scene::Remove(Node& root) {
    roots.erase(std::remove_if(roots.begin(), roots.end(), [&](auto& r) { return r.get() == &root; }), roots.end());
}

} // namespace gf
