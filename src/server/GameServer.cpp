/*
 * Turns HTTP requests into game operations and sends most replies in one JSON envelope. The
 * constructor loads the catalogue, opens the database and registers the routes; Bind then claims
 * the port, and Serve or ServeInBackground begins to answer. A routed request goes through Answer,
 * which runs it as one database transaction, after checking the token where the route asks for
 * one. Exceptions are the way out for failures: a Refusal reaches the client with its own status
 * and code, anything else as a plain 500. The room relay shares the port number, the accounts and
 * the clock.
 */
#include "server/GameServer.h"

#include "engine/base/Log.h"
#include "engine/content/Json.h"
#include "server/Refusal.h"
#include "server/Season.h"
#include "server/Store.h"

#include <sodium.h>

#include <charconv>
#include <chrono>
#include <thread>

namespace gf::server {

namespace {

// `data` must already be JSON, since it goes in without escaping or checking; `code` and `message`
// are used only on failure.
std::string Envelope(bool success, int code, const std::string& message, const std::string& data) {
    JsonText text;
    text.StartObject();
    text.Key("success");
    text.Bool(success);
    if (!success) {
        text.Key("error");
        text.StartObject();
        text.Key("code");
        text.Int64(code);
        text.Key("message");
        text.String(message);
        text.EndObject();
    }
    text.EndObject();
    std::string out = text.Text();
    // Spliced in before the closing brace: {"success":true} with data [1] becomes
    // {"success":true,"data":[1]}. Empty data leaves the key out.
    if (!data.empty()) out.insert(out.size() - 1, ",\"data\":" + data);
    return out;
}

void Fail(httplib::Response& response, int status, int code, const std::string& message) {
    response.status = status;
    response.set_content(Envelope(false, code, message, ""), "application/json");
}

int64_t WallClock() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

} // namespace

// The limit counts bytes, not characters. A field that is present but empty passes, so an
// operation that needs content has to check for it.
std::string Call::Text(const char* name, std::size_t maxLength) const {
    if (!request.has_param(name)) throw BadRequest(std::string("The field '") + name + "' is missing");
    std::string value = request.get_param_value(name);
    if (value.size() > maxLength) throw BadRequest(std::string("The field '") + name + "' is too long");
    return value;
}

int Call::Int(const char* name) const {
    // Twelve bytes hold any int, as "-2147483648" takes eleven.
    std::string text = Text(name, 12);
    int value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The second test refuses trailing text: "12a" parses as 12 but stops before the "a". Empty
    // text, a leading space or plus sign, and values outside int set the error.
    if (error != std::errc() || end != text.data() + text.size())
        throw BadRequest(std::string("The field '") + name + "' is not a whole number");
    return value;
}

std::string Call::Header(const char* name) const {
    return request.get_header_value(name);
}

// The initialisers of the catalogue, the database and the dice read `options`, so it must stay
// declared ahead of them in the class. The comma expression creates the data folder first, because
// SQLite creates a missing file but not a missing folder.
GameServer::GameServer(GameServerOptions o)
    : options(std::move(o)),
      catalogue(Catalogue::Load(options.catalogueFolder)),
      db((std::filesystem::create_directories(options.dataFolder), options.dataFolder / "gearfang.sqlite")),
      dice(options.randomSeed) {
    if (sodium_init() < 0) throw std::runtime_error("libsodium could not start");
    if (!options.clock) options.clock = WallClock;

    http.set_payload_max_length(options.maxBodyBytes);
    http.set_read_timeout(10);
    http.set_write_timeout(10);
    http.set_keep_alive_timeout(options.keepAliveSeconds);
    // Replies go out as headers and body in two writes; without this the second waits for an ACK.
    http.set_tcp_nodelay(true);
    int threads = options.threads;
    // The thread count is captured by value, and the HTTP library takes ownership of the pool
    // returned here.
    http.new_task_queue = [threads] { return new httplib::ThreadPool(threads); };
    // Called for error statuses. A reply that Fail has already filled keeps its body; only bare
    // errors, such as an unknown path, get an envelope here.
    http.set_error_handler([](const httplib::Request&, httplib::Response& response) {
        if (!response.body.empty()) return;
        if (response.status == 404)
            Fail(response, 404, kNotFound, "No such operation");
        else if (response.status == 413)
            Fail(response, 413, kTooLarge, "The request is too large");
        else
            Fail(response, response.status, kBadRequest, "The request could not be read");
    });

    Route("GET", "/", Access::Open, [](Call&) { return std::string(); });
    // The rotating offers follow the clock, so the document is made for the moment it is asked for.
    Route("GET", "/settings", Access::Open, [this](Call& call) {
        // A copy, because the catalogue is shared by all request threads and must not change.
        SettingsData settings = catalogue.Settings();
        settings.store = StoreAt(catalogue, call.now);
        settings.season = SeasonSettingsAt(catalogue, call.now);
        settings.missions = MissionsAt(catalogue, call.now);
        return WriteJson(settings);
    });
    AddAccountOperations();
    AddRecoveryOperations();
    AddCarOperations();
    AddPartOperations();
    AddRankingOperations();
    AddGiftOperations();
    AddRaceOperations();
    AddPublisherIdentity();
    AddStoreOperations();
    AddStoryOperations();
    AddSeasonOperations();
}

void GameServer::AddPublisherIdentity() {
    // The publisher's user id for an analytics identity: the same token always yields the same id, and the
    // reply is the publisher's own plain JSON, not this server's envelope.
    http.Get("/ek-auth/v1/users/id", [](const httplib::Request& request, httplib::Response& response) {
        std::string token = request.get_header_value("X-Earthkin-Game-User-Id-Token");
        if (token.empty() || token.size() > 4096 || request.get_header_value("X-Earthkin-Bundle-Id").empty()) {
            response.status = 400;
            return;
        }
        unsigned char hash[16];
        // No key is mixed in, so the id depends on the token alone and survives a restart. Sixteen
        // bytes become 32 hex digits, plus the terminator.
        crypto_generichash(hash, sizeof hash, reinterpret_cast<const unsigned char*>(token.data()), token.size(),
                           nullptr, 0);
        char hex[sizeof hash * 2 + 1];
        sodium_bin2hex(hex, sizeof hex, hash, sizeof hash);
        JsonText reply;
        reply.StartObject();
        reply.Key("id");
        reply.String(hex);
        reply.Key("segments");
        reply.StartArray();
        reply.EndArray();
        reply.EndObject();
        response.set_content(reply.Text(), "application/json");
    });
}

// Stopping comes first: the thread is inside the listen call, and joining before that call ends
// would wait forever. There is no thread to join after Serve.
GameServer::~GameServer() {
    Stop();
    if (thread) thread->join();
}

// Returns the port in use, or a negative number on failure; port 0 lets the system choose. The
// rooms take the same number over UDP, and their failure does not fail the bind.
int GameServer::Bind(const std::string& host, int port) {
    int bound = port == 0 ? http.bind_to_any_port(host) : (http.bind_to_port(host, port) ? port : -1);
    if (bound < 0) return bound;
    ListenRooms(host, bound);
    return bound;
}

bool GameServer::ListenRooms(const std::string& host, int port) {
    if (relay) relay->Stop();
    relay.reset();
    RoomRelayOptions rooms;
    rooms.authenticate = [this](const std::string& token) -> std::optional<std::string> {
        try {
            // Takes its turn in the same queue as the operations. Any exception, a database error
            // included, reaches the relay as "no account".
            return db.Transaction(
                [&](SQLite::Database& handle) { return Accounts::Authenticate(handle, token, options.clock()); });
        } catch (const std::exception&) {
            return std::nullopt;
        }
    };
    relay = std::make_unique<RoomRelay>(std::move(rooms));
    if (!relay->Listen(host, uint16_t(port))) {
        // The game's own operations still work; online races fall back to bots.
        Log::Error("The room service could not listen on UDP port {}", port);
        relay.reset();
        return false;
    }
    return true;
}

// Blocks until Stop is called; Bind must have succeeded before.
void GameServer::Serve() {
    if (relay) relay->Start();
    http.listen_after_bind();
}

void GameServer::ServeInBackground() {
    if (relay) relay->Start();
    thread = std::make_unique<std::thread>([this] { http.listen_after_bind(); });
    while (!http.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

// May run twice, as the destructor calls it again after an explicit stop.
void GameServer::Stop() {
    http.stop();
    if (relay) relay->Stop();
}

// Methods other than these three register nothing.
void GameServer::Route(const char* method, const std::string& pattern, Access access, Operation operation) {
    auto handler = [this, access, operation = std::move(operation)](const httplib::Request& request,
                                                                    httplib::Response& response) {
        Answer(request, response, access, operation);
    };
    std::string m = method;
    if (m == "GET")
        http.Get(pattern, handler);
    else if (m == "POST")
        http.Post(pattern, handler);
    else if (m == "DELETE")
        http.Delete(pattern, handler);
}

void GameServer::Answer(const httplib::Request& request, httplib::Response& response, Access access,
                        const Operation& operation) {
    try {
        // Throwing inside the transaction would roll it back. An operation that must refuse yet
        // keep its writes leaves the refusal in the call, and it is thrown once the commit is
        // done.
        std::optional<Refusal> late;
        std::string data = db.Transaction([&](SQLite::Database& handle) {
            // The clock is read once, after the wait for the database, so the whole operation
            // works with a single moment.
            Call call(request, handle, options.clock());
            if (access == Access::Token) {
                call.account = Accounts::Authenticate(handle, request.get_header_value("Authorization"), call.now);
                // Runs in the operation's own transaction: the operation finds the account already
                // in the current season, and if it throws, this step is undone too.
                BringToSeason(handle, catalogue, call.account, call.now);
            }
            auto reply = operation(call);
            late = call.refuseAfterCommit;
            return reply;
        });
        if (late) throw *late;
        response.status = 200;
        response.set_content(Envelope(true, 0, "", data), "application/json");
    } catch (const Refusal& refusal) {
        Fail(response, refusal.httpStatus, refusal.code, refusal.what());
    } catch (const std::exception& e) {
        // The cause stays in the server's log; the client learns only that it failed.
        Log::Error("{} {} failed: {}", request.method, request.path, e.what());
        Fail(response, 500, kInternal, "The server could not complete the operation");
    }
}

} // namespace gf::server
