#pragma once
// Dresses a car from its participant's cosmetic parts: combines the part skins on the body and pole
// skeletons, makes the wheel graphics, and makes the effect objects that the parts bring (turbo, rotation and
// always-on ones) and the explosion. Templates are found by name under RaceCarItemsUtilities::BASE_URL_CAR_ITEMS:
//
//   GameObjects/CarsItems/[CARTAG/]TYPE/FOLDER_STYLE      e.g. GameObjects/CarsItems/Eleanor/Turbo/Color_Color_07
//
// It serves race cars and the garage's showcase car, which previews one part kind's effects at a time.

#include "core/data/records/PlayerData.h"
#include "engine/scene/Behaviour.h"

#include <memory>
#include <string>
#include <vector>

namespace gf {

class RaceCar;
class RaceCarItemsData;

struct RaceCarItemsGroupItem {
    /// The skin name that chose it ("Color/Color_07"); "" for a default.
    std::string tag;
    std::string prefab;
    /// The object made from it; null until made.
    Ref<Node> item;
};

class RaceCarItemsUtilities {
public:
    static constexpr const char* BASE_URL_CAR_ITEMS = "GameObjects/CarsItems/";

    /// The template of each skin name that has one, in order; or the default alone when none has one and it
    /// exists; or nothing.
    static std::vector<RaceCarItemsGroupItem> GetListItems(const std::vector<std::string>& skins,
                                                           const std::string& type, const std::string& carTag,
                                                           const std::string& prefabDefault);
    /// The template name of one skin name: "Color/Color_07" of "Turbo" ->
    /// "GameObjects/CarsItems/TAG/Turbo/Color_Color_07".
    static std::string ItemPath(const std::string& skin, const std::string& type, const std::string& carTag);
};

class RaceCarItems final : public Behaviour {
public:
    /// The body's skin names, in the order they are combined (later wins).
    static std::vector<std::string> BodySkins(const PlayerDataCarContentsItems& items);
    /// The pole's two skin names: "Pole/..." from the style before "-", "Flag/..." from the one after.
    static std::vector<std::string> PoleSkins(const std::string& style);

    /// Re-dresses wheels, pole and body from the participant's record and makes a new explosion.
    void ResetItems();
    /// Re-dresses one part kind after the record changed, and moves the previewed effects to it.
    void ChangeSkin(const std::string& type);
    /// Moves the previewed effects from the last part kind to this one.
    void ShowEffects(const std::string& type);
    void SetTurboEffects(bool active);
    void SetTurboFlips(int flips);
    void SetRotateEffects(bool active);
    void ActiveExplosionEffects();

    const std::vector<RaceCarItemsGroupItem>& Turbos() const { return turbos; }
    const std::vector<RaceCarItemsGroupItem>& Rotates() const { return rotates; }
    const std::vector<RaceCarItemsGroupItem>& Generals() const { return generals; }
    const std::vector<RaceCarItemsGroupItem>& WheelsItems() const { return wheelsItems; }
    Node* Explosion() const { return explosion.Get(); }

protected:
    void Awake() override;
    void Start() override;

private:
    void SetWheel(const std::string& style);
    void SetPole(const std::string& style);
    void SetSkins(const PlayerDataCarContentsItems& items);
    void SetExplosion();
    void SetEffect(const std::vector<std::string>& skins, std::vector<RaceCarItemsGroupItem>& group,
                   const std::string& type, const std::string& prefabDefault);
    void AddItemPrefab(RaceCarItemsGroupItem& entry);
    void SetEffects(const std::string& type, bool active);
    void Combine(Node* skeletonNode, const std::vector<std::string>& skins);
    void SwitchAll(std::vector<RaceCarItemsGroupItem>& group, bool active);

    RaceCarItemsData* data = nullptr;
    std::shared_ptr<PlayerDataCar> car;
    std::string carTag;
    Ref<Node> explosion;
    std::vector<RaceCarItemsGroupItem> turbos, rotates, generals, wheelsItems;
    Ref<RaceCar> raceCarScript;
    std::string lastType;
};

} // namespace gf
