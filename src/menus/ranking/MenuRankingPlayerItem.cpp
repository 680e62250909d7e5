#include "menus/ranking/MenuRankingPlayerItem.h"

#include "session/hud/overlays/GameInterfaceMiniMap.h"

#include "engine/text/LocalizedLabel.h"

namespace gf {

void MenuRankingPlayerItem::UpdatePosition(LocalizedLabel& label, int position, int option) {
    label.SetVariable("position", int32_t(position));
    label.SetVariable("abbr", StringRef{"General", GameInterfaceMiniMapPosition::GetPositionAbbr(position, option)});
    label.Refresh();
}

} // namespace gf
