#pragma once
// A sprite found by a name: the icon tables of the menus and the race interface are lists of these.

#include "engine/content/Fields.h"
#include "engine/render/Sprite.h"

#include <string>

namespace gf {

struct MenuSpritesKeys {
    std::string tag;
    Sprite sprite;
    FIELDS(tag, sprite)
};

} // namespace gf
