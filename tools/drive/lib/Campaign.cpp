// "campaign": the story played from the menus by what a player earns, stage after stage, as far as the
// chapters asked for. Everything it spends goes through the operations the menu's buttons call, so the
// server decides what each try costs and pays.
#include "drive/lib/Driver.h"

#include "core/data/DataController.h"
#include "drive/lib/Sight.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/input/InputSystem.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "flow/modes/PhotonGameMode.h"
#include "flow/modes/PhotonGameModeRaceStory.h"
#include "flow/online/PhotonMatchmaking.h"
#include "menus/garage/MenuCarStats.h"
#include "menus/garage/MenuCarStatsLevelUp.h"
#include "menus/gas/MenuGas.h"
#include "menus/reveal/MenuLootBox.h"
#include "menus/story/MenuStory.h"
#include "menus/story/MenuStoryChapter.h"
#include "menus/story/MenuStoryStage.h"
#include "menus/story/MenuStoryStageDetails.h"
#include "race/car/RaceCar.h"
#include "session/flow/RaceGame.h"
#include "session/players/PlayerController.h"

#include <fmt/format.h>

#include <cmath>
#include <cstdio>

namespace gf::drive {
namespace {

UserData* User() {
    auto* store = DataController::data.Get();
    return store ? store->user.get() : nullptr;
}

const SettingsData* Settings() {
    auto* store = DataController::data.Get();
    return store ? store->settings.get() : nullptr;
}

const PlayerDataCar* PlayerCar() {
    auto* players = PlayerController::playerController.Get();
    return players && players->playerData && players->playerData->car ? players->playerData->car.get() : nullptr;
}

int CarLevel() {
    const PlayerDataCar* car = PlayerCar();
    return car ? MenuCarStats::CalculateCarAllLevels(*car) : 0;
}

bool StageWon(int chapter, int stage) {
    UserData* user = User();
    if (!user || chapter < 1 || int(user->story.chapters.size()) < chapter) return false;
    const auto& record = user->story.chapters[size_t(chapter - 1)];
    // The boss's win is the chapter's: it keeps no stage record of its own.
    const SettingsData* settings = Settings();
    const auto& chapters = settings->story.chapters;
    if (int(chapters.size()) >= chapter && int(chapters[size_t(chapter - 1)].stages.size()) >= stage &&
        chapters[size_t(chapter - 1)].stages[size_t(stage - 1)].final)
        return record.completed;
    const auto& stages = record.stages;
    return stage >= 1 && int(stages.size()) >= stage && stages[size_t(stage - 1)] &&
           stages[size_t(stage - 1)]->completed;
}

/// What stands between the map and the next tap, topmost first, each with the control that sends it away:
/// a reveal walked through, its free-chest offer declined, the level pop-up claimed, the boss's call and
/// the story's end closed, a bundle offer left.
const char* const popUps[] = {
    "Interface/LootBox/Free/Skip",
    "Interface/LootBox/Rewards",
    "Interface/LootBox/Screen",
    "Interface/Congratulations",
    "Interface/Menus/StoryBossCall/BossCall/Panel/Close",
    "Interface/Menus/StoryComplete/Complete/Panel/Close",
    "Interface/Bundle/Packs/Panel/Close",
    "Interface/Bundle/CarSet/Panel/Close",
};

} // namespace

bool Driver::TapShown(const std::string& target) {
    Node* node = NodeAt(target);
    if (!node || !IsShown(*node)) return false;
    Vec2 point;
    std::string covered;
    if (!PointAt(target, point, covered)) return false;
    InputSystem::Current()->Tap(point);
    Frame();
    return true;
}

bool Driver::ClearPopUps(double limit, std::string& error) {
    // Quiet for two seconds in a row: the after-race sequence has played out and nothing new came up.
    double end = Time::UnscaledTime() + limit;
    double quietSince = Time::UnscaledTime();
    while (Time::UnscaledTime() - quietSince < 2) {
        if (Time::UnscaledTime() > end) {
            error = "the menu kept showing pop-ups for " + fmt::format("{:g}", limit) + " s";
            return false;
        }
        bool tapped = false;
        for (const char* control : popUps)
            if (!tapped && TapShown(control)) tapped = true;
        if (tapped) {
            Advance(1);
            quietSince = Time::UnscaledTime();
        } else {
            Advance(0.25);
        }
        if (auto* screen = MenuLootBox::data.Get(); screen && screen->IsOpen()) quietSince = Time::UnscaledTime();
    }
    return true;
}

int Driver::SpendEarnings(std::string& error) {
    // The garage's stat rows, levelled through their pop-up while the cards and silver last: always the
    // lowest row first, so the car grows evenly, and at a tie what wins races first: speed, then the gun.
    int bought = 0;
    for (int guard = 0; guard < 100; ++guard) {
        auto* stats = MenuCarStats::stats.Get();
        auto* popUp = MenuCarStatsLevelUp::data.Get();
        const PlayerDataCar* car = PlayerCar();
        UserData* user = User();
        const SettingsData* settings = Settings();
        if (!stats || !popUp || !car || !user || !settings) {
            error = "the garage's stat rows are not there to upgrade";
            return -1;
        }
        const auto& cards = user->cards;
        MenuCarStatsData rows[] = {
            stats->CreateData(CardTypes::Motor, "Motor", cards.motor, car->level.motor, car->attributes.motor, car->id),
            stats->CreateData(CardTypes::Turbo, "Turbo", cards.turbo, car->level.turbo, car->attributes.turbo, car->id),
            stats->CreateData(CardTypes::Damage, "Damage", cards.damage, car->level.damage, car->attributes.damage,
                              car->id),
            stats->CreateData(CardTypes::Shield, "Shield", cards.shield, car->level.shield, car->attributes.shield,
                              car->id),
            stats->CreateData(CardTypes::Rotate, "Rotate", cards.rotate, car->level.rotate, car->attributes.rotate,
                              car->id),
        };
        const MenuCarStatsData* pick = nullptr;
        for (const auto& row : rows) {
            bool affordable =
                row.level < settings->carMaxLevel && row.cardsTotal >= row.cardsTarget && user->silverCoin >= row.price;
            if (affordable && (!pick || row.level < pick->level)) pick = &row;
        }
        if (!pick) return bought;
        int before = CarLevel();
        popUp->Show(*pick, nullptr);
        Advance(0.5);
        popUp->Upgrade();
        // The request and its veil.
        Advance(1.5);
        if (CarLevel() <= before) {
            error = "the " + pick->tag + " upgrade was paid for but the car did not level up";
            return -1;
        }
        ++bought;
    }
    return bought;
}

bool Driver::OpenStarChests(std::string& error) {
    // The chapter's bar offers its chests in order once their stars are in.
    for (int chest = 1; chest <= 3; ++chest) {
        std::string path = "Interface/Menus/StoryStars/Bar/Track/Chest" + std::to_string(chest) + "/Button";
        Node* node = NodeAt(path);
        Button* button = node ? node->Get<Button>() : nullptr;
        if (!button || !button->interactable || !TapShown(path)) continue;
        Advance(1.5);
        if (!ClearPopUps(120, error)) return false;
    }
    return true;
}

bool Driver::PlayStage(int chapter, int stage, int attempt, double& waited, bool& won, std::string& error) {
    auto* story = MenuStory::data.Get();
    auto* details = MenuStoryStageDetails::data.Get();
    auto* gas = MenuGas::data.Get();
    if (!story || !details || !gas || int(story->chapterScripts.size()) < chapter) {
        error = "the story map is not open";
        return false;
    }
    if (story->Chapter() != chapter) {
        story->StartTask(story->OpenChapter(chapter));
        Advance(2);
    }
    MenuStoryChapter* strip = story->chapterScripts[size_t(chapter - 1)].Get();
    MenuStoryStage* node =
        strip && int(strip->stageScripts.size()) >= stage ? strip->stageScripts[size_t(stage - 1)].Get() : nullptr;
    if (!node || !node->StageData()) {
        error = fmt::format("the map has no node for stage {}-{}", chapter, stage);
        return false;
    }
    // Out of gas: the player comes back once the tank holds the stage's cost.
    int cost = node->StageData()->gasCost;
    MenuGasValues tank = gas->CalculateCurrentGas();
    if (tank.gas < cost && options.serverClock) {
        double minutes = double(cost - tank.gas) * double(std::max(1, tank.minutesToGain)) + 1;
        serverClockStart += int64_t(minutes * 60'000);
        waited += minutes / 60;
        Frame();
        gas->UpdateGasValue();
        Frame();
    }
    node->SelectStage();
    Advance(1);
    details->GoToRace();
    Scene* menu = app->GetWorld().ActiveScene();
    double leave = Time::UnscaledTime() + 30;
    while (app->GetWorld().ActiveScene() == menu && Time::UnscaledTime() < leave) Frame();
    if (app->GetWorld().ActiveScene() == menu) {
        error = fmt::format("stage {}-{} did not start", chapter, stage);
        return false;
    }
    autopilot.SetMode(Autopilot::Mode::On);
    // The report is in once the mode is finished.
    double end = Time::UnscaledTime() + 400;
    auto finished = [] {
        auto* mode = PhotonMatchmaking::CurrentStory();
        return mode && mode->Status == PhotonGameMode::GameModeStatus::Finished;
    };
    // Where two runs of a seed part: the frame the race began on and the next draw of the game's random
    // source then.
    int64_t startFrame = -1;
    uint64_t startDraw = 0;
    while (!finished() && Time::UnscaledTime() < end) {
        Frame();
        auto* race = RaceGame::race.Get();
        if (startFrame < 0 && race && race->raceStarted) {
            startFrame = Time::FrameCount();
            Random probe = Random::Global();
            startDraw = probe.Next();
        }
    }
    if (!finished()) {
        error = fmt::format("stage {}-{} did not finish", chapter, stage);
        return false;
    }
    auto* mode = PhotonMatchmaking::CurrentStory();
    // Only a victory's reply carries the stage's new record.
    won = mode->RaceResult && mode->RaceResult->stageData;
    if (auto* race = RaceGame::race.Get()) {
        // The player drives the last grid slot of a story race.
        const auto& cars = race->GetCars();
        Node* node = cars.empty() ? nullptr : cars.back().Get();
        if (RaceCar* car = node ? node->Get<RaceCar>() : nullptr) {
            const RaceCarStatistics& stats = car->ProgressStatistics();
            // The first rival over the line, to see by how much a try was lost.
            double rival = 0;
            for (std::size_t slot = 0; slot + 1 < cars.size(); ++slot) {
                Node* other = cars[slot].Get();
                RaceCar* bot = other ? other->Get<RaceCar>() : nullptr;
                if (!bot || bot->ProgressStatistics().status != RaceCarStatisticsStatus::Finished) continue;
                double time = bot->ProgressStatistics().raceTime;
                if (rival == 0 || time < rival) rival = time;
            }
            std::string which = attempt > 0 ? "try " + std::to_string(attempt) : std::string("replay");
            // The race ends when the player's car or the last rival's is over the line, so one side may have
            // no time.
            auto time = [](double seconds) {
                return seconds > 0 ? fmt::format("{:.1f} s", seconds) : std::string("not over the line");
            };
            bool over = stats.status == RaceCarStatisticsStatus::Finished;
            std::printf("campaign %d-%d %s: %s, %s (first rival %s), %d kills, %d deaths, %d flips;"
                        " start frame %lld random %016llx\n",
                        chapter, stage, which.c_str(), won ? "won" : "lost", time(over ? stats.raceTime : 0).c_str(),
                        time(rival).c_str(), stats.kills, stats.deaths, stats.flips, static_cast<long long>(startFrame),
                        static_cast<unsigned long long>(startDraw));
        }
    }
    Advance(3);
    autopilot.SetMode(Autopilot::Mode::Off);
    double back = Time::UnscaledTime() + 90;
    auto inMenu = [this] { return app->GetWorld().ActiveScene() && app->GetWorld().ActiveScene()->Name() == "Menu"; };
    while (!inMenu() && Time::UnscaledTime() < back) {
        // Victory leads on by its continue button, defeat by its menu button.
        Vec2 point;
        std::string missing;
        for (const char* label : {"CONTINUE", "MENU"})
            if (PointAt(label, point, missing)) {
                InputSystem::Current()->Tap(point);
                break;
            }
        Advance(1);
    }
    if (!inMenu()) {
        error = fmt::format("stage {}-{}'s end screens did not lead back to the menu", chapter, stage);
        return false;
    }
    Advance(2);
    return ClearPopUps(180, error);
}

bool Driver::Campaign(int chapters, int maxTries, int lastStages, std::string& error) {
    const SettingsData* settings = Settings();
    if (!settings || !User() || !MenuStory::data.Get()) {
        error = "campaign starts on the menu, signed in";
        return false;
    }
    int lastChapter = std::min(chapters, int(settings->story.chapters.size()));
    double started = Time::UnscaledTime();
    double gasHours = 0;
    int races = 0;
    for (int chapter = 1; chapter <= lastChapter; ++chapter) {
        int stages = int(Settings()->story.chapters[size_t(chapter - 1)].stages.size());
        if (chapter == lastChapter && lastStages > 0) stages = std::min(stages, lastStages);
        for (int stage = 1; stage <= stages; ++stage) {
            if (StageWon(chapter, stage)) continue;
            int tries = 0, upgrades = 0, replays = 0;
            double waited = 0;
            auto spend = [&] {
                if (!ClearPopUps(180, error)) return -1;
                if (!OpenStarChests(error)) return -1;
                int bought = SpendEarnings(error);
                if (bought > 0) upgrades += bought;
                return bought;
            };
            while (!StageWon(chapter, stage)) {
                if (tries >= maxTries) {
                    std::printf("campaign %d-%d wall: %d tries lost, car level %d, silver %d\n", chapter, stage, tries,
                                CarLevel(), User()->silverCoin);
                    error = fmt::format("stage {}-{} was not won in {} tries", chapter, stage, maxTries);
                    return false;
                }
                int bought = spend();
                if (bought < 0) return false;
                // Lost, and nothing more to buy: the stage before pays its replay share and its experience,
                // which brings level rewards, before the next try.
                bool won = false;
                if (tries > 0 && bought == 0 && stage > 1) {
                    if (!PlayStage(chapter, stage - 1, 0, waited, won, error)) return false;
                    ++replays;
                    ++races;
                    if (spend() < 0) return false;
                }
                ++tries;
                ++races;
                if (!PlayStage(chapter, stage, tries, waited, won, error)) return false;
            }
            gasHours += waited;
            const PlayerDataCar* car = PlayerCar();
            const UserDataCards& cards = User()->cards;
            // The chapter's stars, which open its star chests.
            const auto& chapters = User()->story.chapters;
            int stars = int(chapters.size()) >= chapter ? chapters[size_t(chapter - 1)].stars : 0;
            std::printf("campaign %d-%d tries %d replays %d car-level %d silver %d upgrades %d gas-wait-h %.1f"
                        " stars %d levels(m/t/d/s/r) %d/%d/%d/%d/%d cards %d/%d/%d/%d/%d\n",
                        chapter, stage, tries, replays, CarLevel(), User()->silverCoin, upgrades, waited, stars,
                        car ? car->level.motor : 0, car ? car->level.turbo : 0, car ? car->level.damage : 0,
                        car ? car->level.shield : 0, car ? car->level.rotate : 0, cards.motor, cards.turbo,
                        cards.damage, cards.shield, cards.rotate);
            std::fflush(stdout);
        }
    }
    std::printf("campaign done: %d chapters, %d races in %.0f game minutes, %.1f hours waited for gas\n", lastChapter,
                races, (Time::UnscaledTime() - started) / 60, gasHours);
    std::fflush(stdout);
    return true;
}

} // namespace gf::drive
