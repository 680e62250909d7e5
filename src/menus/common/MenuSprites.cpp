/*
 * Registers the live instance in `data` and looks up pictures by exact text tag; an empty table
 * gives an empty Sprite.
 */
#include "menus/common/MenuSprites.h"

#include "engine/content/Registry.h"

namespace gf {

GF_BEHAVIOUR(MenuSprites);

void MenuSprites::Awake() {
    data = this;
}

void MenuSprites::OnDestroy() {
    if (data.Get() == this) data = nullptr;
}

Sprite MenuSprites::GetSprite(const std::vector<MenuSpritesKeys>& list, std::string_view tag) {
    for (const auto& entry : list)
        if (entry.tag == tag) return entry.sprite;
    return list.empty() ? Sprite{} : list.front().sprite;
}

} // namespace gf
