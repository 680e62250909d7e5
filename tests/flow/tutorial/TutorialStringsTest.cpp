// Every player's first minutes are read in the player's language: each language writes every line of the
// tutorial itself, and the other tables' entries the tutorial race shows, rather than falling back.

#include "engine/text/Localization.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace gf {
namespace {

std::set<std::string> Keys(Localization& strings, const std::string& language, const std::string& table) {
    EXPECT_TRUE(strings.SelectLanguage(language));
    std::set<std::string> keys;
    if (const StringTable* loaded = strings.LoadTableNow(table))
        for (auto& [key, entry] : loaded->entries) keys.insert(key);
    return keys;
}

TEST(TutorialStrings, EveryLanguageWritesEveryTutorialLineAndTheRaceEntriesTheTutorialShows) {
    Localization strings{"content", "en"};
    const std::string fallback = strings.FallbackLanguage();
    std::set<std::string> tutorial = Keys(strings, fallback, "Tutorial");
    ASSERT_GT(tutorial.size(), 50u);
    for (auto& language : strings.Languages()) {
        std::set<std::string> written = Keys(strings, language.code, "Tutorial");
        for (auto& key : tutorial) EXPECT_TRUE(written.count(key)) << language.code << " lacks Tutorial/" << key;
        for (auto& key : written) EXPECT_TRUE(tutorial.count(key)) << language.code << " has a stray Tutorial/" << key;
        std::set<std::string> race = Keys(strings, language.code, "Race");
        for (const char* key : {"position", "track-tutorial_desert", "story-victory", "story-time", "story-continue"})
            EXPECT_TRUE(race.count(key)) << language.code << " lacks Race/" << key;
    }
}

} // namespace
} // namespace gf
