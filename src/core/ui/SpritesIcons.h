#pragma once
// Scene-wide icon lists: the speedometer's car icons and the mission cards' character and profile icons.
// Each registry is reachable through its `data` while its scene is loaded.

#include "core/data/records/SettingsTags.h"
#include "engine/content/Fields.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Behaviour.h"

#include <string>
#include <vector>

namespace gf {

struct SpritesCarSpeedometerIcon {
    Car tag = Car::Eleanor;
    Sprite sprite;
    FIELDS(tag, sprite)
};

struct SpritesCharacterIcon {
    std::string tag;
    Sprite sprite;
    FIELDS(tag, sprite)
};

struct SpritesProfileIcon {
    std::string tag;
    Sprite sprite;
    FIELDS(tag, sprite)
};

/// The sprite of the first entry with the tag; null (an empty sprite) when none has it.
template <class Registry, class Entry, class Tag>
class SpriteIconList : public Behaviour {
public:
    static inline Registry* data = nullptr;
    std::vector<Entry> icons;
    FIELDS(icons)

    Sprite GetSprite(const Tag& tag) const {
        for (const auto& icon : icons)
            if (icon.tag == tag) return icon.sprite;
        return {};
    }

protected:
    void Awake() override { data = static_cast<Registry*>(this); }
    void OnDestroy() override {
        if (data == this) data = nullptr;
    }
};

class SpritesCarSpeedometerIcons final
    : public SpriteIconList<SpritesCarSpeedometerIcons, SpritesCarSpeedometerIcon, Car> {};
class SpritesCharacterIcons final : public SpriteIconList<SpritesCharacterIcons, SpritesCharacterIcon, std::string> {};
class SpritesProfileIcons final : public SpriteIconList<SpritesProfileIcons, SpritesProfileIcon, std::string> {};

} // namespace gf
