#pragma once
// A tiny HTTP/1.1 server on loopback for tests: it records each request exactly as it arrived (method,
// target, headers in order, body) and answers with a set reply, or not at all.

#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace gf::test {

struct ReceivedRequest {
    std::string method, target;
    std::vector<std::pair<std::string, std::string>> headers;
    std::string body;

    /// Every header of that name, compared without case, in order.
    std::vector<std::string> Values(const std::string& name) const;
};

class HttpListener {
public:
    HttpListener();
    ~HttpListener();

    int Port() const { return port; }
    /// "http://127.0.0.1:PORT" followed by the path.
    std::string Url(const std::string& path = "/") const;

    /// The reply to every request from now on.
    void Reply(int status, std::vector<std::pair<std::string, std::string>> headers, std::string body);
    /// The reply to the next request only; queued replies go out in order before the one set by Reply.
    /// Status 0 closes the connection without a reply.
    void ReplyOnce(int status, std::vector<std::pair<std::string, std::string>> headers, std::string body);
    /// Hold every request open without answering until the listener stops.
    void Hang() { hang = true; }

    std::vector<ReceivedRequest> Requests();

private:
    void Serve();
    void Handle(int client);

    int listenSocket = -1;
    int port = 0;
    std::thread thread;
    std::mutex mutex;
    std::condition_variable stopped;
    bool stopping = false;
    bool hang = false;
    int status = 200;
    std::vector<std::pair<std::string, std::string>> replyHeaders;
    std::string replyBody;
    std::vector<ReceivedRequest> received;
    struct Canned {
        int status;
        std::vector<std::pair<std::string, std::string>> headers;
        std::string body;
    };
    std::vector<Canned> queued;
};

/// A loopback port on which nothing listens.
int ClosedPort();

} // namespace gf::test
