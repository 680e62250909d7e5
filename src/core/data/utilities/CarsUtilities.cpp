#include "core/data/utilities/CarsUtilities.h"

#include <charconv>

namespace gf {

namespace {

const CarItem* Find(const CarItemCatalogue& items, int id) {
    for (auto& item : items)
        if (item && item->id == id) return item.get();
    return nullptr;
}

} // namespace

CarItemCatalogue CarsUtilities::PopulateItems(const std::vector<SettingsDataCar>& cars,
                                              const std::vector<SettingsDataCarItem>& items,
                                              const std::vector<SettingsDataCarItemType>& types) {
    CarItemCatalogue catalogue;
    catalogue.reserve(items.size());
    for (auto& source : items) {
        auto item = std::make_shared<CarItem>();
        item->id = source.id;
        item->style = source.style;
        item->rarity = source.rarity;
        item->hasLevel = source.hasLevel;
        item->canBeBought = source.canBeBought;
        item->tags = source.tags;
        item->attributes = source.attributes;
        if (source.carId != 0)
            for (auto& car : cars)
                if (car.id == source.carId) {
                    item->car = CarItemCar{car.id, car.tag};
                    break;
                }
        if (source.typeId != 0)
            for (auto& type : types)
                if (type.id == source.typeId) {
                    item->type = CarItemType{type.id, type.name};
                    break;
                }
        catalogue.push_back(std::move(item));
    }
    return catalogue;
}

std::shared_ptr<const CarItem> CarsUtilities::GetItem(const CarItemCatalogue& items, int carItemId) {
    for (auto& item : items)
        if (item && item->id == carItemId) return item;
    return nullptr;
}

std::shared_ptr<CarItem> CarsUtilities::GetItem(const CarItemCatalogue& items, const RewardItemCarItem& carItemData) {
    const CarItem* found = Find(items, carItemData.itemId);
    if (!found) return nullptr;
    auto copy = std::make_shared<CarItem>(*found);
    if (!copy->car)
        for (auto& item : items)
            if (item && item->car && item->car->id == carItemData.carId) {
                copy->car = item->car;
                break;
            }
    return copy;
}

const CarItemType* CarsUtilities::GetItemType(const CarItemCatalogue& items, int carItemId) {
    const CarItem* found = Find(items, carItemId);
    return found && found->type.id != 0 ? &found->type : nullptr;
}

void CarsUtilities::PopulateUserCarItem(const CarItemCatalogue& items, UserDataCarItem* userItem) {
    if (userItem) userItem->item = GetItem(items, userItem->itemId);
}

void CarsUtilities::PopulateUserCarItems(const CarItemCatalogue& items, UserDataCarCurrentItems& carItems) {
    for (auto kind : kCarPartKinds) {
        auto* slot = carItems.Slot(kind);
        if (slot && *slot) PopulateUserCarItem(items, &**slot);
    }
}

void CarsUtilities::PopulateUserCarItems(const CarItemCatalogue& items, UserDataCarAllItems& carItems) {
    for (auto kind : kCarPartKinds) {
        auto* list = carItems.List(kind);
        if (!list || !*list) continue;
        for (auto& userItem : **list) PopulateUserCarItem(items, &userItem);
    }
}

Color CarsUtilities::GetItemColor(std::string_view carTag, std::string_view style) {
    // A style whose index is no number paints colour 0, like one without an index.
    int index = 0;
    if (auto first = style.find('_'); first != std::string_view::npos) {
        auto digits = style.substr(first + 1);
        digits = digits.substr(0, digits.find('_'));
        int parsed = 0;
        auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), parsed);
        if (error == std::errc() && end == digits.data() + digits.size()) index = parsed;
    }
    for (auto& car : palette.carColors)
        if (car.carTag == carTag) return index >= 0 && index < int(car.colors.size()) ? car.colors[index] : Color();
    return Color();
}

CarItemImagePaths CarsUtilities::GetItemImagePaths(const CarItem& item) {
    const std::string root(imageRoot);
    const std::string& kind = item.type.name;
    const std::string& style = item.style;
    CarItemImagePaths paths;
    if (kind == "pole" || kind == "color" || kind == "wheel") {
        if (style.empty()) {
            paths.front = root + "Common/None";
        } else if (kind == "wheel") {
            paths.front = root + "Common/wheel/" + style;
        } else if (kind == "color") {
            paths.front = root + "Common/color/PaintBucket";
            paths.back = root + "Common/color/PaintColor";
            paths.hasBackColor = true;
        } else if (auto dash = style.find('-'); dash == std::string::npos) {
            paths.front = root + "Common/pole/pole_single/" + style;
            paths.hasBackColor = true;
        } else {
            paths.front = root + "Common/pole/pole_flag/" + style.substr(0, dash);
            paths.back = root + "Common/pole/flag/" + style.substr(dash + 1);
            paths.hasBackColor = true;
        }
        return paths;
    }
    // Body parts live in their car's folder; without a car or a kind there is no picture to show.
    if (!item.car || item.car->tag.empty() || kind.empty()) return paths;
    const std::string& tag = item.car->tag;
    paths.front = root + tag + "/" + kind + "/" + (style.empty() ? tag + "_" + kind : style);
    return paths;
}

CarItemStyleProps CarsUtilities::GetItemImages(const CarItem& item) {
    CarItemImagePaths paths = GetItemImagePaths(item);
    CarItemStyleProps props;
    auto& rarities = palette.rarityColors;
    props.frontColor = item.rarity >= 0 && item.rarity < int(rarities.size()) ? rarities[item.rarity] : Color();
    if (!paths.front.empty()) props.frontSprite = Sprite::Find(paths.front);
    if (!paths.back.empty()) props.backSprite = Sprite::Find(paths.back);
    props.backColor = Color(0, 0, 0, 0);
    if (paths.hasBackColor)
        props.backColor = item.type.name == "color" ? GetItemColor(item.car ? item.car->tag : "", item.style) : Color();
    return props;
}

} // namespace gf
