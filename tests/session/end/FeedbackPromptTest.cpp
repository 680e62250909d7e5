/*
 * Calls the rating prompt's CanShow once per simulated race and compares the answers, joined into
 * a string of Y and dots, with the expected pattern. The interval and the rated flag come from
 * DataController and the running count from Storage, so each test sets these before asking.
 */
#include "core/data/DataController.h"
#include "core/storage/Storage.h"
#include "engine/platform/Platform.h"
#include "session/end/GameInterfaceEndGameFeedback.h"
#include "support/EngineTest.h"

#include "../../engine/platform/TempFolder.h"

namespace gf {
namespace {

// The rating prompt of an online race, with the game's data and its save (in a folder of its own) but no
// race around it.
struct FeedbackPrompt : test::EngineTest {
    FeedbackPrompt() : platform({.dataFolder = folder.path, .appVersion = "0.1.0"}) {
        world->AddSubsystem(platform);
        Scene& sc = OpenScene();
        storage = &sc.CreateRoot("Storage").Add<Storage>();
        storage->LoadGameData();
        store = &sc.CreateRoot("DataController").Add<DataController>();
        store->settings = std::make_shared<SettingsData>();
        store->user = std::make_shared<UserData>();
        prompt = &sc.CreateRoot("Feedback").Add<GameInterfaceEndGameFeedback>();
    }
    // Members are destroyed before the base class, so platform leaves the world while both still
    // exist.
    ~FeedbackPrompt() override { world->RemoveSubsystem(platform); }
    std::string Asks(int races) {
        std::string out;
        // CanShow counts the race as well as answering, so it runs exactly once per character.
        for (int i = 0; i < races; ++i) out += prompt->CanShow() ? 'Y' : '.';
        return out;
    }

    // Must stay declared before platform, whose constructor reads folder.path.
    test::TempFolder folder;
    Platform platform;
    Storage* storage = nullptr;
    DataController* store = nullptr;
    GameInterfaceEndGameFeedback* prompt = nullptr;
};

TEST_F(FeedbackPrompt, AsksEveryFewRacesAndKeepsTheCountInTheSave) {
    struct Case {
        int everyRace;
        const char* asks;
    };
    // With 3, two calls only count, the third asks and counting starts over; 0 asks every time, as
    // 1 does.
    const Case cases[] = {{3, "..Y..Y"}, {1, "YYYY"}, {0, "YYY"}};
    for (const auto& c : cases) {
        store->settings->ratingAlert.everyRace = c.everyRace;
        storage->Data->racesToFeedback = 0;
        EXPECT_EQ(Asks(int(std::string(c.asks).size())), c.asks) << "every " << c.everyRace;
    }
    // The count is written: a save read afresh goes on from it.
    store->settings->ratingAlert.everyRace = 3;
    storage->Data->racesToFeedback = 0;
    Asks(1);
    storage->LoadGameData();
    EXPECT_EQ(storage->Data->racesToFeedback, 1);
}

TEST_F(FeedbackPrompt, APlayerWhoRatedIsNeverAskedAgain) {
    // An interval of 1 would ask after every race, so only the rated flag can produce the dots.
    store->settings->ratingAlert.everyRace = 1;
    store->user->rated = true;
    storage->Data->racesToFeedback = 0;
    EXPECT_EQ(Asks(3), "...");
    EXPECT_EQ(storage->Data->racesToFeedback, 0) << "no race counts once rated";
}

} // namespace
} // namespace gf
