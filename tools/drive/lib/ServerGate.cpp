#include "drive/lib/ServerGate.h"

#include <httplib.h>

#include <chrono>

namespace gf::drive {

ServerGate::ServerGate(int serverPortIn) : serverPort(serverPortIn), http(std::make_unique<httplib::Server>()) {
    auto relay = [this](const httplib::Request& request, httplib::Response& response) {
        ++seen;
        {
            std::lock_guard lock(pathsMutex);
            ++seenByPath[request.path];
        }
        if (int answer = code.load()) {
            response.status = 503;
            response.set_content("{\"success\":false,\"error\":{\"code\":" + std::to_string(answer) +
                                     ",\"message\":\"The server answers every request with this code\"}}",
                                 "application/json");
            return;
        }
        int left = remaining.load();
        while (left > 0 && !remaining.compare_exchange_weak(left, left - 1)) {}
        if (left == 0) {
            // A connection that breaks before its reply, as when the server goes away.
            response.set_content_provider(1, "application/json",
                                          [](size_t, size_t, httplib::DataSink&) { return false; });
            return;
        }
        httplib::Client upstream("127.0.0.1", serverPort);
        upstream.set_connection_timeout(10);
        upstream.set_read_timeout(30);
        httplib::Headers headers;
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
        if (!result) {
            response.set_content_provider(1, "application/json",
                                          [](size_t, size_t, httplib::DataSink&) { return false; });
            return;
        }
        response.status = result->status;
        response.set_content(result->body, result->get_header_value("Content-Type"));
    };
    http->Get(".*", relay);
    http->Post(".*", relay);
    http->Delete(".*", relay);
    port = http->bind_to_any_port("127.0.0.1");
    if (port < 0) throw std::runtime_error("the driver's server gate found no free port");
    thread = std::thread([this] { http->listen_after_bind(); });
    while (!http->is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

ServerGate::~ServerGate() {
    http->stop();
    if (thread.joinable()) thread.join();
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
