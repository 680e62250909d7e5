/*
 * Accepts connections on one background thread and handles them one after another, each carrying a
 * single request. A request is read in full, recorded, then answered from the queue or else from
 * the standing reply. The test's thread and the serving thread share the replies, the recorded
 * requests and the stop flag under one mutex. Destruction sets the flag, wakes the thread and
 * joins it before the socket closes.
 */
#include "support/HttpListener.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <stdexcept>
#include <strings.h>
#include <sys/socket.h>
#include <unistd.h>

namespace gf::test {
namespace {

// The zeroed port asks the kernel for a free one, which getsockname reads back into `port`. The
// caller gets a bound socket that is not yet listening, and must close it.
int BindLoopback(int& port) {
    int s = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    int yes = 1;
    setsockopt(s, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (bind(s, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) throw std::runtime_error("bind failed");
    socklen_t len = sizeof addr;
    getsockname(s, reinterpret_cast<sockaddr*>(&addr), &len);
    port = ntohs(addr.sin_port);
    return s;
}

std::string Trim(std::string s) {
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.pop_back();
    size_t i = 0;
    while (i < s.size() && (s[i] == ' ' || s[i] == '\t')) ++i;
    return s.substr(i);
}

} // namespace

std::vector<std::string> ReceivedRequest::Values(const std::string& name) const {
    std::vector<std::string> out;
    for (auto& [n, v] : headers)
        if (strcasecmp(n.c_str(), name.c_str()) == 0) out.push_back(v);
    return out;
}

HttpListener::HttpListener() {
    listenSocket = BindLoopback(port);
    // Listening starts before the thread does, so a client may connect as soon as the constructor
    // returns.
    listen(listenSocket, 16);
    thread = std::thread([this] { Serve(); });
}

HttpListener::~HttpListener() {
    {
        std::lock_guard lock(mutex);
        stopping = true;
    }
    // Frees a Handle that is holding its request under Hang, which would otherwise leave the join
    // waiting.
    stopped.notify_all();
    shutdown(listenSocket, SHUT_RDWR);
    thread.join();
    close(listenSocket);
}

std::string HttpListener::Url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port) + path;
}

void HttpListener::Reply(int s, std::vector<std::pair<std::string, std::string>> headers, std::string body) {
    std::lock_guard lock(mutex);
    status = s;
    replyHeaders = std::move(headers);
    replyBody = std::move(body);
}

void HttpListener::ReplyOnce(int s, std::vector<std::pair<std::string, std::string>> headers, std::string body) {
    std::lock_guard lock(mutex);
    queued.push_back({s, std::move(headers), std::move(body)});
}

std::vector<ReceivedRequest> HttpListener::Requests() {
    std::lock_guard lock(mutex);
    return received;
}

void HttpListener::Serve() {
    for (;;) {
        pollfd p{listenSocket, POLLIN, 0};
        // Wakes at least every 50 ms, so stopping is noticed even when no client comes.
        poll(&p, 1, 50);
        {
            std::lock_guard lock(mutex);
            if (stopping) return;
        }
        if (!(p.revents & POLLIN)) continue;
        int client = accept4(listenSocket, nullptr, nullptr, SOCK_CLOEXEC);
        if (client < 0) continue;
        Handle(client);
        close(client);
    }
}

void HttpListener::Handle(int client) {
    std::string data;
    char buffer[4096];
    size_t headerEnd;
    while ((headerEnd = data.find("\r\n\r\n")) == std::string::npos) {
        ssize_t n = recv(client, buffer, sizeof buffer, 0);
        if (n <= 0) return;
        data.append(buffer, size_t(n));
    }
    ReceivedRequest request;
    std::string head = data.substr(0, headerEnd);
    size_t lineEnd = head.find("\r\n");
    std::string requestLine = head.substr(0, lineEnd);
    // The first and last space bound the target: in "GET /a HTTP/1.1" they sit at 3 and 6, giving
    // two characters from 4, "/a".
    size_t sp1 = requestLine.find(' '), sp2 = requestLine.rfind(' ');
    request.method = requestLine.substr(0, sp1);
    request.target = requestLine.substr(sp1 + 1, sp2 - sp1 - 1);
    size_t contentLength = 0;
    // `at` stands on the CRLF before each header line, hence the +2. It moves on before the colon
    // check, so a line without one is skipped, not read again.
    for (size_t at = lineEnd; at != std::string::npos && at < head.size();) {
        size_t next = head.find("\r\n", at + 2);
        std::string line = head.substr(at + 2, next == std::string::npos ? std::string::npos : next - at - 2);
        at = next;
        size_t colon = line.find(':');
        if (colon == std::string::npos) continue;
        std::string name = line.substr(0, colon), value = Trim(line.substr(colon + 1));
        if (strcasecmp(name.c_str(), "Content-Length") == 0) contentLength = std::stoul(value);
        request.headers.emplace_back(name, value);
    }
    // The reads above may already have taken in some of the body.
    std::string body = data.substr(headerEnd + 4);
    while (body.size() < contentLength) {
        ssize_t n = recv(client, buffer, sizeof buffer, 0);
        if (n <= 0) return;
        body.append(buffer, size_t(n));
    }
    request.body = body;

    std::unique_lock lock(mutex);
    // Recorded before any reply goes out, so a client that has its answer finds its request in
    // Requests().
    received.push_back(std::move(request));
    if (hang) {
        // Waiting gives up the mutex, so Requests() and the destructor can still take it.
        stopped.wait(lock, [this] { return stopping; });
        return;
    }
    Canned answer{status, replyHeaders, replyBody};
    if (!queued.empty()) {
        answer = std::move(queued.front());
        queued.erase(queued.begin());
    }
    if (answer.status == 0) return; // the connection closes with no reply, as when the server goes away
    std::string reply = "HTTP/1.1 " + std::to_string(answer.status) + " Reply\r\n";
    for (auto& [n, v] : answer.headers) reply += n + ": " + v + "\r\n";
    reply += "Content-Length: " + std::to_string(answer.body.size()) + "\r\nConnection: close\r\n\r\n" + answer.body;
    // Sending can block on a slow client, so the mutex is not held for it.
    lock.unlock();
    for (size_t sent = 0; sent < reply.size();) {
        // MSG_NOSIGNAL makes a vanished client an error return instead of a SIGPIPE that would end
        // the test program.
        ssize_t n = send(client, reply.data() + sent, reply.size() - sent, MSG_NOSIGNAL);
        if (n <= 0) return;
        sent += size_t(n);
    }
}

int ClosedPort() {
    int port = 0;
    int s = BindLoopback(port);
    close(s); // bound but never listening: a connection is refused
    return port;
}

} // namespace gf::test
