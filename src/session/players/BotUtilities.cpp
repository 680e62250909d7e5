/*
 * Makes up bots: their names, their car's looks and how strong they are. Looks come in two ways:
 * the GetRandom methods first roll a chance that grows with the trophies, while the Index methods
 * derive the same look from the same number each time. An empty string stands for no item
 * throughout. The names drawn last are remembered across calls, and most draws share one
 * generator.
 */
#include "session/players/BotUtilities.h"

#include "engine/anim/SkeletonRenderer.h"
#include "engine/base/Math.h"
#include "menus/garage/MenuCarStats.h"

#include <algorithm>
#include <array>
#include <fmt/format.h>
#include <vector>

namespace gf {

namespace {

/// A race holds at most eight cars: one player and seven bots.
constexpr std::size_t kNamesKeptApart = 7;

/// The last names drawn, oldest first, so that one race never shows a name twice.
std::vector<std::string_view>& RecentNames() {
    // One list for the whole program, so it carries over from race to race and is shared by both
    // name tables.
    static std::vector<std::string_view> recent;
    return recent;
}

/// The skins of a skeleton whose names hold `type`, in the skeleton's order.
std::vector<std::string_view> SkinsOf(std::string_view type, const SkeletonHolder* skeleton) {
    std::vector<std::string_view> found;
    const SkeletonData* data = skeleton ? skeleton->Data() : nullptr;
    if (!data) return found;
    for (auto& skin : data->skins)
        if (skin && skin->Name().find(type) != std::string::npos) found.push_back(skin->Name());
    return found;
}

/// A skin name less its "TYPE/" folder: "Color/Color_03" -> "Color_03".
std::string StyleOf(std::string_view skin, std::string_view type) {
    // A skin outside the folder keeps its whole name.
    std::string style(skin);
    std::string folder = std::string(type) + "/";
    if (auto at = style.find(folder); at != std::string::npos) style.erase(at, folder.size());
    return style;
}

std::string JoinPole(const std::string& pole, const std::string& flag) {
    // A flag needs a pole to hang on, so without one it is dropped. "Pole_02" and "Flag_05" give
    // "Pole_02-Flag_05".
    if (pole.empty()) return "";
    return flag.empty() ? pole : pole + "-" + flag;
}

/// A modulo that stays within the list for negative numbers too.
std::size_t Wrap(long long number, std::size_t count) {
    // The remainder takes the sign of the number: -1 % 5 is -1, which becomes 4. The count must
    // not be zero, so callers check for an empty list first.
    long long m = number % static_cast<long long>(count);
    return static_cast<std::size_t>(m < 0 ? m + static_cast<long long>(count) : m);
}

} // namespace

Random& BotUtilities::SharedRandom() {
    // Seeded from the global generator once, on first use; later draws here leave that one's
    // sequence alone.
    static Random random(Random::Global().Next());
    return random;
}

std::string BotUtilities::GetRandomUsername(bool botsNames) {
    auto table = botsNames ? BotsUsernames() : Usernames();
    auto& recent = RecentNames();
    auto isRecent = [&](std::string_view name) {
        return std::find(recent.begin(), recent.end(), name) != recent.end();
    };
    std::vector<std::string_view> free;
    free.reserve(table.size());
    for (auto name : table)
        if (!isRecent(name)) free.push_back(name);
    // The bot table is larger than a race, so this only guards against an empty one.
    if (free.empty()) free.assign(table.begin(), table.end());
    if (free.empty()) return "";
    std::string_view name = free[std::size_t(SharedRandom().Range(0, int(free.size())))];
    recent.push_back(name);
    // Dropping the oldest after each draw keeps the list at seven, so a name can return after
    // seven others.
    if (recent.size() > kNamesKeptApart) recent.erase(recent.begin());
    return std::string(name);
}

std::string BotUtilities::GetStoryUsername(std::string_view carTag, int index) {
    auto names = StoryUsernames(carTag);
    if (names.empty()) return "";
    return std::string(names[Wrap(index, names.size())]);
}

bool BotUtilities::HasItemChance(int trophies) {
    // The draw is in steps of 100 trophies. At 250 trophies, 2 >= a holds for the draws 0, 1 and
    // 2; with none, a draw of 0 still wins.
    int a = SharedRandom().Range(0, (maxTrophies + 99) / 100);
    return trophies / 100 >= a;
}

std::string BotUtilities::GetRandomWheels(int trophies) {
    if (!HasItemChance(trophies)) return "";
    return fmt::format("Wheel_{:02}", SharedRandom().Range(1, wheelsTotal + 1));
}

std::string BotUtilities::GetRandomSkin(std::string_view type, const SkeletonHolder* skeleton, int trophies) {
    if (!skeleton || !HasItemChance(trophies)) return "";
    auto skins = SkinsOf(type, skeleton);
    if (skins.empty()) return "";
    return StyleOf(skins[std::size_t(SharedRandom().Range(0, int(skins.size())))], type);
}

std::string BotUtilities::GetRandomPole(const SkeletonHolder* skeleton, int trophies) {
    if (!skeleton || !HasItemChance(trophies)) return "";
    // The bot's own chance was rolled above. Passing maxTrophies makes the inner roll succeed, so
    // the pole is not put to the test twice.
    std::string pole = GetRandomSkin("Pole", skeleton, maxTrophies);
    // Seven in ten of the full chance: three flags in four poles.
    std::string flag = GetRandomSkin("Flag", skeleton, RoundToInt(maxTrophies * 0.7f));
    return JoinPole(pole, flag);
}

std::string BotUtilities::GetWheelsIndex(int num) {
    return fmt::format("Wheel_{:02}", int(Wrap(num, wheelsTotal)) + 1);
}

std::string BotUtilities::GetSkinIndex(std::string_view type, const SkeletonHolder* skeleton, int num) {
    auto skins = SkinsOf(type, skeleton);
    if (skins.empty()) return "";
    return StyleOf(skins[Wrap(num, skins.size())], type);
}

std::string BotUtilities::GetPoleIndex(const SkeletonHolder* skeleton, int num) {
    std::string pole = GetSkinIndex("Pole", skeleton, num);
    // Numbers that wrap to 0 to 3 get a bare pole, so six in ten carry a flag: 13 has none, 14 has
    // one.
    std::string flag = Wrap(num, 10) < 4 ? "" : GetSkinIndex("Flag", skeleton, num);
    return JoinPole(pole, flag);
}

float BotUtilities::GetCarLevelSkill(int trophies) {
    return std::min(float(trophies) / float(maxTrophies), 1.0f);
}

int BotUtilities::GetLevel(int trophies, int plusVariance) {
    if (trophies <= 20) return 0;
    int variance = plusVariance > 0 ? plusVariance : 600;
    if (trophies > variance) return levelMax;
    // With the default variance of 600, 300 trophies aim at half of levelMax. The random shift can
    // step outside the range at either end, hence the clamp after it.
    int level = RoundToInt(float(levelMax) * float(trophies) / float(variance)) + SharedRandom().Range(-1, 1);
    return std::clamp(level, 0, levelMax);
}

int BotUtilities::GetLabelLevel(const PlayerData& player) {
    // A player without a car counts as 0 and starts from 8. A sum of 10 gives 15 and one of 30 is
    // held at 27; the shift comes after the clamp, so the label may fall outside 8 to 27.
    int sum = player.car ? MenuCarStats::CalculateCarAllLevels(*player.car) : 0;
    return std::clamp(sum + 5, 8, 27) + Random::Global().Range(-3, 3);
}

float BotUtilities::WeaponRotationVelocity(int trophies) {
    // -1 is a special value that turns at the full speed of 6, the same as a bot at maxTrophies;
    // half the skill gives 4.
    if (trophies == -1) return 6;
    return 2 + 4 * GetCarLevelSkill(trophies);
}

float BotUtilities::RotateStopMultiplier(int trophies) {
    // Falls as skill grows: 1.6 with no trophies, 1.3 at half of maxTrophies, 1 from there up.
    return 1 + 0.6f * (1 - GetCarLevelSkill(trophies));
}

} // namespace gf
