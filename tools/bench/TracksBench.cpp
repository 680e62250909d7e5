// Every track of every race scene, raced without drawing: the player's car on the autopilot and five bots,
// all at one car level, over several seeds, at the lowest and the highest level. Each race runs in a child
// process of its own, so a crash or a hang costs one race and races can run side by side.
//
// Per track and level: how many cars finished, the winner's time, the fastest finish of any car, flips per
// car, crashes (deaths no rival caused) and kills per race, the longest stall (seconds a car went without
// getting 1 unit further; a wreck starts over from its respawn point, so the countdown and the road back
// count, the ground lost before it does not), and the most crashes of one car at one respawn point. A track
// is sound when, at both levels and on every seed, all cars finish, none stalls for 5 s or crashes three
// times at one respawn point, the winner takes 30 to 100 s and nothing finishes under 25 s.
//
// Only crashes count at a respawn point: rivals who keep killing a car where it fights them play fair, a
// car that keeps wrecking on the same ground is the track's fault. A story race ends for the player's car
// when a rival takes the line; that car stopped by the rules is neither a finisher nor a stall.
//
// The six grid slots rotate through every car that has a template and every weapon with the seed, so the
// win shares per car and weapon compare them at equal levels. The cars turn on by one more per track: with
// the seed alone, each weapon would start from the player's slot beside the same car on every track, and
// its share would be that car's. A slot's worth is the share of races it won, and a car's or weapon's fair
// share is the worth of the slots it started from.
#include "bench/TracksBench.h"

#include "bench/RaceBench.h"
#include "core/data/records/PlayerData.h"
#include "core/data/records/SettingsTags.h"
#include "core/services/CommandLine.h"
#include "drive/lib/Autopilot.h"
#include "engine/app/Application.h"
#include "engine/base/Log.h"
#include "engine/content/Content.h"
#include "engine/scene/Scene.h"
#include "engine/time/Time.h"
#include "race/car/RaceCar.h"
#include "race/track/RaceGameTrack.h"
#include "session/flow/RaceGame.h"
#include "session/flow/RaceGameLocal.h"
#include "session/hud/feed/RaceGameFeed.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <sstream>

namespace gf::bench {
namespace {

constexpr double frameSeconds = 1.0 / 60.0;
/// Game seconds from the scene's load to the start, and from the start to the end, before a race fails.
constexpr double startLimit = 60, raceLimit = 240;
/// Car levels run 1 to the catalogue's carMaxLevel.
constexpr int lowestLevel = 1, highestLevel = 10;
/// What a sound track keeps to.
constexpr double shortestWin = 30, longestWin = 100, cheatLine = 25, longestStall = 5;
constexpr int deathsAtOnePoint = 3;
/// A stall ends when the car gets this much further than it ever was.
constexpr float progressStep = 1;

struct Job {
    std::string scene, track;
    int level = 1;
    uint64_t seed = 1;
    /// The track's place among all tracks, which turns the cars against the weapons.
    std::size_t turn = 0;
};

struct CarRun {
    std::string car, weapon;
    bool finished = false;
    /// Stopped by the rules before its line: a story race a rival has won.
    bool interrupted = false;
    double time = 0;
    int flips = 0, deaths = 0, kills = 0, crashes = 0;
    double stall = 0;
    int deathsAtOnePoint = 0;
    /// Where the car stood at the end of its longest stall: x, y and its rotation.
    float stallX = 0, stallY = 0, stallAngle = 0;
};

struct RaceRun {
    bool ended = false;
    int errors = 0;
    std::string error;
    std::vector<CarRun> cars;
};

template <class E>
std::vector<std::string> Names() {
    return {std::begin(EnumNames<E>::names), std::end(EnumNames<E>::names)};
}

/// Every car model the content can build, in the enumeration's order.
std::vector<std::string> Models() {
    std::vector<std::string> out;
    for (auto& name : Names<Car>())
        if (Content::Get().HasTemplate("GameObjects/Cars/" + name)) out.push_back(name);
    return out;
}

/// Puts every authored participant of the stand-alone race at one level, in the car and weapon of its turn.
void Dress(const Job& job) {
    RaceGameLocal* local = RaceGameLocal::local.Get();
    if (!local) throw std::runtime_error("the scene has no stand-alone race");
    std::vector<std::shared_ptr<PlayerData>> field{local->mainPlayer};
    field.insert(field.end(), local->bots.begin(), local->bots.end());
    auto models = Models();
    auto weapons = Names<Weapon>();
    if (models.empty()) throw std::runtime_error("no car has a template");
    for (std::size_t slot = 0; slot < field.size(); ++slot) {
        auto& car = *field[slot]->car;
        std::string model = models[(slot + job.seed + job.turn) % models.size()];
        if (car.tag != model) {
            car.tag = model;
            car.items = {};
        }
        car.weapon = Weapon((slot + 3 * job.seed) % weapons.size());
        car.level = PlayerDataCarLevel::All(job.level);
    }
}

RaceRun Race(const Job& job, const std::filesystem::path& folder) {
    RaceRun out;
    GameOptions& options = GameOptions::Current();
    options.scene = job.scene;
    options.track = job.track;
    AppConfig config = MakeConfig(options);
    config.dataFolder = folder;
    config.seed = job.seed;
    config.headless = true;
    Application app(config);
    Log::ResetErrors();
    // The stand-alone race builds its cars at its start, so the field is dressed once the scene has loaded
    // and before anything starts; dressed later, only the labels would change.
    Node& dresser = app.GetWorld().Persistent().CreateRoot("BenchDresser");
    app.GetWorld().OnSceneLoaded(dresser, [&job](Scene& scene) {
        Dress(job);
        // A race without a feed on show (a story stage) still gets one that records, to tell crashes from kills.
        if (!RaceGameFeed::data) scene.CreateRoot("BenchFeed").Add<RaceGameFeed>();
    });
    OpenFirstScene(app, options);
    drive::Autopilot autopilot;
    autopilot.SetMode(drive::Autopilot::Mode::On);

    struct Watch {
        float best = 0;
        double progressAt = 0;
        int deaths = 0;
        std::map<int, int> crashesAt;
    };
    std::size_t feedSeen = 0;
    std::vector<Watch> watches;
    double startedAt = -1;
    auto elapsed = [] { return Time::TimeSinceStart(); };
    for (;;) {
        autopilot.Frame();
        app.Step(frameSeconds);
        RaceGame* race = RaceGame::race.Get();
        double now = elapsed();
        if (!race || !race->IsRaceStarted()) {
            if (now > startLimit) break;
            continue;
        }
        auto cars = RaceCars();
        if (startedAt < 0) {
            startedAt = now;
            watches.assign(cars.size(), {});
            out.cars.assign(cars.size(), {});
            for (std::size_t i = 0; i < cars.size(); ++i) {
                auto& player = *cars[i]->Player()->car;
                out.cars[i].car = player.tag;
                out.cars[i].weapon = EnumNames<Weapon>::names[int(player.weapon)];
                if (Node* body = cars[i]->Car()) watches[i].best = body->Position().x;
                watches[i].progressAt = now;
            }
        }
        // The feed tells a crash from a kill: a car that destroys itself is reported as a suicide.
        std::vector<int> crashes(cars.size(), 0);
        if (RaceGameFeed* feed = RaceGameFeed::data.Get()) {
            for (; feedSeen < feed->items.size(); ++feedSeen) {
                auto& item = feed->items[feedSeen];
                if (item.type != RaceGameFeedType::Suicide) continue;
                for (std::size_t i = 0; i < cars.size(); ++i)
                    if (cars[i]->Player() == item.activePlayer) ++crashes[i];
            }
        }
        bool all = true;
        for (std::size_t i = 0; i < cars.size() && i < watches.size(); ++i) {
            auto& run = out.cars[i];
            auto& watch = watches[i];
            RaceCar& car = *cars[i];
            auto& statistics = car.ProgressStatistics();
            if (crashes[i] > 0) {
                int at = int(std::lround(car.ProgressRespaw().position.x));
                watch.crashesAt[at] += crashes[i];
                run.crashes += crashes[i];
                run.deathsAtOnePoint = std::max(run.deathsAtOnePoint, watch.crashesAt[at]);
            }
            if (statistics.deaths > watch.deaths) {
                watch.deaths = statistics.deaths;
                watch.progressAt = now;
            }
            run.flips = statistics.flips;
            run.deaths = statistics.deaths;
            run.kills = statistics.kills;
            if (run.finished || run.interrupted) continue;
            if (car.StatisticsIsFinished()) {
                run.finished = true;
                run.time = now - startedAt;
                continue;
            }
            if (statistics.status == RaceCarStatisticsStatus::Interrupted) {
                run.interrupted = true;
                continue;
            }
            all = false;
            // A wreck starts over from where it comes back; the ground it lost is not a stall.
            if (car.DestroyIsDestroyed()) {
                watch.best = car.ProgressRespaw().position.x;
            } else if (Node* body = car.Car(); body && body->Position().x > watch.best + progressStep) {
                watch.best = body->Position().x;
                watch.progressAt = now;
            }
            if (now - watch.progressAt > run.stall) {
                run.stall = now - watch.progressAt;
                if (Node* body = car.Car()) {
                    run.stallX = body->Position().x;
                    run.stallY = body->Position().y;
                    run.stallAngle = body->Rotation();
                }
            }
        }
        if (all && !cars.empty()) {
            out.ended = true;
            break;
        }
        if (now - startedAt > raceLimit) break;
    }
    out.errors = Log::ErrorCount();
    out.error = Log::LastError();
    return out;
}

std::string Encode(const RaceRun& run) {
    std::ostringstream text;
    text << run.ended << ' ' << run.errors << ' ' << run.cars.size() << '\n';
    for (auto& c : run.cars)
        text << c.car << ' ' << c.weapon << ' ' << c.finished << ' ' << c.interrupted << ' ' << c.crashes << ' '
             << c.time << ' ' << c.flips << ' ' << c.deaths << ' ' << c.kills << ' ' << c.stall << ' '
             << c.deathsAtOnePoint << ' ' << c.stallX << ' ' << c.stallY << ' ' << c.stallAngle << '\n';
    std::string error = run.error;
    std::replace(error.begin(), error.end(), '\n', ' ');
    text << error << '\n';
    return text.str();
}

RaceRun Decode(const std::string& text) {
    RaceRun run;
    std::istringstream in(text);
    std::size_t count = 0;
    if (!(in >> run.ended >> run.errors >> count)) {
        run.errors = 1;
        run.error = "the race's process reported nothing";
        return run;
    }
    for (std::size_t i = 0; i < count; ++i) {
        CarRun c;
        in >> c.car >> c.weapon >> c.finished >> c.interrupted >> c.crashes >> c.time >> c.flips >> c.deaths >>
            c.kills >> c.stall >> c.deathsAtOnePoint >> c.stallX >> c.stallY >> c.stallAngle;
        run.cars.push_back(c);
    }
    in >> std::ws;
    std::getline(in, run.error);
    return run;
}

std::filesystem::path Scratch() {
    std::string folder = (std::filesystem::temp_directory_path() / "gearfang-bench-XXXXXX").string();
    if (!mkdtemp(folder.data())) throw std::runtime_error("cannot make a data folder");
    return folder;
}

/// Every race scene's track variants, as (scene, track).
std::vector<std::pair<std::string, std::string>> Tracks() {
    std::vector<std::pair<std::string, std::string>> out;
    auto folder = Scratch();
    {
        AppConfig config = MakeConfig(GameOptions::Current());
        config.dataFolder = folder;
        config.headless = true;
        Application app(config);
        for (auto& scene : Content::Get().SceneNames()) {
            if (!app.GetWorld().LoadSceneNow(scene)) throw std::runtime_error("broken content: " + Log::LastError());
            RaceGameTrackManager* manager = RaceGameTrackManager::Instance.Get();
            if (!RaceGame::race || !manager) continue;
            for (auto& track : manager->tracks)
                if (RaceGameTrack* t = track.Get()) out.emplace_back(scene, t->node().name);
        }
    }
    std::filesystem::remove_all(folder);
    return out;
}

struct Running {
    pid_t pid = 0;
    int fd = -1;
    std::size_t job = 0;
};

/// Starts one race in a child process that writes its result to a pipe.
Running Launch(const Job& job, std::size_t index) {
    int fds[2];
    if (pipe(fds) != 0) throw std::runtime_error("cannot make a pipe");
    std::fflush(nullptr);
    pid_t pid = fork();
    if (pid < 0) throw std::runtime_error("cannot start a race process");
    if (pid == 0) {
        close(fds[0]);
        // The autopilot and the log speak on the console; only the result goes back.
        int quiet = open("/dev/null", O_WRONLY);
        dup2(quiet, 1);
        dup2(quiet, 2);
        RaceRun run;
        std::filesystem::path folder;
        try {
            folder = Scratch();
            run = Race(job, folder);
        } catch (const std::exception& e) {
            run.errors = std::max(run.errors, 1);
            run.error = e.what();
        }
        if (!folder.empty()) std::filesystem::remove_all(folder);
        std::string text = Encode(run);
        for (std::size_t done = 0; done < text.size();) {
            ssize_t n = write(fds[1], text.data() + done, text.size() - done);
            if (n <= 0) break;
            done += std::size_t(n);
        }
        _exit(0);
    }
    close(fds[1]);
    return {pid, fds[0], index};
}

std::string ReadAll(int fd) {
    std::string text;
    char buffer[4096];
    for (ssize_t n; (n = read(fd, buffer, sizeof buffer)) > 0;) text.append(buffer, std::size_t(n));
    close(fd);
    return text;
}

std::vector<RaceRun> RunAll(const std::vector<Job>& jobs, int parallel) {
    std::vector<RaceRun> results(jobs.size());
    std::vector<Running> running;
    std::size_t next = 0;
    while (next < jobs.size() || !running.empty()) {
        while (next < jobs.size() && int(running.size()) < parallel) {
            running.push_back(Launch(jobs[next], next));
            ++next;
        }
        // Read the first one to its end; the others keep running meanwhile.
        Running r = running.front();
        running.erase(running.begin());
        std::string text = ReadAll(r.fd);
        int status = 0;
        waitpid(r.pid, &status, 0);
        results[r.job] = Decode(text);
        if (WIFSIGNALED(status)) {
            results[r.job].errors = std::max(results[r.job].errors, 1);
            results[r.job].error = "the race's process died of signal " + std::to_string(WTERMSIG(status));
        }
    }
    return results;
}

struct Summary {
    int cars = 0, entrants = 0, finished = 0, races = 0, errors = 0;
    /// Cars due at the line: those the rules stopped short of it are left out.
    double winnerMin = 1e9, winnerMax = 0, winnerSum = 0, fastest = 1e9, stall = 0;
    int winners = 0, flips = 0, crashes = 0, kills = 0, deathsAtOnePoint = 0;
    std::string error;

    bool Sound() const {
        return races > 0 && errors == 0 && finished == cars && winners == races && winnerMin >= shortestWin &&
               winnerMax <= longestWin && fastest >= cheatLine && stall < longestStall &&
               deathsAtOnePoint < ::gf::bench::deathsAtOnePoint;
    }
};

void Add(Summary& s, const RaceRun& run) {
    ++s.races;
    s.errors += run.errors;
    if (run.errors > 0 && s.error.empty()) s.error = run.error;
    double winner = 1e9;
    for (auto& c : run.cars) {
        ++s.entrants;
        s.flips += c.flips;
        s.crashes += c.crashes;
        s.kills += c.kills;
        s.stall = std::max(s.stall, c.stall);
        s.deathsAtOnePoint = std::max(s.deathsAtOnePoint, c.deathsAtOnePoint);
        if (c.interrupted) continue;
        ++s.cars;
        if (!c.finished) continue;
        ++s.finished;
        winner = std::min(winner, c.time);
        s.fastest = std::min(s.fastest, c.time);
    }
    if (run.cars.empty()) s.cars += 6; // a race that never started lost a whole field
    if (winner < 1e9) {
        ++s.winners;
        s.winnerSum += winner;
        s.winnerMin = std::min(s.winnerMin, winner);
        s.winnerMax = std::max(s.winnerMax, winner);
    }
}

/// What keeps a track from being sound, for its line.
std::string Faults(const Summary& s) {
    std::string out;
    auto add = [&](const std::string& f) { out += (out.empty() ? "" : ", ") + f; };
    if (s.errors) add("errors: " + s.error);
    if (s.finished < s.cars) add("not all finish");
    if (s.winners && s.winnerMin < shortestWin) add("winner too fast");
    if (s.winners && s.winnerMax > longestWin) add("winner too slow");
    if (s.finished && s.fastest < cheatLine) add("finish under 25 s");
    if (s.stall >= longestStall) add("stall");
    if (s.deathsAtOnePoint >= deathsAtOnePoint) add("crashes at one point");
    return out.empty() ? "ok" : out;
}

/// A car's or a weapon's wins, and the wins its starts were worth.
struct Entry {
    int wins = 0;
    double fair = 0;
};

void Shares(const char* what, const std::map<std::string, Entry>& entries, int races) {
    for (auto& [name, e] : entries) {
        double share = races ? double(e.wins) / races : 0;
        double fair = races ? e.fair / races : 0;
        std::printf("wins %-6s %-16s %5.1f %%  fair %5.1f %%  %s\n", what, name.c_str(), share * 100, fair * 100,
                    share > 2 * fair ? "too many" : (share < fair / 3 ? "too few" : "ok"));
    }
}

/// One line per car of every race, grid slot first, to find which car a fault belongs to.
void PrintCars(const std::vector<Job>& jobs, const std::vector<RaceRun>& results) {
    std::printf("%-26s %5s %4s %4s %-10s %-16s %7s %6s %7s %5s %6s %4s %21s\n", "track", "level", "seed", "slot", "car",
                "weapon", "time", "deaths", "crashes", "kills", "stall", "pts", "stalled at (x y deg)");
    for (std::size_t j = 0; j < jobs.size(); ++j) {
        auto& run = results[j];
        if (run.errors)
            std::printf("%s_%s level %d seed %llu: %s\n", jobs[j].scene.c_str(), jobs[j].track.c_str(), jobs[j].level,
                        (unsigned long long)jobs[j].seed, run.error.c_str());
        for (std::size_t i = 0; i < run.cars.size(); ++i) {
            auto& c = run.cars[i];
            char time[16];
            if (c.finished)
                std::snprintf(time, sizeof time, "%.1f", c.time);
            else
                std::snprintf(time, sizeof time, c.interrupted ? "stopped" : "-");
            std::printf("%-26s %5d %4llu %4zu %-10s %-16s %7s %6d %7d %5d %6.1f %4d %8.1f %6.1f %5.0f\n",
                        (jobs[j].scene + "_" + jobs[j].track).c_str(), jobs[j].level, (unsigned long long)jobs[j].seed,
                        i, c.car.c_str(), c.weapon.c_str(), time, c.deaths, c.crashes, c.kills, c.stall,
                        c.deathsAtOnePoint, c.stallX, c.stallY, c.stallAngle);
        }
    }
}

} // namespace

int TracksBench(const std::vector<std::string>& args) {
    int seeds = 10, parallel = 2;
    bool perCar = false;
    std::vector<std::string> only;
    for (std::size_t i = 0; i < args.size(); ++i) {
        bool more = i + 1 < args.size();
        if (args[i] == "--seeds" && more) {
            seeds = std::max(1, std::atoi(args[++i].c_str()));
        } else if (args[i] == "--jobs" && more) {
            parallel = std::max(1, std::atoi(args[++i].c_str()));
        } else if (args[i] == "--only" && more) {
            only.push_back(args[++i]);
        } else if (args[i] == "--cars") {
            perCar = true;
        } else {
            std::fprintf(stderr, "gearfang-bench tracks [--seeds N] [--jobs N] [--only SCENE_TRACK]... [--cars]\n");
            return 2;
        }
    }
    auto all = Tracks();
    // One track raced alone gets the field it gets among all of them.
    std::map<std::pair<std::string, std::string>, std::size_t> turns;
    for (std::size_t t = 0; t < all.size(); ++t) turns.emplace(all[t], t);
    auto tracks = all;
    if (!only.empty())
        std::erase_if(tracks, [&](auto& t) {
            return std::find(only.begin(), only.end(), t.first + "_" + t.second) == only.end();
        });
    if (tracks.empty()) {
        std::fprintf(stderr, "gearfang-bench: no race track to run\n");
        return 1;
    }
    std::vector<Job> jobs;
    for (auto& [scene, track] : tracks)
        for (int level : {lowestLevel, highestLevel})
            for (int seed = 1; seed <= seeds; ++seed)
                jobs.push_back({scene, track, level, uint64_t(seed), turns[{scene, track}]});
    auto results = RunAll(jobs, parallel);
    if (perCar) PrintCars(jobs, results);

    std::printf("%-26s %5s %7s %20s %7s %6s %7s %6s %6s %4s\n", "track", "level", "finish", "winner s (min-max)",
                "fastest", "flips", "crashes", "kills", "stall", "pts");
    int sound = 0;
    // The grid slots are not worth the same: the player's car on the autopilot flips for turbo at every jump
    // and wins far more often than a bot, and the bots' places on the grid differ too. So a start is worth
    // what its slot won over all races of a field that size, and a car or weapon's fair share is what its
    // starts were worth: its wins beside that compare it with the others on equal terms.
    std::map<std::pair<std::size_t, std::size_t>, std::pair<int, int>> slots; // (field, slot) -> (wins, starts)
    for (auto& run : results) {
        const CarRun* best = nullptr;
        for (auto& c : run.cars)
            if (c.finished && (!best || c.time < best->time)) best = &c;
        if (!best) continue;
        for (std::size_t i = 0; i < run.cars.size(); ++i) {
            auto& slot = slots[{run.cars.size(), i}];
            slot.second++;
            if (&run.cars[i] == best) slot.first++;
        }
    }
    std::map<std::string, Entry> carWins, weaponWins;
    int winningRaces = 0;
    for (std::size_t t = 0; t < tracks.size(); ++t) {
        bool trackSound = true;
        for (int level : {lowestLevel, highestLevel}) {
            Summary s;
            for (std::size_t j = 0; j < jobs.size(); ++j) {
                if (jobs[j].scene != tracks[t].first || jobs[j].track != tracks[t].second || jobs[j].level != level)
                    continue;
                auto& run = results[j];
                Add(s, run);
                const CarRun* best = nullptr;
                for (auto& c : run.cars)
                    if (c.finished && (!best || c.time < best->time)) best = &c;
                if (best) {
                    ++winningRaces;
                    carWins[best->car].wins++;
                    weaponWins[best->weapon].wins++;
                    for (std::size_t i = 0; i < run.cars.size(); ++i) {
                        auto& slot = slots[{run.cars.size(), i}];
                        double worth = double(slot.first) / slot.second;
                        carWins[run.cars[i].car].fair += worth;
                        weaponWins[run.cars[i].weapon].fair += worth;
                    }
                }
            }
            trackSound = trackSound && s.Sound();
            double perRace = s.races ? 1.0 / s.races : 0;
            char finish[16], winner[40];
            std::snprintf(finish, sizeof finish, "%d/%d", s.finished, s.cars);
            if (s.winners)
                std::snprintf(winner, sizeof winner, "%.1f (%.1f-%.1f)", s.winnerSum / s.winners, s.winnerMin,
                              s.winnerMax);
            else
                std::snprintf(winner, sizeof winner, "-");
            std::printf("%-26s %5d %7s %20s %7.1f %6.1f %7.1f %6.1f %6.1f %4d  %s\n",
                        (tracks[t].first + "_" + tracks[t].second).c_str(), level, finish, winner,
                        s.finished ? s.fastest : 0.0, s.entrants ? double(s.flips) / s.entrants : 0.0,
                        s.crashes * perRace, s.kills * perRace, s.stall, s.deathsAtOnePoint, Faults(s).c_str());
        }
        sound += trackSound ? 1 : 0;
    }
    Shares("car", carWins, winningRaces);
    Shares("weapon", weaponWins, winningRaces);
    std::printf("tracks_sound %d\n", sound);
    return 0;
}

} // namespace gf::bench
