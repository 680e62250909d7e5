#pragma once
// A relay on loopback between the game and its server, which a journey can cut (requests then fail as if
// the server had gone), cut after so many requests, or have answer one error code for everything, as a
// server in maintenance does. The server itself is left as it is.

#include <atomic>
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
    /// Relays to the server on that loopback port.
    explicit ServerGate(int serverPort);
    ~ServerGate();

    /// Where the game is to send its requests, ending in "/".
    std::string Url() const;
    int Port() const { return port; }

    /// Every request fails from now on.
    void Cut() { remaining = 0; }
    /// Relays `requests` more, then fails every one.
    void CutAfter(int requests) { remaining = requests; }
    /// Relays every request again and stops answering with a code.
    void Open() {
        remaining = -1;
        code = 0;
    }
    /// Answers every request with this error code instead of relaying it; 0 relays again.
    void Answer(int errorCode) { code = errorCode; }
    /// The requests relayed or refused so far.
    int Seen() const { return seen; }
    /// The requests to one path ("/users/xp/reward", without the query) relayed or refused so far.
    int Seen(const std::string& path) const;

private:
    int serverPort;
    int port = 0;
    std::unique_ptr<httplib::Server> http;
    std::thread thread;
    /// Requests still relayed; -1: no limit.
    std::atomic<int> remaining{-1};
    std::atomic<int> code{0};
    std::atomic<int> seen{0};
    mutable std::mutex pathsMutex;
    std::map<std::string, int> seenByPath;
};

} // namespace gf::drive
