#pragma once
// Endless ground: chunks laid end to end around a followed object so the road never runs out. The main
// chunk (the authored track) is laid once, right of the origin; the others are drawn by weight and reused
// from a pool when they fall out of range.

#include "engine/base/Math.h"
#include "engine/content/Fields.h"
#include "engine/scene/Behaviour.h"

#include <map>
#include <string>
#include <vector>

namespace gf {

/// One piece of endless ground, joined to its neighbours at its hooks.
class TerrainInfiniteChunk final : public Behaviour {
public:
    Ref<Node> rightHook, leftHook;
    FIELDS(rightHook, leftHook)

    /// World positions of the hooks; a missing hook is the chunk's own position.
    Vec3 LeftHook() const;
    Vec3 RightHook() const;
    /// Moves the chunk so that its left hook (side Right) or right hook (side Left) lands on the point.
    void ConnectTo(Vec3 aToHook, int aToHookSide);
};

class TerrainInfinite final : public Behaviour {
public:
    enum class Side { Left, Right };

    Ref<Node> trackObject;
    /// Templates of chunks: the main one (may be empty) and the random ones with one weight each.
    std::string terrainMainPrefab;
    std::vector<std::string> terrainPrefabs;
    std::vector<float> terrainPrefabWeights;
    float generateDistanceRight = 10, generateDistanceLeft = 10;
    FIELDS(trackObject, terrainMainPrefab, terrainPrefabs, terrainPrefabWeights, generateDistanceRight,
           generateDistanceLeft)

    /// The main chunk once it has been laid (it keeps pointing at it after it is pooled).
    Ref<Node> MainChunkTerrain;

    void SetMainTerrain(std::string mainPrefab) { terrainMainPrefab = std::move(mainPrefab); }
    /// The main template, now counted as placed.
    const std::string& GetMainPrefab();

    const std::vector<TerrainInfiniteChunk*>& ActiveInstances() const { return activeInstances; }
    /// Every chunk made from a template, in use or not.
    int PooledCount(const std::string& prefab) const;

    float GetWeightSum() const;
    /// A random template by weight; empty with no weights.
    const std::string* GetRandomPrefab() const;

protected:
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    TerrainInfiniteChunk& GetFreePrefabInstance(const std::string& prefab);
    void AddInstances();
    void ClipInstances();
    Vec3 GetLeftmost() const;
    Vec3 GetRightmost() const;
    void AddNewChunk(Vec3 aTo, Side aSide);

    float weightSum = 0;
    bool mainAdded = false;
    std::vector<TerrainInfiniteChunk*> activeInstances;
    std::map<std::string, std::vector<Ref<TerrainInfiniteChunk>>> terrainPool;
};

} // namespace gf

GF_ENUM_NAMES(gf::TerrainInfinite::Side, Left, Right);
