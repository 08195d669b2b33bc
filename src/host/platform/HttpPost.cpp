/*
 * Splits an http address into host, port and path, then sends one POST over a non-blocking socket
 * and reads back the status line. ParseHttpUrl fills the HttpUrl that HttpPost takes, so its
 * character and host checks decide what reaches the request text. HttpPost runs in strict order:
 * look up, connect, send everything, read up to the first line end. Each wait goes through poll
 * with the caller's timeout, and a failure at any step returns with status 0 and a reason.
 */
#include "host/platform/HttpPost.h"

#include <fcntl.h>
#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/types.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstring>

namespace host {

namespace {

bool StartsWithNoCase(std::string_view s, std::string_view prefix) {
    if (s.size() < prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(s[i])) != prefix[i]) return false;
    return true;
}

// Owns one descriptor and closes it on scope exit. Copying is deleted because two owners would
// close the same number twice, perhaps after it had been reused.
class Socket {
public:
    explicit Socket(int fd) : m_fd(fd) {}
    ~Socket() {
        if (m_fd >= 0) ::close(m_fd);
    }
    Socket(const Socket&) = delete;
    Socket& operator=(const Socket&) = delete;
    int fd() const { return m_fd; }

private:
    int m_fd;
};

// Waits until `fd` is ready for `events`; false on timeout or error.
bool Wait(int fd, short events, int timeoutMs) {
    pollfd p{fd, events, 0};
    int r;
    // A signal can interrupt poll before anything is ready. That is not a failure, so the wait
    // starts again with the full timeout.
    do {
        r = ::poll(&p, 1, timeoutMs);
    } while (r < 0 && errno == EINTR);
    // A hang-up counts as ready, so the send or recv that follows reports what happened instead of
    // the caller seeing a timeout.
    return r > 0 && (p.revents & (events | POLLHUP)) != 0;
}

}  // namespace

// `out` is written only after the last check, so a refused address leaves it as it was; `why` is
// set only on refusal.
bool ParseHttpUrl(std::string_view url, HttpUrl& out, std::string& why) {
    for (char c : url)
        if (static_cast<unsigned char>(c) <= 0x20 || static_cast<unsigned char>(c) >= 0x7f) {
            why = "the address holds a space, a control or a non-ASCII character";
            return false;
        }
    if (StartsWithNoCase(url, "https://")) {
        why = "https endpoints are not supported (the uploader has no TLS client); use an http relay";
        return false;
    }
    if (!StartsWithNoCase(url, "http://")) {
        why = "only http:// endpoints are accepted";
        return false;
    }
    std::string_view rest = url.substr(7);
    const size_t slash = rest.find('/');
    std::string_view authority = rest.substr(0, slash);
    std::string_view path = slash == std::string_view::npos ? std::string_view("/") : rest.substr(slash);
    if (path.find('#') != std::string_view::npos) {
        why = "the address has a fragment ('#')";
        return false;
    }
    if (authority.find('@') != std::string_view::npos) {
        why = "user names and passwords in the address are not accepted";
        return false;
    }
    std::string_view hostPart = authority;
    uint16_t port = 80;
    if (const size_t colon = authority.find(':'); colon != std::string_view::npos) {
        hostPart = authority.substr(0, colon);
        std::string_view digits = authority.substr(colon + 1);
        // Five digits at most keep the sum below 100000, so it cannot overflow before the range
        // check. "00080" passes as 80.
        if (digits.empty() || digits.size() > 5) {
            why = "the port is missing or too long";
            return false;
        }
        unsigned long p = 0;
        for (char c : digits) {
            if (c < '0' || c > '9') {
                why = "the port is not a number";
                return false;
            }
            p = p * 10 + static_cast<unsigned long>(c - '0');
        }
        if (p < 1 || p > 65535) {
            why = "the port is outside 1-65535";
            return false;
        }
        port = static_cast<uint16_t>(p);
    }
    if (hostPart.empty() || hostPart.size() > 253) {
        why = "the address names no host";
        return false;
    }
    for (char c : hostPart)
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '-')) {
            why = "the host is not a name or an IPv4 address";
            return false;
        }
    out.host = std::string(hostPart);
    out.port = port;
    out.path = std::string(path);
    return true;
}

HttpAnswer HttpPost(const HttpUrl& url, const std::string& contentType, const std::string& body,
                    int timeoutMs) {
    HttpAnswer answer;
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    const std::string port = std::to_string(url.port);
    if (int r = ::getaddrinfo(url.host.c_str(), port.c_str(), &hints, &found); r != 0) {
        answer.error = "cannot find '" + url.host + "': " + ::gai_strerror(r);
        return answer;
    }
    int fd = -1;
    std::string connectError = "no address";
    // Addresses are tried in the order the lookup gave, IPv4 or IPv6, until one connects. Each
    // gets its own timeout, and the error of the last failed connect is kept for the message.
    for (addrinfo* a = found; a && fd < 0; a = a->ai_next) {
        int s = ::socket(a->ai_family, a->ai_socktype | SOCK_CLOEXEC | SOCK_NONBLOCK, a->ai_protocol);
        if (s < 0) continue;
        int r = ::connect(s, a->ai_addr, a->ai_addrlen);
        // A non-blocking connect normally reports EINPROGRESS. The socket turns writable when the
        // attempt ends, whether well or badly, so SO_ERROR has to be read for the result.
        if (r < 0 && errno == EINPROGRESS && Wait(s, POLLOUT, timeoutMs)) {
            int err = 0;
            socklen_t len = sizeof err;
            ::getsockopt(s, SOL_SOCKET, SO_ERROR, &err, &len);
            r = err == 0 ? 0 : -1;
            errno = err ? err : ETIMEDOUT;
        } else if (r < 0 && errno == EINPROGRESS) {
            errno = ETIMEDOUT;
        }
        if (r == 0) {
            fd = s;
        } else {
            // The text is taken before close, which may change errno.
            connectError = std::strerror(errno);
            ::close(s);
        }
    }
    ::freeaddrinfo(found);
    if (fd < 0) {
        answer.error = "cannot connect to " + url.host + ":" + port + ": " + connectError;
        return answer;
    }
    // From here each return closes the connection through this object; `fd` stays valid until the
    // function ends.
    Socket socket(fd);

    std::string request = "POST " + url.path + " HTTP/1.1\r\nHost: " + url.host + ":" + port +
                          "\r\nContent-Type: " + contentType +
                          "\r\nContent-Length: " + std::to_string(body.size()) +
                          "\r\nConnection: close\r\n\r\n" + body;
    size_t sent = 0;
    while (sent < request.size()) {
        if (!Wait(fd, POLLOUT, timeoutMs)) {
            answer.error = "timed out sending";
            return answer;
        }
        // MSG_NOSIGNAL turns a write to a closed connection into an EPIPE error; otherwise SIGPIPE
        // would by default end the process. A short write is normal, so `sent` moves on by what
        // was taken.
        ssize_t n = ::send(fd, request.data() + sent, request.size() - sent, MSG_NOSIGNAL);
        if (n < 0 && (errno == EINTR || errno == EAGAIN)) continue;
        if (n <= 0) {
            answer.error = std::string("sending failed: ") + std::strerror(errno);
            return answer;
        }
        sent += static_cast<size_t>(n);
    }

    std::string reply;
    // Only the status line matters, so reading stops at the first line end. If the peer closes
    // earlier, the check below judges what arrived: "HTTP/1.1 204" without a line end is still
    // accepted.
    while (reply.find("\r\n") == std::string::npos && reply.size() < 8192) {
        if (!Wait(fd, POLLIN, timeoutMs)) {
            answer.error = "timed out waiting for the answer";
            return answer;
        }
        char buf[1024];
        ssize_t n = ::recv(fd, buf, sizeof buf, 0);
        if (n < 0 && (errno == EINTR || errno == EAGAIN)) continue;
        if (n <= 0) break;
        reply.append(buf, static_cast<size_t>(n));
    }
    // "HTTP/1.x NNN reason"
    const size_t space = reply.find(' ');
    if (reply.rfind("HTTP/1.", 0) != 0 || space == std::string::npos || reply.size() < space + 4 ||
        !std::isdigit(static_cast<unsigned char>(reply[space + 1])) ||
        !std::isdigit(static_cast<unsigned char>(reply[space + 2])) ||
        !std::isdigit(static_cast<unsigned char>(reply[space + 3]))) {
        answer.error = "the answer is not HTTP";
        return answer;
    }
    answer.status = std::stoi(reply.substr(space + 1, 3));
    // "HTTP/1.1 404 Not Found" gives status 404 and the text "404 Not Found". With no line end the
    // count is huge and substr stops at the end of the reply.
    if (!answer.ok())
        answer.error = "the endpoint answered " + reply.substr(space + 1, reply.find("\r\n") - space - 1);
    return answer;
}

}  // namespace host
