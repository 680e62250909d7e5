/*
 * Keeps a strip of terrain chunks laid end to end around a followed object. Each frame
 * AddInstances extends the strip at both ends, then ClipInstances switches off what has fallen out
 * of range. The pool keeps its chunks by template name, in use or not, and a chunk's own active
 * flag tells whether it is free; activeInstances lists those in the strip.
 */
#include "race/track/TerrainInfinite.h"

#include "engine/base/Errors.h"
#include "engine/base/Random.h"
#include "engine/content/Content.h"
#include "engine/content/Registry.h"

namespace gf {

GF_BEHAVIOUR(TerrainInfiniteChunk);
GF_BEHAVIOUR(TerrainInfinite);

Vec3 TerrainInfiniteChunk::LeftHook() const {
    return leftHook ? leftHook->Position() : node().Position();
}
Vec3 TerrainInfiniteChunk::RightHook() const {
    return rightHook ? rightHook->Position() : node().Position();
}

// Moves the whole chunk so that the hook facing the strip lands on the given point. Added on the
// right with its left hook at x 4 and its node at 10, a chunk joining at 30 shifts by 26, to 36.
void TerrainInfiniteChunk::ConnectTo(Vec3 aToHook, int aToHookSide) {
    Vec3 hook = aToHookSide == int(TerrainInfinite::Side::Right) ? LeftHook() : RightHook();
    node().SetPosition(node().Position() + (aToHook - hook));
}

void TerrainInfinite::Awake() {
    // GetRandomPrefab reads both lists with one index, so their lengths must agree.
    if (terrainPrefabWeights.size() != terrainPrefabs.size())
        throw ContentError("TerrainInfinite needs one weight per chunk template");
    weightSum = GetWeightSum();
    // Makes one instance of each template ahead of time; more are made when those are in use.
    for (auto& prefab : terrainPrefabs) GetFreePrefabInstance(prefab);
}

void TerrainInfinite::Start() {
    // With no main chunk named, it counts as placed, or the first chunk on the right would ask for
    // a template with an empty name.
    if (terrainMainPrefab.empty()) mainAdded = true;
    AddInstances();
    ClipInstances();
}

void TerrainInfinite::Update() {
    AddInstances();
    ClipInstances();
}

const std::string& TerrainInfinite::GetMainPrefab() {
    mainAdded = true;
    return terrainMainPrefab;
}

float TerrainInfinite::GetWeightSum() const {
    float sum = 0;
    for (float w : terrainPrefabWeights) sum += w;
    return sum;
}

int TerrainInfinite::PooledCount(const std::string& prefab) const {
    auto it = terrainPool.find(prefab);
    return it == terrainPool.end() ? 0 : int(it->second.size());
}

const std::string* TerrainInfinite::GetRandomPrefab() const {
    if (terrainPrefabs.empty()) return nullptr;
    // Weights 1 and 3 sum to 4. A draw of 0.5 makes the goal 2: the running sum 1 falls short, 4
    // reaches it, and the second template is taken. A draw of 0.2 makes it 0.8 and takes the
    // first.
    float goal = Random::Global().Value() * weightSum;
    float running = 0;
    for (size_t i = 0; i < terrainPrefabs.size(); ++i) {
        running += terrainPrefabWeights[i];
        if (running >= goal) return &terrainPrefabs[i];
    }
    return nullptr;
}

// The chunk comes back inactive and still counts as free, so the caller has to activate it before
// asking for another of the same template, or it gets the same one again.
TerrainInfiniteChunk& TerrainInfinite::GetFreePrefabInstance(const std::string& prefab) {
    auto& list = terrainPool[prefab];
    for (auto& chunk : list)
        if (chunk && !chunk->node().ActiveSelf()) return *chunk;
    auto made = Content::Get().Instantiate(prefab);
    auto* chunk = made->Get<TerrainInfiniteChunk>();
    if (!chunk) throw ContentError("the chunk template " + prefab + " has no TerrainInfiniteChunk");
    made->SetActive(false);
    made->SetParent(&node());
    list.emplace_back(chunk);
    return *chunk;
}

// The search starts from the origin, so with no chunk active the strip begins at x 0.
Vec3 TerrainInfinite::GetLeftmost() const {
    Vec3 point{0, 0, 0};
    for (auto* chunk : activeInstances)
        if (Vec3 hook = chunk->LeftHook(); hook.x < point.x) point = hook;
    return point;
}

Vec3 TerrainInfinite::GetRightmost() const {
    Vec3 point{0, 0, 0};
    for (auto* chunk : activeInstances)
        if (Vec3 hook = chunk->RightHook(); hook.x > point.x) point = hook;
    return point;
}

void TerrainInfinite::AddInstances() {
    if (!trackObject) return;
    float x = trackObject->Position().x;
    // Two a side each frame at most: a jump of the followed object fills in over a few frames.
    Vec3 left = GetLeftmost();
    // With the object at 0, a left distance of 20 and chunks 15 wide, the end goes from 0 to -15
    // and then -30, where it stops. The count also ends the loop when no template can be drawn and
    // the end stays put.
    for (int added = 0; left.x > x - generateDistanceLeft && added < 2; ++added) {
        AddNewChunk(left, Side::Left);
        left = GetLeftmost();
    }
    Vec3 right = GetRightmost();
    for (int added = 0; right.x < x + generateDistanceRight && added < 2; ++added) {
        AddNewChunk(right, Side::Right);
        right = GetRightmost();
    }
}

void TerrainInfinite::AddNewChunk(Vec3 aTo, Side aSide) {
    TerrainInfiniteChunk* chunk = nullptr;
    // The main chunk is used once, as the first one added on the right; GetMainPrefab sets the
    // flag that closes this branch.
    if (aSide == Side::Right && !mainAdded) {
        chunk = &GetFreePrefabInstance(GetMainPrefab());
        MainChunkTerrain = &chunk->node();
    } else if (const std::string* prefab = GetRandomPrefab()) {
        chunk = &GetFreePrefabInstance(*prefab);
    } else {
        return;
    }
    // Placed before it is switched on, so it does not appear where it last stood.
    chunk->ConnectTo(aTo, int(aSide));
    chunk->node().SetActive(true);
    activeInstances.push_back(chunk);
}

void TerrainInfinite::ClipInstances() {
    if (!trackObject) return;
    float x = trackObject->Position().x;
    // Runs backwards because erasing shifts only the entries behind i, which have been visited
    // already.
    for (int i = int(activeInstances.size()) - 1; i >= 0; --i) {
        auto* chunk = activeInstances[i];
        // Goes only when it lies wholly outside: with the object at 100 and a left distance of 20,
        // a right hook at 79 is dropped and one at 81 stays.
        if (chunk->RightHook().x < x - generateDistanceLeft || chunk->LeftHook().x > x + generateDistanceRight) {
            // This also returns the chunk to the pool.
            chunk->node().SetActive(false);
            activeInstances.erase(activeInstances.begin() + i);
        }
    }
}

} // namespace gf
