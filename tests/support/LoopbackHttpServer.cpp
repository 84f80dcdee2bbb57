/*
 * Runs a small HTTP server on the loopback address for tests. A background thread takes one
 * connection at a time: it reads a request, splits up its headers and any multipart form, asks the
 * handler for a reply, records the request, sends the reply and closes. The socket is already
 * listening when the constructor returns, so url() can be used at once. The mutex guards the stop
 * flag and the recorded requests, which the test's thread shares with the server's.
 */
#include "support/LoopbackHttpServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <stdexcept>

namespace nitro::test {

namespace {

std::string lower(std::string s) {
    // The unsigned char matters: std::tolower is undefined for negative values, which a plain char
    // can hold.
    std::transform(s.begin(), s.end(), s.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

std::string trim(const std::string& s) {
    // A blank string gives an empty one. A trailing carriage return is cut off too.
    size_t a = s.find_first_not_of(" \t"), b = s.find_last_not_of(" \t\r");
    return a == std::string::npos ? "" : s.substr(a, b - a + 1);
}

// `value`'s parameter `name` (boundary=..., name="..."), quotes taken off.
std::string parameter(const std::string& value, const std::string& name) {
    // The search runs on a lower-case copy, so `name` must be given in lower case, but the result
    // is cut from the original: a boundary such as AbC keeps its capitals.
    size_t at = lower(value).find(name + "=");
    if (at == std::string::npos) return "";
    at += name.size() + 1;
    if (at < value.size() && value[at] == '"') {
        size_t end = value.find('"', at + 1);
        return value.substr(at + 1, end - at - 1);
    }
    size_t end = value.find(';', at);
    return trim(value.substr(at, end == std::string::npos ? std::string::npos : end - at));
}

// Fills r.fields from a multipart body. A request without a boundary keeps its fields empty, and
// of two parts with the same name the later one wins.
void parseForm(HttpRequest& r) {
    std::string boundary = parameter(r.headers["content-type"], "boundary");
    if (boundary.empty()) return;
    const std::string sep = "--" + boundary;
    size_t at = r.body.find(sep);
    while (at != std::string::npos) {
        at += sep.size();
        // Two dashes right after the separator mark the end of the form.
        if (r.body.compare(at, 2, "--") == 0) break;
        at += 2;  // CRLF
        size_t headEnd = r.body.find("\r\n\r\n", at);
        // The line break before a separator belongs to the separator, so it is left out of the
        // data, and a file that ends in a newline of its own keeps it.
        size_t next = r.body.find("\r\n" + sep, headEnd);
        if (headEnd == std::string::npos || next == std::string::npos) break;
        std::string head = r.body.substr(at, headEnd - at);
        HttpRequest::Field f;
        std::string name;
        size_t line = 0;
        while (line < head.size()) {
            size_t end = head.find("\r\n", line);
            std::string h =
                head.substr(line, end == std::string::npos ? std::string::npos : end - line);
            size_t colon = h.find(':');
            if (colon != std::string::npos) {
                std::string key = lower(trim(h.substr(0, colon))),
                            value = trim(h.substr(colon + 1));
                if (key == "content-disposition") {
                    name = parameter(value, "name");
                    f.fileName = parameter(value, "filename");
                } else if (key == "content-type") {
                    f.contentType = value;
                }
            }
            if (end == std::string::npos) break;
            line = end + 2;
        }
        f.data = r.body.substr(headEnd + 4, next - headEnd - 4);
        r.fields[name] = f;
        // Skips only the line break, leaving `at` on the separator itself, where the top of the
        // loop expects it.
        at = next + 2;
    }
}

// Appends what one read delivers, which may be any part of a request, so callers loop. False means
// that the client closed the connection or the read failed.
bool readSome(int fd, std::string& into) {
    char buf[65536];
    ssize_t n = ::recv(fd, buf, sizeof buf, 0);
    if (n <= 0) return false;
    into.append(buf, static_cast<size_t>(n));
    return true;
}

}  // namespace

LoopbackHttpServer::LoopbackHttpServer(Handler handler) : handler_(std::move(handler)) {
    listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
    if (listener_ < 0) throw std::runtime_error("no socket");
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the system pick a free port, so servers running side by side do not clash;
    // getsockname below reads back which one it was.
    a.sin_port = 0;
    if (::bind(listener_, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 ||
        ::listen(listener_, 8) != 0)
        throw std::runtime_error("cannot listen on the loopback address");
    socklen_t len = sizeof a;
    ::getsockname(listener_, reinterpret_cast<sockaddr*>(&a), &len);
    port_ = ntohs(a.sin_port);
    // Started last, because the thread uses the listener as soon as it runs.
    thread_ = std::thread([this] { serve(); });
}

LoopbackHttpServer::~LoopbackHttpServer() {
    {
        // The flag is set before the shutdown wakes the poll, so the loop sees it and returns. The
        // lock has to be released before the join, since the thread needs it to read the flag.
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    ::shutdown(listener_, SHUT_RDWR);
    ::close(listener_);
    thread_.join();
}

std::string LoopbackHttpServer::url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
}

// Returns a copy made under the lock, because the server thread may add to the list at any time.
std::vector<HttpRequest> LoopbackHttpServer::requests() const {
    std::lock_guard lock(mutex_);
    return requests_;
}

void LoopbackHttpServer::serve() {
    for (;;) {
        pollfd p{listener_, POLLIN, 0};
        // The timeout makes the loop look at the stop flag at least every 100 ms while no client
        // connects.
        int ready = ::poll(&p, 1, 100);
        {
            std::lock_guard lock(mutex_);
            if (stopping_) return;
        }
        if (ready <= 0) continue;
        int client = ::accept(listener_, nullptr, nullptr);
        if (client < 0) continue;
        answer(client);
        ::close(client);
    }
}

void LoopbackHttpServer::answer(int client) {
    std::string data;
    size_t headEnd;
    // Reads up to the blank line that ends the headers. A client that hangs up before it gets no
    // reply and is not recorded.
    while ((headEnd = data.find("\r\n\r\n")) == std::string::npos)
        if (!readSome(client, data)) return;
    HttpRequest r;
    std::string head = data.substr(0, headEnd);
    size_t lineEnd = head.find("\r\n");
    std::string first = head.substr(0, lineEnd);
    r.method = first.substr(0, first.find(' '));
    // The path lies between the first and the last space: "GET /a?b=1 HTTP/1.1" gives "/a?b=1".
    r.path = first.substr(r.method.size() + 1, first.rfind(' ') - r.method.size() - 1);
    // `at` stands on the line break before each header, hence the + 2. Without any headers lineEnd
    // is npos and the loop is skipped.
    for (size_t at = lineEnd; at != std::string::npos && at < head.size();) {
        size_t end = head.find("\r\n", at + 2);
        std::string h =
            head.substr(at + 2, end == std::string::npos ? std::string::npos : end - at - 2);
        size_t colon = h.find(':');
        if (colon != std::string::npos)
            r.headers[lower(trim(h.substr(0, colon)))] = trim(h.substr(colon + 1));
        at = end;
    }
    size_t length = r.headers.count("content-length") ? std::stoul(r.headers["content-length"]) : 0;
    // The reads for the headers may have brought in part of the body already; the loop fetches the
    // rest, up to the announced length.
    r.body = data.substr(headEnd + 4);
    while (r.body.size() < length)
        if (!readSome(client, r.body)) break;
    parseForm(r);
    // Called without the lock, so a handler may itself call requests(); the current request is not
    // in that list yet.
    HttpReply reply = handler_(r);
    {
        std::lock_guard lock(mutex_);
        // Recorded before the reply is sent, so a test that has its answer also finds its request
        // in the list.
        requests_.push_back(r);
    }
    std::string out = "HTTP/1.1 " + std::to_string(reply.status) +
                      " Answer\r\nContent-Type: " + reply.contentType +
                      "\r\nContent-Length: " + std::to_string(reply.body.size()) +
                      "\r\nConnection: close\r\n\r\n" + reply.body;
    for (size_t sent = 0; sent < out.size();) {
        // MSG_NOSIGNAL turns a client that has hung up into an error instead of a signal that
        // would kill the test program. A send may take only part of the data, hence the loop.
        ssize_t n = ::send(client, out.data() + sent, out.size() - sent, MSG_NOSIGNAL);
        if (n <= 0) break;
        sent += static_cast<size_t>(n);
    }
}

// Binds to a port of the system's choosing without ever listening on it. Gives 0 when the bind or
// the lookup fails.
int unusedLoopbackPort() {
    int s = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    int port = 0;
    socklen_t len = sizeof a;
    if (::bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0 &&
        ::getsockname(s, reinterpret_cast<sockaddr*>(&a), &len) == 0)
        port = ntohs(a.sin_port);
    ::close(s);  // a port the system just handed out and nobody listens on: refused
    return port;
}

}  // namespace nitro::test
