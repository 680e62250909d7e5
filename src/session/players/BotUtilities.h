#pragma once
// What makes a bot: its name, its levels and parts from a trophy count, and how well it aims and flips.
// Every draw but the label level's comes from one generator of its own, so the race's other draws stay as
// they are.

#include "core/data/records/PlayerData.h"
#include "engine/base/Random.h"

#include <span>
#include <string>
#include <string_view>

namespace gf {

class SkeletonHolder;

class BotUtilities {
public:
    /// The highest upgrade level a trophy bot gets.
    static constexpr int levelMax = 6;
    /// The trophy count at which a bot counts as fully skilled.
    static constexpr int maxTrophies = 400;
    static constexpr int wheelsTotal = 4;

    /// Made-up player handles for competitive bots.
    static std::span<const std::string_view> Usernames();
    /// "BOT " and a given name, for races that own up to their bots.
    static std::span<const std::string_view> BotsUsernames();
    /// The five story pilots of a car tag; empty for a tag the game does not know.
    static std::span<const std::string_view> StoryUsernames(std::string_view carTag);

    /// The shared generator, seeded once from the engine's on first use and never again.
    static Random& SharedRandom();

    /// A handle from the bot table or the plain one. A name is not drawn again before seven others have been,
    /// so no two bots of a race share one.
    static std::string GetRandomUsername(bool botsNames);
    /// The story pilot of a grid slot; slots past the table's end wrap round it.
    static std::string GetStoryUsername(std::string_view carTag, int index);

    static bool HasItemChance(int trophies);
    /// "Wheel_01" to "Wheel_04", or "" when the chance fails.
    static std::string GetRandomWheels(int trophies);
    /// "Pole_02-Flag_01", "Pole_02" or "".
    static std::string GetRandomPole(const SkeletonHolder* skeleton, int trophies);
    /// A random style among the skeleton's skins named with `type` ("Color" -> "Color_03"), or "".
    static std::string GetRandomSkin(std::string_view type, const SkeletonHolder* skeleton, int trophies);
    static std::string GetWheelsIndex(int num);
    static std::string GetPoleIndex(const SkeletonHolder* skeleton, int num);
    static std::string GetSkinIndex(std::string_view type, const SkeletonHolder* skeleton, int num);

    /// 0 to 1 as trophies go from 0 to maxTrophies; negative for negative trophies.
    static float GetCarLevelSkill(int trophies);
    /// An upgrade level for a trophy count, reached at `plusVariance` trophies (600 when 0 or less).
    static int GetLevel(int trophies, int plusVariance);
    /// The level a bot's label shows: its power plus five, within 8..27, give or take a little.
    static int GetLabelLevel(const PlayerData& player);
    /// Degrees of barrel turn per second factor: 6 for a story bot (trophies -1), else 2 to 6.
    static float WeaponRotationVelocity(int trophies);
    /// How early a bot stops a flip: 1 for the best, 1.6 for the weakest.
    static float RotateStopMultiplier(int trophies);
};

} // namespace gf
