/*
 * Joins the settings' cars, parts and part types into one catalogue, then answers from it by part
 * id and works out a part's pictures and colours. PopulateItems has to run first, since the
 * populate calls link each of the player's parts to the catalogue entry with its id. For pictures,
 * GetItemImages takes the paths from GetItemImagePaths, looks the sprites up, tints them from the
 * shared palette, and turns to the car art when the front sprite is not found. The lookups are
 * linear scans in which the first match wins.
 */
#include "core/data/utilities/CarsUtilities.h"

#include <cctype>
#include <charconv>

namespace gf {

namespace {

// The pointer is borrowed from the catalogue entry, so it is good only while the catalogue or
// another owner keeps that entry. Null entries are skipped.
const CarItem* Find(const CarItemCatalogue& items, int id) {
    for (auto& item : items)
        if (item && item->id == id) return item.get();
    return nullptr;
}

std::string Lower(std::string_view text) {
    std::string out(text);
    // std::tolower is undefined for negative values other than EOF, so a char goes through
    // unsigned char first.
    for (char& c : out) c = char(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// The text after the last underscore, kept as text so that leading zeros survive: "rear_01" gives
// "01". Without an underscore the result is empty.
std::string StyleNumber(const std::string& style) {
    auto bar = style.rfind('_');
    return bar == std::string::npos ? std::string() : style.substr(bar + 1);
}

/// The part's own drawing from the car art ("Rear_01" of Eleanor is cars/eleanor/rear-01; no style is the
/// car's stock part), for parts whose catalogue picture has not been drawn. The second picture is a pole's flag.
std::pair<Sprite, Sprite> CarArt(const CarItem& item) {
    std::string car = item.car ? Lower(item.car->tag) : "";
    const std::string& kind = item.type.name;
    std::string style = Lower(item.style);
    std::string flag;
    // A dash joins a pole's style to its flag's: "pole_02-flag_05" becomes style "pole_02" and
    // flag "flag_05", hence the pictures pole-02 and flag-05. The flag is copied out before resize
    // cuts it off the style.
    if (auto dash = style.find('-'); dash != std::string::npos) {
        flag = style.substr(dash + 1);
        style.resize(dash);
    }
    std::string front, back;
    if (style.empty() || style == "default") {
        // The stock part; the slots whose stock style is numbered draw its first number.
        front = "cars/" + car + "/" +
                (kind == "color"                     ? std::string("hull-color-00")
                 : kind == "wheel"                   ? "wheel"
                 : kind == "front" || kind == "side" ? kind + "-00"
                                                     : kind + "-default");
    } else if (kind == "wheel") {
        front = "cars/wheels/wheel-" + StyleNumber(style);
    } else if (kind == "pole") {
        front = "cars/poles/pole-" + StyleNumber(style);
        if (!flag.empty()) back = "cars/poles/flag-" + StyleNumber(flag);
    } else if (kind == "color") {
        front = "cars/" + car + "/hull-color-" + StyleNumber(style);
    } else {
        front = "cars/" + car + "/" + kind + "-" + StyleNumber(style);
    }
    // Names are only looked up in the atlas index: an odd style finds nothing and draws nothing.
    return {Sprite::Find(front), back.empty() ? Sprite() : Sprite::Find(back)};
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
        // Id 0 stands for no car, as for a part common to every car. An id that matches no car
        // also leaves the part without one, and the part still enters the catalogue.
        if (source.carId != 0)
            for (auto& car : cars)
                if (car.id == source.carId) {
                    item->car = CarItemCar{car.id, car.tag};
                    break;
                }
        // A part whose type is not found keeps the default type; GetItemType reports a type id of
        // 0 as no kind.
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
    // Catalogue entries are const and shared with the player's parts, so the car is filled in on a
    // copy.
    auto copy = std::make_shared<CarItem>(*found);
    // Only the catalogue is at hand here, not the car list, so the car's id and tag are borrowed
    // from the first part that belongs to it. If no part does, the copy stays without a car.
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
    // The link is overwritten on every call, so an id the catalogue does not hold clears an
    // earlier link to null.
    if (userItem) userItem->item = GetItem(items, userItem->itemId);
}

void CarsUtilities::PopulateUserCarItems(const CarItemCatalogue& items, UserDataCarCurrentItems& carItems) {
    for (auto kind : kCarPartKinds) {
        auto* slot = carItems.Slot(kind);
        // Both the slot's address and its content are tested, because a kind may have no slot and
        // a slot may be empty.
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
    // The index is the text between the first underscore and the next one, if any: "red_12_matt"
    // gives 12.
    if (auto first = style.find('_'); first != std::string_view::npos) {
        auto digits = style.substr(first + 1);
        digits = digits.substr(0, digits.find('_'));
        int parsed = 0;
        auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), parsed);
        // The whole piece must be digits, with an optional minus, to count: "3a" stops early and
        // keeps index 0. A negative number does parse, and the range check below turns it into the
        // default colour.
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
    // These three kinds are stored in a common folder instead of a car's, so they are settled
    // before the check that demands a car.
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
            // The style splits at its first dash: "a-b" takes "a" from the pole_flag folder and
            // "b" from the flag folder.
            paths.front = root + "Common/pole/pole_flag/" + style.substr(0, dash);
            paths.back = root + "Common/pole/flag/" + style.substr(dash + 1);
            paths.hasBackColor = true;
        }
        return paths;
    }
    // Body parts live in their car's folder; without a car or a kind there is no picture to show.
    if (!item.car || item.car->tag.empty() || kind.empty()) return paths;
    const std::string& tag = item.car->tag;
    // A part without a style uses the stock name made of tag and kind: tag "Eleanor" and kind
    // "rear" end in "Eleanor/rear/Eleanor_rear".
    paths.front = root + tag + "/" + kind + "/" + (style.empty() ? tag + "_" + kind : style);
    return paths;
}

CarItemStyleProps CarsUtilities::GetItemImages(const CarItem& item) {
    CarItemImagePaths paths = GetItemImagePaths(item);
    CarItemStyleProps props;
    auto& rarities = palette.rarityColors;
    // The palette is empty until it is set, and vector indexing is unchecked, so a rarity outside
    // the table gets the default colour.
    props.frontColor = item.rarity >= 0 && item.rarity < int(rarities.size()) ? rarities[item.rarity] : Color();
    if (!paths.front.empty()) props.frontSprite = Sprite::Find(paths.front);
    if (!paths.back.empty()) props.backSprite = Sprite::Find(paths.back);
    // Starts fully transparent, and stays so unless the paths ask for a tinted back.
    props.backColor = Color(0, 0, 0, 0);
    if (paths.hasBackColor)
        props.backColor = item.type.name == "color" ? GetItemColor(item.car ? item.car->tag : "", item.style) : Color();
    if (!props.frontSprite) {
        // The car art is drawn in its own colours: nothing tints it.
        if (auto [front, back] = CarArt(item); front) {
            // Front and back are replaced together, even when the art has no back, so a catalogue
            // back picture is never paired with a front from the car art. The rarity colour in
            // frontColor is kept.
            props.frontSprite = front;
            props.backSprite = back;
            props.backColor = Color(1, 1, 1, 1);
        }
    }
    return props;
}

} // namespace gf
