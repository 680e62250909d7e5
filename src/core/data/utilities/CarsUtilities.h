#pragma once
// The client's car-part catalogue: built from the settings, linked to the profile's parts, and drawn as a
// part's pictures in the menus.

#include "core/data/records/CarItem.h"
#include "core/data/records/RewardItem.h"
#include "core/data/records/SettingsDataCar.h"
#include "core/data/records/UserDataCar.h"
#include "engine/render/Sprite.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace gf {

/// One entry per settings part, in the settings' order.
using CarItemCatalogue = std::vector<std::shared_ptr<const CarItem>>;

/// The colours the customisation screen authors for parts: one per rarity, and the paint colours of each car.
struct CarItemPalette {
    std::vector<Color> rarityColors;
    struct CarColors {
        /// A `Car` name.
        std::string carTag;
        std::vector<Color> colors;
    };
    std::vector<CarColors> carColors;
};

/// A part as the menus draw it.
struct CarItemStyleProps {
    Sprite frontSprite;
    /// Empty when the part has no back picture.
    Sprite backSprite;
    /// The rarity colour.
    Color frontColor;
    /// Tint of the back picture.
    Color backColor;
};

/// Where a part's pictures are loaded from; "" for no picture.
struct CarItemImagePaths {
    std::string front;
    std::string back;
    /// Whether the back picture is tinted; transparent black otherwise.
    bool hasBackColor = false;
};

class CarsUtilities {
public:
    static constexpr std::string_view imageRoot = "Sprites/CarsItems/";

    /// Set by the customisation screen, whose colour tables these are.
    static inline CarItemPalette palette;

    static CarItemCatalogue PopulateItems(const std::vector<SettingsDataCar>& cars,
                                          const std::vector<SettingsDataCarItem>& items,
                                          const std::vector<SettingsDataCarItemType>& types);

    static std::shared_ptr<const CarItem> GetItem(const CarItemCatalogue& items, int carItemId);
    /// A copy the caller may change; a part common to every car takes the car it was granted for.
    static std::shared_ptr<CarItem> GetItem(const CarItemCatalogue& items, const RewardItemCarItem& carItemData);
    /// Null when the part is not in the catalogue or has no kind.
    static const CarItemType* GetItemType(const CarItemCatalogue& items, int carItemId);

    static void PopulateUserCarItem(const CarItemCatalogue& items, UserDataCarItem* userItem);
    static void PopulateUserCarItems(const CarItemCatalogue& items, UserDataCarCurrentItems& carItems);
    static void PopulateUserCarItems(const CarItemCatalogue& items, UserDataCarAllItems& carItems);

    /// The paint colour of a colour part ("red_3" is colour 3 of the car's table); white past the table.
    static Color GetItemColor(std::string_view carTag, std::string_view style);
    static CarItemImagePaths GetItemImagePaths(const CarItem& item);
    /// A part without a catalogue picture is drawn from the car art; a part with neither leaves its sprite empty.
    static CarItemStyleProps GetItemImages(const CarItem& item);
};

} // namespace gf
