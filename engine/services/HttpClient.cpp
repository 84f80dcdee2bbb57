#include "services/HttpClient.h"

#ifdef __EMSCRIPTEN__

namespace nitro {

// The browser build sends nothing: a page would have to carry the upload's credential to every
// visitor, and the services it posts to do not answer pages of other sites. Uploads are off
// there; everything else of the clip (recording, the GIF, sharing the file) works.
namespace {
constexpr const char* kOff = "uploads are off in the browser build";
}

void HttpClient::initialise() {}

bool HttpClient::acceptable(const std::string&, std::string* why) {
    if (why) *why = kOff;
    return false;
}

HttpResponse HttpClient::postForm(const std::string&, const std::vector<HttpFormField>&,
                                  const std::function<bool(float)>&) {
    HttpResponse r;
    r.error = kOff;
    return r;
}

}  // namespace nitro

#else

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <memory>
#include <mutex>

namespace nitro {

namespace {

std::string lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

bool isLoopback(const std::string& host) {
    return host == "localhost" || host == "::1" || host == "[::1]" || host.rfind("127.", 0) == 0;
}

size_t collect(char* data, size_t size, size_t count, void* user) {
    auto* body = static_cast<std::string*>(user);
    size_t n = size * count;
    if (body->size() + n > HttpClient::kMaxBody) return 0;  // too long: the transfer fails
    body->append(data, n);
    return n;
}

struct ProgressState {
    const std::function<bool(float)>* progress;
};

int onProgress(void* user, curl_off_t, curl_off_t, curl_off_t upTotal, curl_off_t upNow) {
    auto* s = static_cast<ProgressState*>(user);
    if (!s->progress || !*s->progress) return 0;
    float p = upTotal > 0 ? static_cast<float>(upNow) / static_cast<float>(upTotal) : 0.f;
    return (*s->progress)(std::clamp(p, 0.f, 1.f)) ? 0 : 1;
}

}  // namespace

void HttpClient::initialise() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

bool HttpClient::acceptable(const std::string& url, std::string* why) {
    auto refuse = [&](const std::string& reason) {
        if (why) *why = reason;
        return false;
    };
    for (unsigned char c : url)
        if (c <= ' ' || c == 0x7f) return refuse("the address holds spaces or control characters");
    std::unique_ptr<CURLU, decltype(&curl_url_cleanup)> u(curl_url(), curl_url_cleanup);
    if (!u || curl_url_set(u.get(), CURLUPART_URL, url.c_str(), 0) != CURLUE_OK)
        return refuse("not an address");
    char* scheme = nullptr;
    char* host = nullptr;
    curl_url_get(u.get(), CURLUPART_SCHEME, &scheme, 0);
    curl_url_get(u.get(), CURLUPART_HOST, &host, 0);
    std::string s = scheme ? lower(scheme) : "", h = host ? lower(host) : "";
    curl_free(scheme);
    curl_free(host);
    if (s == "https") return true;
    if (s == "http" && isLoopback(h)) return true;
    if (s == "http") return refuse("plain http is only for this machine; use https");
    return refuse("only http and https addresses are used");
}

HttpResponse HttpClient::postForm(const std::string& url, const std::vector<HttpFormField>& fields,
                                  const std::function<bool(float)>& progress) {
    HttpResponse r;
    if (!acceptable(url, &r.error)) return r;
    initialise();
    std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> curl(curl_easy_init(), curl_easy_cleanup);
    if (!curl) {
        r.error = "the HTTP library could not start";
        return r;
    }
    CURL* c = curl.get();
    std::unique_ptr<curl_mime, decltype(&curl_mime_free)> mime(curl_mime_init(c), curl_mime_free);
    for (const HttpFormField& f : fields) {
        curl_mimepart* part = curl_mime_addpart(mime.get());
        curl_mime_name(part, f.name.c_str());
        if (!f.filePath.empty()) {
            if (curl_mime_filedata(part, f.filePath.c_str()) != CURLE_OK) {
                r.error = "cannot read " + f.filePath;
                return r;
            }
        } else {
            curl_mime_data(part, f.value.data(), f.value.size());
        }
        if (!f.contentType.empty()) curl_mime_type(part, f.contentType.c_str());
    }
    // Send at once instead of waiting for a "100 Continue" that some servers never send.
    std::unique_ptr<curl_slist, decltype(&curl_slist_free_all)> headers(
        curl_slist_append(nullptr, "Expect:"), curl_slist_free_all);
    char errorText[CURL_ERROR_SIZE] = {};
    ProgressState ps{&progress};
    curl_easy_setopt(c, CURLOPT_URL, url.c_str());
    curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(c, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(c, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(c, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT, kConnectSeconds);
    curl_easy_setopt(c, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(c, CURLOPT_LOW_SPEED_TIME, kStallSeconds);
    curl_easy_setopt(c, CURLOPT_MIMEPOST, mime.get());
    curl_easy_setopt(c, CURLOPT_HTTPHEADER, headers.get());
    curl_easy_setopt(c, CURLOPT_USERAGENT, "Nitrolane/1");
    curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, collect);
    curl_easy_setopt(c, CURLOPT_WRITEDATA, &r.body);
    curl_easy_setopt(c, CURLOPT_XFERINFOFUNCTION, onProgress);
    curl_easy_setopt(c, CURLOPT_XFERINFODATA, &ps);
    curl_easy_setopt(c, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(c, CURLOPT_ERRORBUFFER, errorText);
    CURLcode code = curl_easy_perform(c);
    if (code != CURLE_OK) {
        if (code == CURLE_ABORTED_BY_CALLBACK)
            r.error = "cancelled";
        else if (code == CURLE_WRITE_ERROR)
            r.error = "the answer was too long";
        else
            r.error = errorText[0] ? errorText : curl_easy_strerror(code);
        r.status = 0;
        return r;
    }
    curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &r.status);
    return r;
}

}  // namespace nitro

#endif  // __EMSCRIPTEN__
