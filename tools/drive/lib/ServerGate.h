#pragma once
// A relay on loopback between the game and its server, which a journey can cut (requests then fail as if
// the server had gone), cut after so many requests, have answer one error code for everything, as a
// server in maintenance does, hold every reply for a while of the game's clock, garble every reply, or do
// each of those now and then as a poor server would. The server itself is left as it is.

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

namespace httplib {
class Server;
}

namespace gf::drive {

class ServerGate {
public:
    /// Relays to the server on that loopback port. `clock` is the game's virtual clock in milliseconds, on
    /// which slow replies are held.
    ServerGate(int serverPort, std::function<int64_t()> clock);
    ~ServerGate();

    /// Where the game is to send its requests, ending in "/".
    std::string Url() const;
    int Port() const { return port; }

    /// Every request fails from now on.
    void Cut() { remaining = 0; }
    /// Relays `requests` more, then fails every one.
    void CutAfter(int requests) { remaining = requests; }
    /// Relays every request again, promptly and whole, and stops answering with a code.
    void Open();
    /// Answers every request with this error code instead of relaying it; 0 relays again.
    void Answer(int errorCode) { code = errorCode; }
    /// Holds every reply this many seconds of the game's clock before sending it; 0 sends at once.
    void Slow(double seconds) { slowMs = int64_t(seconds * 1000); }
    /// Garbles every reply after the server has acted on its request: bytes changed, cut short, or JSON of
    /// the wrong shape.
    void Garble(bool on) { garble = on; }
    /// From now on each request, drawn from the seed, is relayed, fails, is slow or is garbled.
    void Mix(uint64_t seed);

    /// The requests relayed or refused so far.
    int Seen() const { return seen; }
    /// The requests to one path ("/users/xp/reward", without the query) relayed or refused so far.
    int Seen(const std::string& path) const;
    /// Replies held back for a slow answer right now: the game's clock must run for them to come.
    int Holding() const { return holding; }
    /// Replies garbled or held so far.
    int Garbled() const { return garbledCount; }
    int Held() const { return heldCount; }

private:
    enum class Fate { Relay, Fail, Slow, Garble };
    Fate Draw(int64_t& delayMs, uint64_t& garbleSeed);
    void HoldUntil(int64_t at);

    int serverPort;
    std::function<int64_t()> clock;
    int port = 0;
    std::unique_ptr<httplib::Server> http;
    std::thread thread;
    /// Requests still relayed; -1: no limit.
    std::atomic<int> remaining{-1};
    std::atomic<int> code{0};
    std::atomic<int> seen{0};
    std::atomic<int64_t> slowMs{0};
    std::atomic<bool> garble{false};
    std::atomic<int> holding{0};
    std::atomic<int> garbledCount{0};
    std::atomic<int> heldCount{0};
    std::atomic<bool> stopping{false};
    mutable std::mutex pathsMutex;
    std::map<std::string, int> seenByPath;
    /// The mix's generator; zero state: no mix.
    std::mutex mixMutex;
    bool mixing = false;
    uint64_t mixState = 0;
};

/// The reply text changed as a poor link or a broken server would change it, drawn from the seed.
std::string GarbleReply(const std::string& body, uint64_t seed);

} // namespace gf::drive
