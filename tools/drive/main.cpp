// The game without a window, driven by a script: build/gearfang-drive [SCRIPT] (standard input without one).
#include "GearfangVersion.h"
#include "core/data/utilities/DateUtilities.h"
#include "core/services/CommandLine.h"
#include "drive/lib/Driver.h"
#include "drive/lib/ServerAccounts.h"
#include "drive/lib/ServerGate.h"
#include "engine/base/LeakCheck.h"
#include "engine/platform/Platform.h"
#include "server/Accounts.h"
#include "server/GameServer.h"
#include "server/Season.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>

namespace {

/// A data folder that exists for this run only.
struct ThrowAwayFolder {
    std::filesystem::path path;
    ThrowAwayFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "gearfang-drive-XXXXXX").string();
        if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temporary data folder");
        path = pattern;
    }
    ~ThrowAwayFolder() {
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
};

std::filesystem::path ProgramFolder() {
    std::error_code error;
    auto self = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::filesystem::current_path() : self.parent_path();
}

/// Other players for the rankings: trophies that fall in pairs (ties), a car or more each with trophies of its
/// own, best times on several tracks, two regions, and names a careless screen would read as markup or as a
/// string key. The accounts already there join the first region.
std::string SeedAccounts(gf::server::GameServer& server, int count, int64_t now) {
    static const char* kNames[] = {"Rustbucket", "Dune Rat",    "Scrap Queen", "Nitro Nell",  "Gearhead",
                                   "Sandviper",  "Piston Pete", "Jolt",        "Axle Grease", "Cinder"};
    static const char* kTracks[] = {"DesertTown-Highway9", "DesertTown-BrokenHill", "MineCaves-TNTDrums",
                                    "SandStorm-SandStorm", "DarkForest-LostWoods"};
    const auto& catalogue = server.Offer();
    return server.Storage().Transaction([&](SQLite::Database& db) -> std::string {
        std::vector<std::string> ids;
        SQLite::Statement all(db, "SELECT id FROM accounts");
        while (all.executeStep()) ids.push_back(all.getColumn(0).getString());
        for (auto& id : ids) {
            auto profile = gf::server::Accounts::LoadProfile(db, id);
            if (profile.region.empty()) profile.region = "eu";
            gf::server::Accounts::SaveProfile(db, id, profile);
        }
        int cars = int(catalogue.Settings().cars.size());
        for (int i = 1; i <= count; ++i) {
            std::string name = i == 1   ? "<color=#ff4a36>Red</color> Baron"
                               : i == 2 ? "Menu/garage"
                                        : std::string(kNames[i % 10]) + " " + std::to_string(i);
            std::string id = gf::server::Accounts::Create(db, catalogue, name, "seeded-" + std::to_string(i), now);
            auto profile = gf::server::Accounts::LoadProfile(db, id);
            profile.region = i % 2 ? "eu" : "us";
            profile.trophies = std::max(0, 3000 - (i / 2) * 25);
            profile.xp = 40 * i;
            if (profile.rewards.trophyRoad) profile.rewards.trophyRoad->maxTrophies = profile.trophies + i % 5 * 10;
            // The newcomer's car and up to two more, each with a share of the trophies.
            for (int extra = 1; extra <= i % 3 && extra < cars; ++extra) {
                gf::UserDataCar car;
                car.id = catalogue.Settings().cars[size_t((i + extra) % cars)].id;
                if (car.id == profile.cars.front().id) continue;
                profile.cars.push_back(car);
            }
            for (size_t c = 0; c < profile.cars.size(); ++c)
                profile.cars[c].trophies = profile.trophies / int(profile.cars.size() + c);
            profile.selectedCar = profile.cars.back().id;
            auto& times = profile.ranking.raceTiming.emplace();
            for (int t = 0; t < 5; ++t)
                if ((i + t) % 4 != 0)
                    times.push_back({60000 + ((i * 7919 + t * 104729) % 40000), profile.selectedCar, kTracks[t]});
            profile.statistics = {i * 3, i, i * 2, i * 11, double(i * 450), i * 4, i};
            gf::server::Accounts::SaveProfile(db, id, profile);
        }
        return std::string();
    });
}

int Drive(int argc, char** argv) {
    CLI::App cli{"Gearfang's test driver: the game on a virtual clock, driven by a script"};
    auto& options = gf::GameOptions::Current();
    gf::AddGameOptions(cli, options);
    gf::drive::DriverOptions driving;
    std::string size = "1280x720", script, appVersion;
    cli.add_option("--seed", driving.seed, "Seed of all randomness");
    cli.add_option("--size", size, "Drawable size WxH");
    cli.add_flag("--realtime", driving.realtime, "Run on the wall clock instead of as fast as possible");
    cli.add_option("--app-version", appVersion, "Play as this version of the game (the version gate)");
    cli.add_option("script", script, "The script to run; standard input without one");
    cli.set_version_flag("--version", "Gearfang " GEARFANG_VERSION);
    try {
        cli.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        if (e.get_exit_code() == 0) return cli.exit(e);
        std::fprintf(stderr, "gearfang-drive: %s (see --help)\n", e.what());
        return 2;
    }
    int width = 0, height = 0;
    if (std::sscanf(size.c_str(), "%dx%d", &width, &height) != 2 || width < 64 || height < 64 || width > 8192 ||
        height > 8192) {
        std::fprintf(stderr, "gearfang-drive: --size is WxH, e.g. 1280x720\n");
        return 2;
    }
    try {
        std::optional<ThrowAwayFolder> scratch;
        std::optional<ThrowAwayFolder> serverScratch;
        // Without --server the driver runs its own game server on a free port, on the driver's clock, so a
        // journey can let days pass; its accounts live as long as the run. The clock starts at the same
        // instant every run (Thursday 26 March 2026, 09:00 UTC, three and a half days before a season ends),
        // not at the wall's: a run that crossed a midnight or a season's end elsewhere in its story would play
        // differently.
        std::atomic<int64_t> serverClock{int64_t(1'774'515'600'000)};
        // Lets go of the clock below before the clock itself goes.
        struct ClockReset {
            ~ClockReset() { gf::DateUtilities::clock = nullptr; }
        } clockReset;
        std::unique_ptr<gf::server::GameServer> server;
        std::unique_ptr<gf::drive::ServerGate> gate;
        if (options.server.empty()) {
            gf::server::GameServerOptions serving;
            serving.dataFolder = serverScratch.emplace().path;
            serving.catalogueFolder = ProgramFolder() / "content" / "catalogue";
            serving.dev = options.dev;
            serving.clock = [&serverClock] { return serverClock.load(); };
            serving.threads = 4;
            // Loot boxes roll from the run's seed too, so a run repeats.
            serving.randomSeed = driving.seed;
            server = std::make_unique<gf::server::GameServer>(serving);
            int port = server->Bind("127.0.0.1", 0);
            if (port < 0) throw std::runtime_error("the driver's game server found no free port");
            gate =
                std::make_unique<gf::drive::ServerGate>(port, [&serverClock] { return int64_t(serverClock.load()); });
            // The game looks for rooms on the UDP port of the number it sends its requests to.
            server->ListenRooms("127.0.0.1", gate->Port());
            server->ServeInBackground();
            options.server = gate->Url();
            driving.serverClock = &serverClock;
            // The game reads its dates on the same clock, or its gas and timers would run on the wall clock
            // while the server's run on the virtual one.
            gf::DateUtilities::clock = [&serverClock] { return int64_t(serverClock.load()); };
            driving.gate = gate.get();
            driving.accounts = [&server] {
                return server->Storage().Transaction(
                    [](SQLite::Database& db) { return db.execAndGet("SELECT COUNT(*) FROM accounts").getInt(); });
            };
            driving.serverProfile = [&server](const std::string& id) {
                return server->Storage().Transaction([&](SQLite::Database& db) {
                    SQLite::Statement find(db, "SELECT profile FROM accounts WHERE id = ?");
                    find.bind(1, id);
                    return find.executeStep() ? find.getColumn(0).getString() : std::string();
                });
            };
            driving.expireTokens = [&server, &serverClock](bool all) {
                server->Storage().Transaction([&](SQLite::Database& db) {
                    SQLite::Statement expire(db, all ? "UPDATE tokens SET expires_at = ?"
                                                     : "UPDATE tokens SET expires_at = ? WHERE kind = 'access'");
                    expire.bind(1, int64_t(serverClock.load()));
                    expire.exec();
                });
            };
            driving.waitingRewards = [&server]() -> std::string {
                return server->Storage().Transaction([](SQLite::Database& db) -> std::string {
                    std::vector<std::string> ids;
                    SQLite::Statement all(db, "SELECT id FROM accounts");
                    while (all.executeStep()) ids.push_back(all.getColumn(0).getString());
                    for (auto& id : ids) {
                        auto profile = gf::server::Accounts::LoadProfile(db, id);
                        if (!profile.season.battlePass) return "account " + id + " has no season yet";
                        profile.xp = std::max(profile.xp, 25);
                        profile.hasLevelReward = true;
                        auto& road = profile.rewards.trophyRoad;
                        if (!road) road = std::make_shared<gf::UserDataRewardsTrophyRoad>();
                        road->rank = std::max(road->rank, 2);
                        road->maxTrophies = std::max(road->maxTrophies, 50);
                        road->canRescue = true;
                        profile.season.league.lastSeason = gf::UserDataSeasonLeagueLastSeason{2, 340, false};
                        profile.season.battlePass->lastSeason = gf::UserDataSeasonBattlePassLastSeason{12, false};
                        gf::server::Accounts::SaveProfile(db, id, profile);
                    }
                    return ids.empty() ? "the server holds no account" : "";
                });
            };
            driving.progress = [&server, &serverClock](const std::string& kind, int count) -> std::string {
                if (kind == "accounts") return SeedAccounts(*server, count, int64_t(serverClock.load()));
                return server->Storage().Transaction([&](SQLite::Database& db) -> std::string {
                    std::vector<std::string> ids;
                    SQLite::Statement all(db, "SELECT id FROM accounts");
                    while (all.executeStep()) ids.push_back(all.getColumn(0).getString());
                    for (auto& id : ids) {
                        auto profile = gf::server::Accounts::LoadProfile(db, id);
                        if (kind == "trophies") {
                            profile.trophies = count;
                            // A veteran's trophy-road record is at least what it holds.
                            auto& road = profile.rewards.trophyRoad;
                            if (!road)
                                road = std::make_shared<gf::UserDataRewardsTrophyRoad>(
                                    gf::UserDataRewardsTrophyRoad{0, 1, 1, false, false});
                            road->maxTrophies = std::max(road->maxTrophies, count);
                        } else if (kind == "chips") {
                            // Chips the season's races brought into the gear pass.
                            if (!profile.season.battlePass) return "account " + id + " has no season yet";
                            profile.season.battlePass->chips = count;
                        } else if (kind == "silver") {
                            profile.silverCoin = count;
                        } else if (kind == "gold") {
                            profile.goldCoin = count;
                        } else if (kind == "xp") {
                            profile.xp = count;
                        } else if (kind == "league") {
                            // Entered this season's league with that score, as league races would leave it.
                            profile.season.league.active = true;
                            profile.season.league.score = count;
                        } else if (kind == "cards") {
                            profile.cards = {count, count, count, count, count};
                        } else if (kind == "unlocks") {
                            // Cars and weapons of ids 1 to N open to buy, as story stages open them.
                            for (int id = 1; id <= count; ++id) {
                                if (std::find(profile.carsUnlocked.begin(), profile.carsUnlocked.end(), id) ==
                                    profile.carsUnlocked.end())
                                    profile.carsUnlocked.push_back(id);
                                if (std::find(profile.weaponsUnlocked.begin(), profile.weaponsUnlocked.end(), id) ==
                                    profile.weaponsUnlocked.end())
                                    profile.weaponsUnlocked.push_back(id);
                            }
                        } else if (kind == "missions") {
                            // The day's missions each N short of done and none claimed.
                            if (!profile.missions) profile.missions = std::make_shared<gf::UserDataMissions>();
                            profile.missions->current.clear();
                            for (auto& mission : gf::server::MissionsAt(server->Offer(), int64_t(serverClock.load())))
                                profile.missions->current.push_back(
                                    {mission.id, std::max(0, mission.value - count), false});
                        } else if (kind == "duplicates") {
                            // What loot boxes would have brought of the parts already owned.
                            for (auto& car : profile.cars) {
                                if (!car.allItems) continue;
                                for (auto part : gf::kCarPartKinds)
                                    if (auto& list = *car.allItems->List(part))
                                        for (auto& owned : *list) owned.amount = count;
                            }
                        } else {
                            auto& chapters = profile.story.chapters;
                            if (chapters.empty()) return "account " + id + " has no story yet";
                            // Won as a race would win them: a record each, the next stage open.
                            auto& first = chapters.front();
                            first.stages.clear();
                            for (int i = 0; i < count; ++i)
                                first.stages.push_back(std::make_shared<gf::UserDataStoryStage>(
                                    gf::UserDataStoryStage{true, {false, false}}));
                            first.currentStage = count + 1;
                            first.stars = count;
                        }
                        gf::server::Accounts::SaveProfile(db, id, profile);
                    }
                    return ids.empty() ? "the server holds no account" : "";
                });
            };
            driving.serverFolder = serving.dataFolder;
            // Straight to the server, past the gate: setting a journey up is not what it cuts or answers.
            driving.makeAccount = [url = "http://127.0.0.1:" + std::to_string(port) + "/"](
                                      const std::string& email, const std::string& password, const std::string& name) {
                return gf::drive::MakePasswordAccount(url, email, password, name);
            };
            driving.makeDeviceAccount = [url = "http://127.0.0.1:" + std::to_string(port) +
                                               "/"](const std::string& name, std::string& id) {
                return gf::drive::MakeDeviceAccount(url, name, id);
            };
        }
        gf::AppConfig config = gf::MakeConfig(options);
        if (options.dataDir.empty()) config.dataFolder = scratch.emplace().path;
        config.headless = true;
        config.width = width;
        config.height = height;
        config.seed = driving.seed;
        std::unique_ptr<gf::Application> app;
        auto start = [&] {
            app.reset();
            app = std::make_unique<gf::Application>(config);
            if (auto* platform = gf::Platform::Current(); platform && !appVersion.empty())
                platform->SetAppVersion(appVersion);
            gf::OpenFirstScene(*app, options);
        };
        start();
        driving.restart = [&]() -> gf::Application& {
            start();
            return *app;
        };
        gf::drive::Driver driver(*app, driving);
        bool ok;
        if (script.empty()) {
            ok = driver.Run(std::cin, "stdin");
        } else {
            std::ifstream in(script);
            if (!in) throw std::runtime_error("cannot read " + script);
            ok = driver.Run(in, script);
        }
        gf::DateUtilities::clock = nullptr;
        return ok ? 0 : 1;
    } catch (const std::exception& e) {
        gf::DateUtilities::clock = nullptr;
        std::fprintf(stderr, "gearfang-drive: %s\n", e.what());
        return 1;
    }
}

} // namespace

int main(int argc, char** argv) {
    // Interrupted, the run ends: the game's own handler would turn the signal into a quit, which the monkey
    // answers by starting the game again.
    setenv("SDL_NO_SIGNAL_HANDLERS", "1", 0);
    int result = Drive(argc, argv);
    gf::CheckLeaksNow();
    return result;
}
