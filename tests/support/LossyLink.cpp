/*
 * Passes datagrams between the senders on one listening socket and a single far port, all on one
 * thread. Each datagram read is either dropped or copied into a queue ordered by due time, and
 * sent once that time comes. Replies arriving on a sender's upstream socket go back through the
 * listener, so the sender sees them come from the port it wrote to. Only the stop flag, set by the
 * destructor, and the counters cross threads.
 */
#include "support/LossyLink.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <map>
#include <queue>
#include <random>
#include <vector>

namespace gf::test {
namespace {

using Clock = std::chrono::steady_clock;

sockaddr_in Loopback(uint16_t port) {
    sockaddr_in at{};
    at.sin_family = AF_INET;
    at.sin_port = htons(port);
    at.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    return at;
}

// Port 0 binds a free port. The socket must not block, since Run reads each one until it is empty.
int OpenSocket(uint16_t port) {
    int s = socket(AF_INET, SOCK_DGRAM | SOCK_NONBLOCK, 0);
    if (s < 0) return -1;
    sockaddr_in at = Loopback(port);
    if (bind(s, reinterpret_cast<sockaddr*>(&at), sizeof at) != 0) {
        close(s);
        return -1;
    }
    return s;
}

struct Datagram {
    Clock::time_point due;
    uint64_t order;
    int socket;
    sockaddr_in to;
    std::vector<uint8_t> bytes;
    // Turns the priority queue earliest first; `order` keeps datagrams due at the same instant in
    // arrival order.
    bool operator>(const Datagram& o) const { return due != o.due ? due > o.due : order > o.order; }
};

} // namespace

LossyLink::LossyLink(LossyLinkOptions o) : options(o) {
    listener = OpenSocket(options.port);
    if (listener < 0) return;
    sockaddr_in at{};
    socklen_t size = sizeof at;
    getsockname(listener, reinterpret_cast<sockaddr*>(&at), &size);
    port = ntohs(at.sin_port);
    thread = std::thread([this] { Run(); });
}

LossyLink::~LossyLink() {
    running = false;
    // The thread still polls the listener, so it must end before the close. With no listener there
    // is no thread to join.
    if (thread.joinable()) thread.join();
    if (listener >= 0) close(listener);
}

void LossyLink::Run() {
    std::mt19937 random(options.seed);
    std::uniform_real_distribution<double> unit(0, 1);
    std::uniform_int_distribution<int> spread(-options.jitterMs, options.jitterMs);
    // Sender (address, port) → its upstream socket, and back.
    std::map<std::pair<uint32_t, uint16_t>, int> upstream;
    std::map<int, sockaddr_in> senders;
    std::priority_queue<Datagram, std::vector<Datagram>, std::greater<>> queue;
    uint64_t order = 0;
    std::vector<uint8_t> buffer(65536);
    sockaddr_in far = Loopback(options.toPort);

    auto schedule = [&](int socket, const sockaddr_in& to, size_t size) {
        // `unit` stays below 1, so a loss of 0 drops nothing and a loss of 1 drops everything.
        if (unit(random) < options.loss) {
            ++dropped;
            return;
        }
        // A delay of 10 with jitter 30 draws from -20 to 40, and what falls below 0 goes out at
        // once. Uneven delays can reorder datagrams.
        int delay = std::max(0, options.delayMs + (options.jitterMs ? spread(random) : 0));
        queue.push({Clock::now() + std::chrono::milliseconds(delay), order++, socket, to,
                    std::vector<uint8_t>(buffer.begin(), buffer.begin() + long(size))});
    };

    while (running) {
        std::vector<pollfd> fds{{listener, POLLIN, 0}};
        for (const auto& [s, sender] : senders) fds.push_back({s, POLLIN, 0});
        int wait = 2;
        if (!queue.empty()) {
            auto until = std::chrono::duration_cast<std::chrono::milliseconds>(queue.top().due - Clock::now()).count();
            // Capped at 2 ms so that a cleared `running` is soon seen.
            wait = int(std::clamp<long>(until, 0, 2));
        }
        poll(fds.data(), fds.size(), wait);
        for (const pollfd& f : fds) {
            if (!(f.revents & POLLIN)) continue;
            for (;;) {
                sockaddr_in from{};
                socklen_t size = sizeof from;
                ssize_t n = recvfrom(f.fd, buffer.data(), buffer.size(), 0, reinterpret_cast<sockaddr*>(&from), &size);
                if (n < 0) break;
                if (f.fd == listener) {
                    auto key = std::make_pair(from.sin_addr.s_addr, from.sin_port);
                    auto found = upstream.find(key);
                    if (found == upstream.end()) {
                        int s = OpenSocket(0);
                        if (s < 0) continue;
                        found = upstream.emplace(key, s).first;
                        senders[s] = from;
                    }
                    // Copies out of the shared buffer, so it must come before the next recvfrom.
                    schedule(found->second, far, size_t(n));
                } else {
                    schedule(listener, senders[f.fd], size_t(n));
                }
            }
        }
        while (!queue.empty() && queue.top().due <= Clock::now()) {
            const Datagram& d = queue.top();
            sendto(d.socket, d.bytes.data(), d.bytes.size(), 0, reinterpret_cast<const sockaddr*>(&d.to), sizeof d.to);
            ++forwarded;
            // `d` refers into the queue, so the pop waits until it has been sent.
            queue.pop();
        }
    }
    // Whatever is still queued is discarded here; the destructor closes the listener.
    for (const auto& [s, sender] : senders) close(s);
}

} // namespace gf::test
