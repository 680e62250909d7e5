/*
 * Builds the common kinds of request and looks up response headers. Get and Delete put their
 * fields in the URL, while Form and Json put their content in the body and set the matching
 * content type.
 */
#include "engine/net/HttpRequest.h"

#include <strings.h>

namespace gf {

HttpRequest HttpRequest::Get(std::string url, const QueryFields& query) {
    HttpRequest r;
    r.url = WithQuery(std::move(url), query);
    return r;
}

HttpRequest HttpRequest::Form(std::string url, const QueryFields& fields) {
    HttpRequest r;
    r.method = HttpMethod::Post;
    r.url = std::move(url);
    r.body = EncodeFields(fields);
    r.contentType = "application/x-www-form-urlencoded";
    return r;
}

HttpRequest HttpRequest::Json(std::string url, std::string json) {
    HttpRequest r;
    r.method = HttpMethod::Post;
    r.url = std::move(url);
    r.body = std::move(json);
    r.contentType = "application/json";
    return r;
}

HttpRequest HttpRequest::Delete(std::string url, const QueryFields& query) {
    HttpRequest r;
    r.method = HttpMethod::Delete;
    r.url = WithQuery(std::move(url), query);
    return r;
}

// Lengths are compared first, so "Content" does not match "Content-Type". The value is returned as
// a copy, and with duplicates the first wins.
std::optional<std::string> HttpResponse::HeaderValue(std::string_view name) const {
    for (auto& [n, v] : headers)
        if (n.size() == name.size() && strncasecmp(n.data(), name.data(), name.size()) == 0) return v;
    return std::nullopt;
}

} // namespace gf
