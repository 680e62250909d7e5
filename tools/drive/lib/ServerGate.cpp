/*
 * Stands between the game and its server as an HTTP proxy on loopback whose handler, relay, runs
 * on the HTTP library's worker threads. A request is counted, may be answered with a fixed code,
 * uses up one of the remaining relays, gets a fate from Draw and goes to the server; its reply may
 * then be lost, held or garbled. The switches can change meanwhile because they are atomics, while
 * the mix's state and the per-path counts each have a mutex. Held replies wait on the clock passed
 * in, so that clock must keep moving and be callable from other threads.
 */
#include "drive/lib/ServerGate.h"

#include "engine/base/Random.h"

#include <httplib.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <iterator>

namespace gf::drive {
namespace {

/// A connection that breaks before its reply, as when the server goes away.
void Break(httplib::Response& response) {
    // Announces one byte and then delivers none: the provider's false makes the library drop the
    // connection, so the client gets an error instead of a reply.
    response.set_content_provider(1, "application/json", [](size_t, size_t, httplib::DataSink&) { return false; });
}

} // namespace

// The same body and seed give the same damage, as every choice comes from one generator; its first
// draw picks the kind.
std::string GarbleReply(const std::string& body, uint64_t seed) {
    Random random(seed);
    std::string out = body;
    switch (random.Range(0, 6)) {
    case 0: // a few bytes changed
        for (int n = random.Range(1, 9); n > 0 && !out.empty(); --n)
            out[size_t(random.Range(0, int(out.size())))] = char(random.Range(0, 256));
        break;
    case 1: // cut short
        out.resize(size_t(random.Range(0, int(out.size()))));
        break;
    case 2: { // well-formed JSON of the wrong shape
        static const char* shapes[] = {"",
                                       "null",
                                       "[]",
                                       "{}",
                                       "\"ok\"",
                                       "{\"success\":true}",
                                       "{\"success\":true,\"data\":null}",
                                       "{\"success\":true,\"data\":[]}",
                                       "{\"success\":true,\"data\":\"ok\"}",
                                       "{\"success\":\"true\",\"data\":{}}",
                                       "{\"success\":false}",
                                       "{\"success\":false,\"error\":null}",
                                       "{\"success\":false,\"error\":{\"code\":\"106\"}}",
                                       "{\"success\":false,\"error\":{\"code\":-2147483649,\"message\":7}}"};
        out = shapes[random.Range(0, int(std::size(shapes)))];
        break;
    }
    case 3: // every number turned into a string, as a careless server writes them
        out.clear();
        for (size_t i = 0; i < body.size(); ++i) {
            out += body[i];
            // Only a number directly after a colon is quoted: {"n":12,"ok":true} becomes
            // {"n":"12","ok":true}. Before true no number character is found, so end stays at i +
            // 1 and the value is copied unchanged.
            if (body[i] != ':' || i + 1 >= body.size()) continue;
            size_t end = i + 1;
            while (end < body.size() && (std::isdigit(static_cast<unsigned char>(body[end])) || body[end] == '-' ||
                                         body[end] == '.' || body[end] == 'e' || body[end] == 'E' || body[end] == '+'))
                ++end;
            if (end == i + 1) continue;
            out += '"' + body.substr(i + 1, end - i - 1) + '"';
            i = end - 1;
        }
        break;
    case 4: // a proxy's error page in place of the reply
        out = "<html><head><title>502 Bad Gateway</title></head><body>Bad Gateway</body></html>";
        break;
    default: // nested deeper than any reply is
        out = std::string(size_t(random.Range(1000, 200000)), '[');
        break;
    }
    return out;
}

ServerGate::ServerGate(int serverPortIn, std::function<int64_t()> clockIn)
    : serverPort(serverPortIn), clock(std::move(clockIn)), http(std::make_unique<httplib::Server>()) {
    auto relay = [this](const httplib::Request& request, httplib::Response& response) {
        ++seen;
        {
            std::lock_guard lock(pathsMutex);
            ++seenByPath[request.path];
        }
        // Comes before the count of remaining relays, so requests answered with a code don't use
        // it up.
        if (int answer = code.load()) {
            response.status = 503;
            response.set_content("{\"success\":false,\"error\":{\"code\":" + std::to_string(answer) +
                                     ",\"message\":\"The server answers every request with this code\"}}",
                                 "application/json");
            return;
        }
        int left = remaining.load();
        // Takes one relay without letting two threads take the same one. After CutAfter(2), two
        // requests see 2 and 1 and pass, and the third sees 0 and breaks. With -1 the loop is
        // skipped and the check for 0 fails, so there is no limit.
        while (left > 0 && !remaining.compare_exchange_weak(left, left - 1)) {}
        if (left == 0) return Break(response);
        int64_t delay = slowMs.load();
        uint64_t garbleSeed = 0;
        bool garbled = garble.load();
        // The count grows with each request, so successive replies are garbled from different
        // seeds; a running mix replaces this seed in Draw.
        if (garbled) garbleSeed = uint64_t(seen.load()) * 0x9e3779b97f4a7c15ull;
        Fate fate = Draw(delay, garbleSeed);
        // A failure in the mix is as often a request that never arrived as a reply lost after the server acted.
        if (fate == Fate::Fail && (garbleSeed & 1)) return Break(response);
        httplib::Client upstream("127.0.0.1", serverPort);
        upstream.set_connection_timeout(10);
        upstream.set_read_timeout(30);
        httplib::Headers headers;
        // Host, Connection and the body's headers belong to one hop: the upstream client writes
        // its own, with the content type handed to Post or Delete.
        for (auto& [name, value] : request.headers)
            if (name != "Host" && name != "Content-Length" && name != "Content-Type" && name != "Connection")
                headers.emplace(name, value);
        std::string target = request.target;
        std::string type = request.get_header_value("Content-Type");
        auto send = [&]() {
            if (request.method == "POST") return upstream.Post(target, headers, request.body, type);
            if (request.method == "DELETE") return upstream.Delete(target, headers, request.body, type);
            return upstream.Get(target, headers);
        };
        httplib::Result result = send();
        if (!result || fate == Fate::Fail) return Break(response);
        if (fate == Fate::Slow || delay > 0) {
            ++heldCount;
            HoldUntil(clock() + delay);
        }
        response.status = result->status;
        std::string body = result->body;
        if (fate == Fate::Garble || garbled) {
            ++garbledCount;
            body = GarbleReply(body, garbleSeed);
        }
        response.set_content(body, result->get_header_value("Content-Type"));
    };
    http->Get(".*", relay);
    http->Post(".*", relay);
    http->Delete(".*", relay);
    // Binding first fixes the port before the thread starts, and a failure throws while there is
    // no thread to join.
    port = http->bind_to_any_port("127.0.0.1");
    if (port < 0) throw std::runtime_error("the driver's server gate found no free port");
    thread = std::thread([this] { http->listen_after_bind(); });
    while (!http->is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

ServerGate::~ServerGate() {
    // Set before stopping and joining: a worker in HoldUntil could otherwise wait on a clock that
    // no longer moves, and the listening thread would not finish.
    stopping = true;
    http->stop();
    if (thread.joinable()) thread.join();
}

void ServerGate::Open() {
    remaining = -1;
    code = 0;
    slowMs = 0;
    garble = false;
    std::lock_guard lock(mixMutex);
    mixing = false;
}

void ServerGate::Mix(uint64_t seed) {
    std::lock_guard lock(mixMutex);
    mixing = true;
    mixState = seed;
}

ServerGate::Fate ServerGate::Draw(int64_t& delayMs, uint64_t& garbleSeed) {
    std::lock_guard lock(mixMutex);
    if (!mixing) return Fate::Relay;
    // One generator step per request, so a seed gives the same sequence of fates to the same requests.
    Random random(mixState);
    mixState = random.Next();
    garbleSeed = random.Next();
    float roll = random.Value();
    // With rolls spread evenly from 0 to 1, 55% are relayed and 15% each fail, are slow or are
    // garbled; 0.60 fails and 0.80 is slow.
    if (roll < 0.55f) return Fate::Relay;
    if (roll < 0.70f) return Fate::Fail;
    if (roll < 0.85f) {
        // Never shorter than a Slow setting in force: with 3000 ms set, a draw of 1200 leaves
        // 3000.
        delayMs = std::max<int64_t>(delayMs, int64_t(random.Range(0.5f, 6.0f) * 1000));
        return Fate::Slow;
    }
    return Fate::Garble;
}

void ServerGate::HoldUntil(int64_t at) {
    ++holding;
    while (!stopping && clock() < at) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    --holding;
}

int ServerGate::Seen(const std::string& path) const {
    std::lock_guard lock(pathsMutex);
    auto found = seenByPath.find(path);
    return found == seenByPath.end() ? 0 : found->second;
}

std::string ServerGate::Url() const {
    return "http://127.0.0.1:" + std::to_string(port) + "/";
}

} // namespace gf::drive
