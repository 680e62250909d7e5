/*
 * Dresses the car from its chosen item styles. Styles become skin names, which are combined on the
 * body and pole skeletons, and the body's names also select turbo, rotation and general effect
 * prefabs. ResetItems does the whole job and has to run before the other methods, as it sets the
 * car and the data object they read. Later calls replace one slot or switch the effect groups on
 * and off, with RaceCarAnimation driving the turbo and rotation groups.
 */
#include "race/car/look/RaceCarItems.h"

#include "core/data/utilities/StringUtilities.h"
#include "core/ui/VisualCar.h"
#include "engine/anim/Animator.h"
#include "engine/anim/BoneFollower.h"
#include "engine/content/Content.h"
#include "engine/content/Registry.h"
#include "race/car/RaceCar.h"
#include "race/car/look/RaceCarItem.h"
#include "race/car/look/RaceCarItemsData.h"
#include "race/car/look/RaceCarWheelVisual.h"

#include <algorithm>

namespace gf {

GF_BEHAVIOUR(RaceCarItems);
GF_BEHAVIOUR(RaceCarItemsData);

namespace {

WorldSkeleton* SkeletonOn(Node* node) {
    return node ? node->Get<WorldSkeleton>() : nullptr;
}

struct SkinSlot {
    const char* folder;
    const char* defaultStyle;
};
// The order must match the styles array in BodySkins, which pairs the two by index. KnownOrDefault
// also takes its fallbacks from here.
constexpr SkinSlot bodySlots[] = {{"Color", "Color_00"}, {"Rear", "Default"},    {"Front", "Front_00"},
                                  {"Side", "Side_00"},   {"Cockpit", "Default"}, {"Roof", "Default"},
                                  {"Trunk", "Default"},  {"Hood", "Default"}};

std::string SkinName(const char* folder, const std::string& style, const char* defaultStyle) {
    return std::string(folder) + "/" + (style.empty() ? std::string(defaultStyle) : style);
}

/// A skin name that the skeleton lacks becomes its folder's default: a part the car does not know still
/// leaves the slot dressed.
std::vector<std::string> KnownOrDefault(Node* skeletonNode, std::vector<std::string> names) {
    auto* skeleton = SkeletonOn(skeletonNode);
    // Without a valid skeleton there is nothing to check against, so the names pass unchanged and
    // can still select effect prefabs.
    if (!skeleton || !skeleton->IsValid()) return names;
    for (auto& name : names) {
        if (skeleton->Data()->FindSkin(name)) continue;
        std::string folder = name.substr(0, name.find('/'));
        // Pole and flag folders aren't in bodySlots and keep this value.
        const char* fallback = "Default";
        for (auto& slot : bodySlots)
            if (folder == slot.folder) fallback = slot.defaultStyle;
        name = folder + "/" + fallback;
    }
    return names;
}

RaceCarItem* ItemOf(const RaceCarItemsGroupItem& entry) {
    return entry.item ? entry.item->Get<RaceCarItem>() : nullptr;
}

} // namespace

// --- RaceCarItemsUtilities ---

std::string RaceCarItemsUtilities::ItemPath(const std::string& skin, const std::string& type,
                                            const std::string& carTag) {
    std::string file = skin;
    // The skin's slash would otherwise add a folder level. Skin "Rear/Rear_02" of type "Turbo" for
    // car tag "A" becomes "A/Turbo/Rear_Rear_02" under the base path.
    std::replace(file.begin(), file.end(), '/', '_');
    std::string path = BASE_URL_CAR_ITEMS;
    if (!carTag.empty()) path += carTag + "/";
    return path + type + "/" + file;
}

std::vector<RaceCarItemsGroupItem> RaceCarItemsUtilities::GetListItems(const std::vector<std::string>& skins,
                                                                       const std::string& type,
                                                                       const std::string& carTag,
                                                                       const std::string& prefabDefault) {
    std::vector<RaceCarItemsGroupItem> list;
    auto& content = Content::Get();
    for (auto& skin : skins)
        if (std::string path = ItemPath(skin, type, carTag); content.HasTemplate(path))
            list.push_back({skin, path, {}});
    // The default steps in when no skin has a prefab of its own. Its empty tag never equals a
    // "Folder/Style" name, so SetEffects can't pick it, while SwitchAll still reaches it.
    if (list.empty() && !prefabDefault.empty() && content.HasTemplate(prefabDefault))
        list.push_back({"", prefabDefault, {}});
    return list;
}

// --- RaceCarItems ---

std::vector<std::string> RaceCarItems::BodySkins(const PlayerDataCarContentsItems& items) {
    const std::string* styles[] = {&items.color,   &items.rear, &items.front, &items.side,
                                   &items.cockpit, &items.roof, &items.trunk, &items.hood};
    std::vector<std::string> names;
    for (size_t i = 0; i < std::size(bodySlots); ++i)
        names.push_back(SkinName(bodySlots[i].folder, *styles[i], bodySlots[i].defaultStyle));
    return names;
}

std::vector<std::string> RaceCarItems::PoleSkins(const std::string& style) {
    // Splits at the first dash: "Gold-Red" gives "Pole/Gold" and "Flag/Red", and plain "Gold"
    // gives the default flag.
    auto cut = style.find('-');
    return {SkinName("Pole", style.substr(0, cut), "Default"),
            SkinName("Flag", cut == std::string::npos ? "" : style.substr(cut + 1), "Default")};
}

void RaceCarItems::Awake() {
    if (Node* parent = node().Parent()) raceCarScript = parent->Get<RaceCar>();
}

void RaceCarItems::Start() {
    ResetItems();
}

void RaceCarItems::ResetItems() {
    car = raceCarScript && raceCarScript->player ? raceCarScript->player->car : nullptr;
    // A car placed without a participant wears its default look.
    if (!car) car = std::make_shared<PlayerDataCar>();
    carTag = car->tag;
    Node* dataNode = raceCarScript ? raceCarScript->configurations.itemsData.Get() : nullptr;
    data = dataNode ? dataNode->Get<RaceCarItemsData>() : nullptr;
    // The setters below use data without checking it, so a car without it stops here.
    if (!data) throw std::runtime_error("the car names no RaceCarItemsData in configurations.itemsData");
    SetWheel(car->items.wheel);
    SetPole(car->items.pole);
    SetSkins(car->items);
    SetExplosion();
}

void RaceCarItems::ChangeSkin(const std::string& type) {
    if (type == "wheel")
        SetWheel(car->items.wheel);
    else if (type == "pole")
        SetPole(car->items.pole);
    else
        SetSkins(car->items);
    // Comes after the dressing, which may have destroyed the old slot's effect objects and made
    // new ones.
    ShowEffects(type);
}

void RaceCarItems::ShowEffects(const std::string& type) {
    // The slot shown before is switched off first, so previews of two slots don't run together.
    SetEffects(lastType, false);
    SetEffects(type, true);
}

void RaceCarItems::Combine(Node* skeletonNode, const std::vector<std::string>& skins) {
    auto* skeleton = SkeletonOn(skeletonNode);
    if (!skeleton || !skeleton->IsValid()) return;
    CombineCarSkins(*skeleton->GetSkeleton(), skins, std::make_shared<Skin>("combined"));
    // The animator's pose goes back over the setup pose now, not a frame later.
    if (auto* animator = skeletonNode->Get<Animator>()) animator->Advance(0);
}

void RaceCarItems::SetWheel(const std::string& style) {
    for (auto& entry : wheelsItems) Behaviour::Destroy(entry.item.Get());
    wheelsItems.clear();
    // The empty car tag makes the path the same for all cars. With a single style the list holds
    // one entry or none, and none leaves the car without wheel graphics.
    auto candidates = RaceCarItemsUtilities::GetListItems({style}, "Wheel", "", data->wheelDefault);
    std::vector<Ref<Animator>> animators;
    // Unset, the graphics follow the car's own wheel bodies: the first is the front wheel, the second the back.
    Ref<Node> frontWheel = data->frontWheels, backWheel = data->backWheels;
    if (raceCarScript) {
        auto& objects = raceCarScript->configurations.wheels.objects;
        if (!frontWheel && objects.size() > 0) frontWheel = objects[0];
        if (!backWheel && objects.size() > 1) backWheel = objects[1];
    }
    if (candidates.size() == 1) {
        for (auto& settings : data->wheelsSettings) {
            // A wheel slot without a position is skipped.
            if (!settings.position) continue;
            Node& wheel = Content::Get().Instantiate(candidates[0].prefab, *settings.position);
            wheel.localRotation = 0;
            wheelsItems.push_back({candidates[0].tag, candidates[0].prefab, Ref<Node>(wheel)});
            // The skeleton is expected on the wheel's first child, the same node whose animator is
            // collected below.
            if (!wheel.Children().empty())
                if (auto* skeleton = wheel.Children().front()->Get<WorldSkeleton>(); skeleton && skeleton->IsValid())
                    skeleton->SetSkin(settings.side == RaceCarItemsWheelSettingsSide::Right ? "Right" : "Left");
            // Every renderer of the wheel takes the slot's order; authored orders are offsets from it.
            for (auto* renderer : wheel.GetAllInChildren<Renderer>(true)) renderer->sortingOrder += settings.order;
            if (auto* follower = wheel.GetInChildren<RaceCarWheelFollower>(true))
                follower->SetTarget(settings.part == RaceCarItemsWheelSettingsPart::Back ? backWheel : frontWheel);
            if (auto* item = wheel.Get<RaceCarItem>()) item->Active(true);
        }
    }
    for (auto& entry : wheelsItems)
        if (entry.item && !entry.item->Children().empty())
            if (auto* animator = entry.item->Children().front()->Get<Animator>()) animators.emplace_back(*animator);
    // Sent even when empty, because the animators handed over earlier belonged to the wheels
    // destroyed above.
    if (raceCarScript) raceCarScript->AnimationSetWheels(std::move(animators));
}

void RaceCarItems::SetPole(const std::string& style) {
    Combine(data->pole.Get(), KnownOrDefault(data->pole.Get(), PoleSkins(style)));
}

void RaceCarItems::SetSkins(const PlayerDataCarContentsItems& items) {
    // The names after fallback serve both the look and the effect lookup, so a part the car lacks
    // also brings the default part's effects.
    auto skins = KnownOrDefault(data->body.Get(), BodySkins(items));
    Combine(data->body.Get(), skins);
    SetEffect(skins, turbos, "Turbo", data->turboDefault);
    SetEffect(skins, rotates, "Rotate", "");
    SetEffect(skins, generals, "General", "");
    // General effects have no on and off state of the car behind them, so they are started after
    // each dressing, kept ones included.
    for (auto& entry : generals)
        if (auto* item = ItemOf(entry)) item->Active(true);
}

// Reuses what it can. If the group holds "Rear/A" and "Front/B" and the new skins ask for "Rear/C"
// and "Front/B", A is destroyed, B keeps its object and C is made.
void RaceCarItems::SetEffect(const std::vector<std::string>& skins, std::vector<RaceCarItemsGroupItem>& group,
                             const std::string& type, const std::string& prefabDefault) {
    auto candidates = RaceCarItemsUtilities::GetListItems(skins, type, carTag, prefabDefault);
    auto wanted = [&](const std::string& tag) {
        return std::any_of(candidates.begin(), candidates.end(), [&](auto& c) { return c.tag == tag; });
    };
    std::vector<RaceCarItemsGroupItem> kept;
    for (auto& entry : group) {
        if (wanted(entry.tag))
            kept.push_back(entry);
        else
            Behaviour::Destroy(entry.item.Get());
    }
    // Comparing against kept, which grows in this loop, also drops candidates that repeat a tag.
    for (auto& candidate : candidates)
        if (std::none_of(kept.begin(), kept.end(), [&](auto& k) { return k.tag == candidate.tag; }))
            kept.push_back(candidate);
    for (auto& entry : kept)
        if (!entry.item) AddItemPrefab(entry);
    group = std::move(kept);
}

void RaceCarItems::AddItemPrefab(RaceCarItemsGroupItem& entry) {
    Node* body = data->body.Get();
    Node& parent = body ? *body : node();
    Node& item = Content::Get().Instantiate(entry.prefab, parent);
    // Sits at the parent's origin but keeps the prefab's own z.
    item.localPosition = {0, 0, item.localPosition.z};
    item.localRotation = 0;
    // The follower gets the node the item hangs on as its skeleton: the body, or this node when
    // there is none.
    if (auto* follower = item.Get<BoneFollower>()) follower->skeleton = Ref<Node>(parent);
    entry.item = Ref<Node>(item);
}

void RaceCarItems::SetExplosion() {
    // Each dressing replaces the last one's blast instead of leaving it behind.
    Behaviour::Destroy(explosion.Get());
    // Cleared before the early return, so a car without a blast leaves ActiveExplosionEffects
    // nothing to play.
    explosion = {};
    if (data->explosionDefault.empty() || !raceCarScript) return;
    Node& blast = Content::Get().Instantiate(data->explosionDefault, raceCarScript->node());
    if (Node* spot = data->explosionSpot.Get()) blast.SetPosition(spot->Position());
    blast.SetRotation(0);
    explosion = Ref<Node>(blast);
}

void RaceCarItems::SetEffects(const std::string& type, bool active) {
    if (type.empty() || !car) return;
    const std::string* style = car->items.Slot(type);
    // Rebuilds the skin name that tags the entries: type "rear" with style "Rear_02" gives
    // "Rear/Rear_02". An unset style gives "Rear/", which matches no entry made from a skin, as
    // those carry the default's name.
    std::string value = StringUtilities::UppercaseFirst(type) + "/" + (style ? *style : "");
    for (auto* group : {&turbos, &rotates})
        for (auto& entry : *group)
            if (entry.tag == value)
                if (auto* item = ItemOf(entry)) active ? item->Active(true) : item->Stop();
    // Written last because ShowEffects passes lastType itself as type, and an earlier write would
    // change the name during the search.
    lastType = active ? type : "";
}

void RaceCarItems::SwitchAll(std::vector<RaceCarItemsGroupItem>& group, bool active) {
    // Other cars show the same effects silently.
    bool sound = raceCarScript && raceCarScript->IsMainOrMenu();
    for (auto& entry : group)
        if (auto* item = ItemOf(entry)) active ? item->Active(sound) : item->Stop();
}

void RaceCarItems::SetTurboEffects(bool active) {
    SwitchAll(turbos, active);
}

void RaceCarItems::SetRotateEffects(bool active) {
    SwitchAll(rotates, active);
}

void RaceCarItems::SetTurboFlips(int flips) {
    // Entries whose object carries a different item behaviour are skipped.
    for (auto& entry : turbos)
        if (auto* turbo = entry.item ? entry.item->Get<RaceCarItemTurbo>() : nullptr) turbo->SetFlips(flips);
}

void RaceCarItems::ActiveExplosionEffects() {
    if (!explosion) return;
    // Placed again at the moment of the blast, since the spot may have moved relative to the car
    // since the dressing.
    if (data && data->explosionSpot) explosion->SetPosition(data->explosionSpot->Position());
    if (auto* item = explosion->Get<RaceCarItem>()) item->Active(true);
}

// --- Facade ---

void RaceCar::ItemsReset() {
    itemsScript->ResetItems();
}
void RaceCar::ItemsChangeSkin(const std::string& itemType) {
    itemsScript->ChangeSkin(itemType);
}
void RaceCar::ItemsShowEffects(const std::string& itemType) {
    itemsScript->ShowEffects(itemType);
}
// RaceCarAnimation::UpdateMotor calls this when turbo changes, and UpdateRotation does the same
// with ItemsSetRotateEffects.
void RaceCar::ItemsSetTurboEffects(bool active) {
    itemsScript->SetTurboEffects(active);
}
void RaceCar::ItemsSetTurboFlips(int flips) {
    itemsScript->SetTurboFlips(flips);
}
void RaceCar::ItemsSetRotateEffects(bool active) {
    itemsScript->SetRotateEffects(active);
}
void RaceCar::ItemsActiveExplosionEffects() {
    itemsScript->ActiveExplosionEffects();
}

} // namespace gf
