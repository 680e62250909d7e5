#pragma once
// Runs a script against the game on a virtual clock: as fast as it can go, drawing only for screenshots,
// holding time still while a request is in flight.

#include "drive/lib/Autopilot.h"
#include "drive/lib/Script.h"
#include "engine/app/Application.h"
#include "menus/reveal/MenuLootBoxController.h"

#include <atomic>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <istream>
#include <optional>
#include <string>

namespace gf::drive {

struct DriverOptions {
    bool realtime = false;
    uint64_t seed = 1;
    double frame = 1.0 / 60.0;
    /// The game server's clock in Unix milliseconds, when the driver runs the server: it moves with the
    /// virtual wall clock from the wall time of the start, and "days N" moves it on by whole days.
    std::atomic<int64_t>* serverClock = nullptr;
    /// The driver's own server's data folder, where the mail it sends goes; empty with --server.
    std::filesystem::path serverFolder;
    /// Makes an account on the driver's own server that signs in with an e-mail and password; returns why
    /// not, or "". Unset with --server.
    std::function<std::string(const std::string& email, const std::string& password, const std::string& name)>
        makeAccount;
    /// Registers an account on the driver's own server from another device and sets the id; returns why not,
    /// or "". Unset with --server.
    std::function<std::string(const std::string& name, std::string& id)> makeDeviceAccount;
    /// The relay in front of the driver's own server ("server cut", "server answer CODE" ...).
    class ServerGate* gate = nullptr;
    /// Runs out the server's access tokens, and with true the refresh tokens too ("tokens expire [all]").
    std::function<void(bool)> expireTokens;
    /// Leaves every reward that waits at a menu start waiting on each account of the driver's own server:
    /// a level reward, a trophy-road rank-up and the ends of a league and a gear-pass season ("rewards
    /// waiting"); returns why not, or "".
    std::function<std::string()> waitingRewards;
    /// Moves every account on the driver's own server on as a player who has played would be: N trophies
    /// ("progress trophies N"), the first N stages of chapter 1 won ("progress stages N"), a purse of N
    /// ("silver", "gold"), N experience ("xp"), N cards of each kind ("cards"), the cars and weapons of ids 1
    /// to N open to buy ("unlocks") or N duplicates of every part its cars own ("duplicates"); returns why not,
    /// or "".
    std::function<std::string(const std::string& kind, int count)> progress;
    /// How many accounts the driver's own server holds ("accounts N").
    std::function<int()> accounts;
    /// The profile the driver's own server holds for an account id, as JSON; "" when it has none.
    std::function<std::string(const std::string& id)> serverProfile;
    /// Quits the game and starts it again on the same data folder and server ("restart").
    std::function<Application&()> restart;
};

class Driver {
public:
    Driver(Application& app, DriverOptions options);

    /// Runs every line; on the first failure prints the line, the reason and the screen, and returns false.
    bool Run(std::istream& script, const std::string& name);

private:
    bool Execute(const Line& line, std::string& error);
    /// One frame of the virtual clock (or of the wall clock with --realtime).
    void Frame();
    /// The room client waits on the room service (for a few wall seconds at most).
    bool WaitsOnRooms();
    /// Runs frames for this much game time.
    void Advance(double seconds);
    bool Evaluate(const std::vector<std::string>& words, std::size_t at, bool& result, std::string& error);
    bool WaitFor(const std::vector<std::string>& words, std::size_t at, const char* usage, std::string& error,
                 const std::function<void()>& step);
    bool ShowsServerValue(const std::string& value, bool& result, std::string& error);
    Node* Target(const std::string& target, std::string& error);
    /// Where a tap (or, for a drag, a touch) meant for the target lands; fails when it is hidden or covered.
    bool PointAt(const std::string& target, Vec2& point, std::string& error, bool drag = false);
    std::string Screen();
    /// Random taps, holds, drags, keys and typing on whatever is on screen for this much game time, starting
    /// the game again when it quits; fails on a logged error or a screen with no way on.
    bool Monkey(double seconds, uint64_t seed, std::string& error);
    /// Quits the game and starts it again on the same data folder and server.
    void Restart();
    /// Plays the story's chapters 1 to `chapters` from the menu by what the account earns, at most
    /// `maxTries` races a stage, printing a line a stage ("campaign").
    /// `lastStages` > 0 ends the last chapter after that many stages.
    bool Campaign(int chapters, int maxTries, int lastStages, std::string& error);
    /// Taps the control at the path when it is shown and not covered.
    bool TapShown(const std::string& target);
    /// Sends away whatever pop-ups stand over the menu until none has come for a while.
    bool ClearPopUps(double limit, std::string& error);
    /// Levels the car's stat rows while the cards and silver last; how many, or -1 on a failure.
    int SpendEarnings(std::string& error);
    /// Opens the star chests the open chapter's bar offers and walks through their reveals.
    bool OpenStarChests(std::string& error);
    /// Races one stage from its node on the map, waiting for its gas first, and comes back to the map.
    bool PlayStage(int chapter, int stage, int attempt, double& waited, bool& won, std::string& error);
    /// The last recovery code the server mailed to the address, or "".
    std::string RecoveryCode(const std::string& email, std::string& error);

    Application* app;
    DriverOptions options;
    int errorsSeen = 0;
    int monkeys = 0;
    bool pressed = false;
    Vec2 pressPoint{0, 0};
    Autopilot autopilot;
    int64_t serverClockStart = 0;
    /// When the last frame on the wall clock began (--realtime).
    std::optional<std::chrono::steady_clock::time_point> realtimeFrom;
    /// Since when the room client has been waiting on the room service, in wall seconds; negative: it is not.
    double roomsWaitSince = -1;
    /// Walks the replies of "reveal"; one for the run, so its free chest is offered once.
    MenuLootBoxController revealer;
};

} // namespace gf::drive
