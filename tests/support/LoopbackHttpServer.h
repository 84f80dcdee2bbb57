#pragma once
// A small HTTP server on the loopback address for tests of uploads: it takes requests on a
// port of its own (127.0.0.1, chosen by the system), keeps each one (its form fields parsed
// when it is a multipart form) and answers with what the test's handler returns. Nothing
// here needs a network.

#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace nitro::test {

struct HttpRequest {
    std::string method, path;
    std::map<std::string, std::string> headers;  // names in lower case
    std::string body;
    struct Field {
        std::string fileName, contentType, data;
    };
    std::map<std::string, Field> fields;  // a multipart form's fields by name
};

struct HttpReply {
    int status = 200;
    std::string body;
    std::string contentType = "application/json";
};

class LoopbackHttpServer {
  public:
    using Handler = std::function<HttpReply(const HttpRequest&)>;
    explicit LoopbackHttpServer(Handler handler);
    ~LoopbackHttpServer();
    LoopbackHttpServer(const LoopbackHttpServer&) = delete;
    LoopbackHttpServer& operator=(const LoopbackHttpServer&) = delete;

    int port() const { return port_; }
    // "http://127.0.0.1:PORT" + path.
    std::string url(const std::string& path) const;
    // The requests answered so far.
    std::vector<HttpRequest> requests() const;

  private:
    void serve();
    void answer(int client);

    Handler handler_;
    int listener_ = -1;
    int port_ = 0;
    std::thread thread_;
    mutable std::mutex mutex_;
    std::vector<HttpRequest> requests_;
    bool stopping_ = false;
};

// A port on the loopback address where nothing listens (for "cannot connect").
int unusedLoopbackPort();

}  // namespace nitro::test
