#pragma once
// What goes to a web server and what comes back.

#include "engine/net/UrlEncoding.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace gf {

enum class HttpMethod { Get, Post, Delete };

using HttpHeaders = std::vector<std::pair<std::string, std::string>>;

struct HttpRequest {
    HttpMethod method = HttpMethod::Get;
    std::string url;
    /// Sent in this order. An empty value is sent as an empty header, not dropped; a value holding CR or LF
    /// makes the request fail unsent.
    HttpHeaders headers;
    std::string body;
    /// The Content-Type of a POST body.
    std::string contentType;
    /// The whole exchange, connection included, in wall seconds.
    float timeoutSeconds = 30;

    static HttpRequest Get(std::string url, const QueryFields& query = {});
    /// A POST with an application/x-www-form-urlencoded body.
    static HttpRequest Form(std::string url, const QueryFields& fields);
    /// A POST with an application/json body, sent as given.
    static HttpRequest Json(std::string url, std::string json);
    static HttpRequest Delete(std::string url, const QueryFields& query = {});

    HttpRequest& Header(std::string name, std::string value) {
        headers.emplace_back(std::move(name), std::move(value));
        return *this;
    }
    HttpRequest& Timeout(float seconds) {
        timeoutSeconds = seconds;
        return *this;
    }
};

struct HttpResponse {
    /// The HTTP status; 0 when no reply arrived (see error).
    int status = 0;
    /// In the order received; names as the server wrote them.
    HttpHeaders headers;
    std::string body;
    /// Why the exchange failed below HTTP (refused, timed out, bad certificate...); empty when a reply arrived.
    std::string error;

    /// A reply arrived and its status is 2xx.
    bool Ok() const { return error.empty() && status >= 200 && status < 300; }
    /// The first header of that name, compared without case.
    std::optional<std::string> HeaderValue(std::string_view name) const;
};

} // namespace gf
