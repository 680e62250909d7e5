/*
 * Turns feed events into lines on the HUD and, when a dimming group is assigned, fades them while
 * a car's plate overlaps one. An event picks a template by its kind, the template is instantiated
 * as a child of the feed, and the line's own SetValues fills in names and portraits. From then on
 * the line removes itself. The feed's children therefore serve as the list of lines, which the
 * overlap test reads afresh each frame.
 */
#include "session/hud/feed/GameInterfaceFeed.h"
#include "engine/text/Utf8.h"

#include "session/flow/RaceGame.h"
#include "session/hud/overlays/GameInterfaceCarInfoManager.h"
#include "session/hud/overlays/GameInterfaceCarInformation.h"

#include "engine/content/Content.h"
#include "engine/content/Registry.h"
#include "engine/scene/ClassOrder.h"
#include "engine/time/Time.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>

namespace gf {

GF_BEHAVIOUR(GameInterfaceFeed);
GF_BEHAVIOUR(GameInterfaceFeedItemKill);
GF_BEHAVIOUR(GameInterfaceFeedItemSuicide);
GF_BEHAVIOUR(GameInterfaceFeedItemConnected);
GF_BEHAVIOUR(GameInterfaceFeedItemDisconnected);
// After the plates have been placed for the frame.
GF_CLASS_ORDER(GameInterfaceFeed, 520);

void GameInterfaceFeed::Awake() {
    data = this;
}

void GameInterfaceFeed::OnDestroy() {
    // A feed that registered later must stay registered when an older one is destroyed.
    if (data == this) data = nullptr;
}

bool GameInterfaceFeed::UnderAPlate() const {
    auto* manager = GameInterfaceCarInfoManager::data.Get();
    if (!manager || !manager->node().ActiveInHierarchy()) return false;
    std::vector<Rect> lines;
    for (auto& line : node().Children())
        if (auto* rect = line->Get<RectTransform>(); rect && line->ActiveInHierarchy())
            lines.push_back(rect->ScreenRect());
    if (lines.empty()) return false;
    for (auto& plate : manager->interfaceNameShields) {
        if (!plate || !plate->node().ActiveInHierarchy()) continue;
        float alpha = 1;
        if (auto* group = plate->node().Get<CanvasGroup>()) alpha *= group->alpha;
        if (auto* fade = plate->edgeFade.Get()) alpha *= fade->alpha;
        // Group and edge fade multiply, so 0.2 and 0.2 make 0.04 and the plate counts as
        // invisible.
        if (alpha < 0.05f) continue;
        auto* rect = plate->node().Get<RectTransform>();
        if (!rect) continue;
        Rect at = rect->ScreenRect();
        for (const Rect& line : lines) {
            Rect both = at.Intersect(line);
            // Both sides must be positive: rectangles that only touch along an edge do not
            // overlap.
            if (both.width > 0 && both.height > 0) return true;
        }
    }
    return false;
}

void GameInterfaceFeed::LateUpdate() {
    auto* group = giveWay.Get();
    if (!group) return;
    float target = UnderAPlate() ? GIVE_WAY_ALPHA : 1;
    // Unscaled time keeps the fade at the same speed when game time is slowed or paused. Going
    // from 1 to 0.3 at 5 per second takes 0.14 seconds, and clamping to the target below prevents
    // overshoot and flicker around it.
    float step = GIVE_WAY_RATE * Time::UnscaledDeltaTime();
    group->alpha =
        group->alpha < target ? std::min(target, group->alpha + step) : std::max(target, group->alpha - step);
}

std::string GameInterfaceFeed::GetPrefab(RaceGameFeedType type) const {
    for (auto& entry : types)
        if (entry.type == type) return entry.prefab;
    return "";
}

void GameInterfaceFeed::AddItem(const RaceGameFeedData& item) {
    std::string prefab = GetPrefab(item.type);
    // An event whose kind has no template, or which carries no active player, adds no line.
    if (prefab.empty() || !item.activePlayer) return;
    Node& line = Content::Get().Instantiate(prefab, node());
    line.SetSiblingIndex(0);

    GameInterfaceFeedData values;
    auto* race = RaceGame::race.Get();
    auto nameOf = [](const PlayerData& player) { return player.user ? player.user->username : std::string(); };
    // A portrait needs both a current race and the player's car; otherwise the empty sprite makes
    // SetAvatar hide the image.
    auto avatarOf = [race](const PlayerData& player) {
        return race && player.car ? race->GetAvatar(player, false) : Sprite{};
    };
    values.activeName = nameOf(*item.activePlayer);
    values.activeAvatar = avatarOf(*item.activePlayer);
    if (item.passivePlayer) {
        values.passiveName = nameOf(*item.passivePlayer);
        values.passiveAvatar = avatarOf(*item.passivePlayer);
    }
    if (auto* shown = line.Get<GameInterfaceFeedItem>()) shown->SetValues(values);
}

std::string GameInterfaceFeed::ShortName(const std::string& name, int maxCharacters) {
    return Utf8::Shorten(name, maxCharacters);
}

void GameInterfaceFeedItem::Start() {
    if (!animator) animator = node().Get<Animator>();
}

void GameInterfaceFeedItem::Update() {
    auto* shown = animator.Get();
    if (!shown) return;
    auto state = shown->GetCurrentState(0);
    // Above 1 means the state has played through once. A line without an animator has already
    // returned, so it is not removed here.
    if (state.IsName(FADE_OUT_STATE) && state.normalizedTime > 1) Destroy(node());
}

void GameInterfaceFeedItem::SetName(const Ref<Label>& label, const std::string& name) {
    auto* text = label.Get();
    if (!text) return;
    text->literal = true;
    text->SetText(GameInterfaceFeed::ShortName(name));
}

void GameInterfaceFeedItem::SetAvatar(const Ref<Image>& image, const Sprite& avatar) {
    auto* shown = image.Get();
    if (!shown) return;
    shown->sprite = avatar;
    // No portrait leaves the socket empty rather than a bare plate.
    shown->node().SetActive(bool(avatar));
}

// An event without a second player arrives with an empty name and sprite, which blanks only the
// killed side.
void GameInterfaceFeedItemKill::SetValues(const GameInterfaceFeedData& values) {
    SetName(killerNameText, values.activeName);
    SetAvatar(killerAvatar, values.activeAvatar);
    SetName(killedNameText, values.passiveName);
    SetAvatar(killedAvatar, values.passiveAvatar);
}

void GameInterfaceFeedItemPlayer::SetValues(const GameInterfaceFeedData& values) {
    SetName(playerNameText, values.activeName);
    SetAvatar(playerAvatar, values.activeAvatar);
}

} // namespace gf
