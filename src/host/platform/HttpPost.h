#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace host {

/// Where a plain http endpoint is.
struct HttpUrl {
    std::string host;
    uint16_t port = 80;
    std::string path = "/";
};

/// Reads "http://host[:port][/path]". Refused, with the reason in `why`: other schemes (https
/// too: there is no TLS client), user names, hosts other than names and IPv4 addresses,
/// ports outside 1-65535, fragments and any character outside printable ASCII or a space
/// (nothing can reach the request line or its headers).
bool ParseHttpUrl(std::string_view url, HttpUrl& out, std::string& why);

/// The answer to a post: the status code, or 0 with what went wrong.
struct HttpAnswer {
    int status = 0;
    std::string error;
    bool ok() const { return status >= 200 && status < 300; }
};

/// Posts `body` to `url` over a plain TCP connection and reads the status line. Every step
/// (name lookup aside) gives up after `timeoutMs`. Blocks: call it off the main thread.
HttpAnswer HttpPost(const HttpUrl& url, const std::string& contentType, const std::string& body,
                    int timeoutMs);

}  // namespace host
