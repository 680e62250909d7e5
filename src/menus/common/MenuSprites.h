/*
 * Holds the authored picture tables and the lookups over them, reached through the static `data`
 * reference. Each getter picks its table and passes it to one of two GetSprite overloads, one
 * matching text tags and the other enumeration values. Badges are the exception: they have no tags
 * and are handed out as a whole list.
 */
#pragma once
// The menu scene's pictures that code picks by name: avatars, attribute icons, pilots, guns, badges, track
// pictures, weather icons and characters. A lookup that finds nothing gives its table's first picture.
//
//   <MenuSprites>
//     <weapons><item tag="Shotgun" sprite="weapons/shotgun"/></weapons>
//   </MenuSprites>

#include "core/data/records/SettingsTags.h"
#include "core/ui/MenuSpritesKeys.h"
#include "engine/content/Fields.h"
#include "engine/scene/Behaviour.h"

#include <string>
#include <string_view>
#include <vector>

namespace gf {

// One row of a table keyed by an enumeration. A row authored without a tag keeps the zero value of
// T.
template <class T>
struct MenuSpritesItem {
    T tag{};
    Sprite sprite;
    FIELDS(tag, sprite)
};

class MenuSprites final : public Behaviour {
public:
    // Set in Awake and cleared in OnDestroy, so it is null before the menu scene is up and after
    // it goes.
    static inline Ref<MenuSprites> data;

    std::vector<MenuSpritesKeys> lineAvatar;
    std::vector<MenuSpritesKeys> smallAvatar;
    std::vector<MenuSpritesKeys> smallAttributes;
    std::vector<MenuSpritesItem<Car>> cars;
    std::vector<MenuSpritesItem<Weapon>> weapons;
    std::vector<Sprite> badgesImages;
    std::vector<MenuSpritesItem<RaceSceneTrack>> trackImages;
    std::vector<MenuSpritesItem<AmbientModifier>> weatherIconImages;
    std::vector<MenuSpritesItem<Car>> characterImages;
    FIELDS(lineAvatar, smallAvatar, smallAttributes, cars, weapons, badgesImages, trackImages, weatherIconImages,
           characterImages)

    static Sprite GetSprite(const std::vector<MenuSpritesKeys>& list, std::string_view tag);
    /// Enumeration values match by their names.
    template <class T>
    static Sprite GetSprite(const std::vector<MenuSpritesItem<T>>& list, T tag) {
        // The first match wins, so a later row with the same tag is never reached.
        for (const auto& entry : list)
            if (TagName(entry.tag) == TagName(tag)) return entry.sprite;
        // The empty check comes first because front() on an empty vector is undefined.
        return list.empty() ? Sprite{} : list.front().sprite;
    }

    // The index is turned into text and is not a position: 3 looks for the row tagged "3",
    // wherever it stands.
    Sprite GetLineAvatar(int index) const { return GetSprite(lineAvatar, std::to_string(index)); }
    Sprite GetSmallAvatar(int index) const { return GetSprite(smallAvatar, std::to_string(index)); }
    Sprite GetSmallAttributes(std::string_view type) const { return GetSprite(smallAttributes, type); }
    Sprite GetWeapon(Weapon weapon) const { return GetSprite(weapons, weapon); }
    Sprite GetPilotImage(Car name) const { return GetSprite(cars, name); }
    Sprite GetCharacterImage(Car name) const { return GetSprite(characterImages, name); }
    Sprite GetRaceSceneTrackImage(RaceSceneTrack name) const { return GetSprite(trackImages, name); }
    Sprite GetWeatherIconImage(AmbientModifier name) const { return GetSprite(weatherIconImages, name); }
    // Returns a reference to the member, so it must not be kept longer than this component lives.
    const std::vector<Sprite>& GetBadgesImages() const { return badgesImages; }

protected:
    void Awake() override;
    void OnDestroy() override;
};

} // namespace gf
