#pragma once
// The game's own server: the client's operations over HTTP, each one transaction of the database, each
// reply the envelope {"success", "error", "data"} that the client decodes.

#include "server/Accounts.h"
#include "server/Catalogue.h"
#include "server/Database.h"
#include "server/Dice.h"
#include "server/Refusal.h"
#include "server/rooms/RoomRelay.h"

#include <httplib.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace gf::server {

struct GameServerOptions {
    std::filesystem::path dataFolder;
    std::filesystem::path catalogueFolder;
    /// Allows the test sign-in provider.
    bool dev = false;
    /// Unix milliseconds; the wall clock unless a test or the driver sets its own.
    std::function<int64_t()> clock;
    TokenLifetimes tokens;
    /// Rolls loot boxes from this seed, the same each run, for a scripted run of the game; without one they
    /// come from the system's secure source, as a real server's must.
    std::optional<uint64_t> randomSeed;
    /// How long a password recovery code stays good, and how many guesses it allows.
    int64_t recoveryMilliseconds = int64_t(30) * 60 * 1000;
    int recoveryTries = 5;
    /// The largest request body taken, in bytes.
    std::size_t maxBodyBytes = 64 * 1024;
    /// Each keeps one connection while it waits for that client's next request.
    int threads = 64;
    int keepAliveSeconds = 1;
};

/// What an operation reads of its request.
class Call {
public:
    Call(const httplib::Request& request, SQLite::Database& db, int64_t now) : request(request), db(db), now(now) {}

    /// A form or query field; refused when it is missing or longer than `maxLength` bytes.
    std::string Text(const char* name, std::size_t maxLength = 256) const;
    /// A form or query field holding a whole number.
    int Int(const char* name) const;
    /// A request header, "" when absent.
    std::string Header(const char* name) const;
    const std::string& Body() const { return request.body; }

    const httplib::Request& request;
    SQLite::Database& db;
    const int64_t now;
    /// The signed-in account, for operations that take the access token.
    std::string account;
    /// A refusal sent after the operation's changes are committed: a wrong guess still counts.
    std::optional<Refusal> refuseAfterCommit;
};

/// An operation's reply data as JSON text; empty for none.
using Operation = std::function<std::string(Call&)>;

class GameServer {
public:
    explicit GameServer(GameServerOptions options);
    ~GameServer();

    /// Binds to `host`; port 0 takes a free one. Returns the port, or -1 when it is taken. The room service
    /// listens on the UDP port of the same number.
    int Bind(const std::string& host, int port);
    /// Moves the room service to another UDP port, for a server reached through a relay of its HTTP port
    /// whose clients look for rooms on the relay's number. False when that port is taken (no rooms then).
    bool ListenRooms(const std::string& host, int port);
    /// Serves until Stop(); call after Bind.
    void Serve();
    /// Serves on a thread of its own until destroyed.
    void ServeInBackground();
    void Stop();

    Database& Storage() { return db; }
    /// Null when its port was taken.
    RoomRelay* Rooms() { return relay.get(); }
    const Catalogue& Offer() const { return catalogue; }
    int64_t Now() const { return options.clock(); }

private:
    enum class Access { Open, Token };
    void Route(const char* method, const std::string& pattern, Access access, Operation operation);
    void Answer(const httplib::Request& request, httplib::Response& response, Access access,
                const Operation& operation);

    void AddAccountOperations();
    void AddRecoveryOperations();
    void AddCarOperations();
    void AddPartOperations();
    void AddRankingOperations();
    void AddGiftOperations();
    void AddRaceOperations();
    void AddPublisherIdentity();
    void AddStoreOperations();
    void AddStoryOperations();
    void AddSeasonOperations();

    GameServerOptions options;
    Catalogue catalogue;
    Database db;
    Dice dice;
    httplib::Server http;
    std::unique_ptr<RoomRelay> relay;
    std::unique_ptr<std::thread> thread;
};

/// A player's place in the trophy ranking, globally or in the player's region, from 1.
int64_t TrophyPosition(SQLite::Database& db, const UserData& profile, bool local);

/// The JSON text of a record, for an operation's reply.
template <class T>
std::string Reply(const T& record);

} // namespace gf::server

#include "engine/content/Json.h"

template <class T>
std::string gf::server::Reply(const T& record) {
    return gf::WriteJson(record);
}
