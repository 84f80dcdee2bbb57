#pragma once
// HTTP requests of the platform services (the GIF upload), blocking: call them on a worker
// thread (BackgroundTask). Only http and https are spoken; redirects are not followed; an
// https peer's certificate and name are checked against the system's authorities. Plain
// http is allowed only to this machine (localhost, 127.0.0.0/8, ::1), so nothing sent, a
// credential least of all, crosses a network unencrypted. Nothing here logs.

#include <functional>
#include <string>
#include <vector>

namespace nitro {

// One field of a multipart form: a text value, or the contents of a file.
struct HttpFormField {
    std::string name;
    std::string value;     // the text (when filePath is empty)
    std::string filePath;  // a file to send
    std::string contentType;
};

struct HttpResponse {
    long status = 0;    // the HTTP status, 0 when no answer came
    std::string body;   // at most kMaxBody bytes
    std::string error;  // why no answer came (empty when one did)
    bool ok() const { return error.empty() && status >= 200 && status < 300; }
};

class HttpClient {
  public:
    static constexpr size_t kMaxBody = size_t{256} * 1024;
    static constexpr long kConnectSeconds = 10;
    static constexpr long kStallSeconds = 30;  // no progress for this long ends the request

    // Whether `url` may be asked at all (see above); the reason when not.
    static bool acceptable(const std::string& url, std::string* why);
    // Posts the form. `progress` (0 to 1 of what is sent) returns false to stop.
    static HttpResponse postForm(const std::string& url, const std::vector<HttpFormField>& fields,
                                 const std::function<bool(float)>& progress);
    // Prepares the library; call once on the main thread before any request.
    static void initialise();
};

}  // namespace nitro
