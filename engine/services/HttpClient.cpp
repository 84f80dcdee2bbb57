/*
 * Posts multipart forms through libcurl, blocking the calling thread until an answer, a failure or
 * a cancel. postForm() first passes the address through acceptable(), then builds the form; during
 * the transfer libcurl calls back into collect() with the answer's bytes and onProgress() with the
 * upload's share. The native methods share one function table that curl() fills once per process.
 * In the browser build, acceptable() and postForm() just fail with a fixed reason.
 */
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
    // The status keeps its 0 and the error is set, so ok() is false and callers take their
    // ordinary failure path.
    HttpResponse r;
    r.error = kOff;
    return r;
}

}  // namespace nitro

#else

#include <curl/curl.h>
#include <dlfcn.h>

#include <algorithm>
#include <cctype>
#include <memory>
#include <mutex>
#include <string>
#include <type_traits>

namespace nitro {

namespace {

// libcurl is opened when the first upload needs it rather than linked: it brings some thirty
// libraries (TLS, Kerberos, LDAP, ...) whose loading cost every start of the game a dozen
// milliseconds, for a feature few runs use.
struct Curl {
    // decltype does not evaluate its operand, so each pointer gets the exact signature from curl.h
    // without a link-time reference to the library. A member added here also needs its own get()
    // line in curl(), or it stays null.
    decltype(&curl_global_init) global_init;
    decltype(&curl_easy_init) easy_init;
    decltype(&curl_easy_cleanup) easy_cleanup;
    decltype(&curl_easy_setopt) easy_setopt;
    decltype(&curl_easy_perform) easy_perform;
    decltype(&curl_easy_getinfo) easy_getinfo;
    decltype(&curl_easy_strerror) easy_strerror;
    decltype(&curl_free) free;
    decltype(&curl_mime_init) mime_init;
    decltype(&curl_mime_free) mime_free;
    decltype(&curl_mime_addpart) mime_addpart;
    decltype(&curl_mime_name) mime_name;
    decltype(&curl_mime_data) mime_data;
    decltype(&curl_mime_filedata) mime_filedata;
    decltype(&curl_mime_type) mime_type;
    decltype(&curl_slist_append) slist_append;
    decltype(&curl_slist_free_all) slist_free_all;
    decltype(&curl_url) url;
    decltype(&curl_url_cleanup) url_cleanup;
    decltype(&curl_url_set) url_set;
    decltype(&curl_url_get) url_get;
};

// The library's functions, or null with the reason in `error` if it cannot be opened.
const Curl* curl(std::string* error) {
    static Curl api;
    static std::string failure;
    static std::once_flag once;
    // The outcome is settled for the whole run. A failed load still returns normally from the
    // lambda, which counts as done, so later calls report the same reason and do not try again.
    // Threads arriving meanwhile wait until the table is complete.
    std::call_once(once, [] {
        // RTLD_NOW makes unresolved symbols fail here, where the reason can be reported, and not
        // in the middle of a transfer. RTLD_LOCAL keeps the library's symbols from resolving
        // references of libraries loaded later.
        void* lib = dlopen("libcurl.so.4", RTLD_NOW | RTLD_LOCAL);
        if (!lib) {
            const char* why = dlerror();
            failure = std::string("the HTTP library cannot be loaded (") + (why ? why : "?") + ")";
            return;
        }
        // The target's own type drives the cast, so a name and its pointer must be paired
        // correctly by hand. Only the first missing name is kept as the reason.
        auto get = [&](auto& fn, const char* name) {
            fn = reinterpret_cast<std::remove_reference_t<decltype(fn)> >(dlsym(lib, name));
            if (!fn && failure.empty()) failure = std::string("the HTTP library lacks ") + name;
        };
        get(api.global_init, "curl_global_init");
        get(api.easy_init, "curl_easy_init");
        get(api.easy_cleanup, "curl_easy_cleanup");
        get(api.easy_setopt, "curl_easy_setopt");
        get(api.easy_perform, "curl_easy_perform");
        get(api.easy_getinfo, "curl_easy_getinfo");
        get(api.easy_strerror, "curl_easy_strerror");
        get(api.free, "curl_free");
        get(api.mime_init, "curl_mime_init");
        get(api.mime_free, "curl_mime_free");
        get(api.mime_addpart, "curl_mime_addpart");
        get(api.mime_name, "curl_mime_name");
        get(api.mime_data, "curl_mime_data");
        get(api.mime_filedata, "curl_mime_filedata");
        get(api.mime_type, "curl_mime_type");
        get(api.slist_append, "curl_slist_append");
        get(api.slist_free_all, "curl_slist_free_all");
        get(api.url, "curl_url");
        get(api.url_cleanup, "curl_url_cleanup");
        get(api.url_set, "curl_url_set");
        get(api.url_get, "curl_url_get");
        // Runs only with a full table. The library is never closed, because the pointers in `api`
        // are used until the process ends.
        if (failure.empty()) api.global_init(CURL_GLOBAL_DEFAULT);
    });
    if (!failure.empty()) {
        if (error) *error = failure;
        return nullptr;
    }
    return &api;
}

// The lambda takes unsigned char because tolower() is undefined for negative values other than
// EOF, which a plain char above 0x7f may be.
std::string lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

bool isLoopback(const std::string& host) {
    return host == "localhost" || host == "::1" || host == "[::1]" || host.rfind("127.", 0) == 0;
}

// Returning fewer bytes than offered makes libcurl stop with CURLE_WRITE_ERROR, which postForm()
// reports as too long an answer. With the limit of 262144, a body of 262000 still accepts 144 more
// bytes, but a block of 200 is refused whole.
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

// A non-zero return makes libcurl stop with CURLE_ABORTED_BY_CALLBACK, which postForm() reports as
// "cancelled". 512 of 2048 bytes gives 0.25; a total of 0, as before the size is known, gives 0
// and avoids the division. It runs on the thread that called postForm().
int onProgress(void* user, curl_off_t, curl_off_t, curl_off_t upTotal, curl_off_t upNow) {
    auto* s = static_cast<ProgressState*>(user);
    if (!s->progress || !*s->progress) return 0;
    float p = upTotal > 0 ? static_cast<float>(upNow) / static_cast<float>(upTotal) : 0.f;
    return (*s->progress)(std::clamp(p, 0.f, 1.f)) ? 0 : 1;
}

}  // namespace

// A load failure is dropped here but remembered, so the next acceptable() that reaches the library
// reports it.
void HttpClient::initialise() { curl(nullptr); }

bool HttpClient::acceptable(const std::string& url, std::string* why) {
    auto refuse = [&](const std::string& reason) {
        if (why) *why = reason;
        return false;
    };
    // Unsigned matters: the UTF-8 byte 0xC3 must count as 195, since as a signed char it would be
    // -61 and pass for a control character.
    for (unsigned char c : url)
        if (c <= ' ' || c == 0x7f) return refuse("the address holds spaces or control characters");
    std::string failure;
    const Curl* api = curl(&failure);
    if (!api) return refuse(failure);
    std::unique_ptr<CURLU, decltype(api->url_cleanup)> u(api->url(), api->url_cleanup);
    // With flags 0 no scheme is guessed, so "example.com/x" is refused here and does not become
    // plain http.
    if (!u || api->url_set(u.get(), CURLUPART_URL, url.c_str(), 0) != CURLUE_OK)
        return refuse("not an address");
    // Both start null because url_get() may leave them unset; libcurl's free accepts null. The
    // strings are its allocations, so they are copied before being released through its own
    // function.
    char* scheme = nullptr;
    char* host = nullptr;
    api->url_get(u.get(), CURLUPART_SCHEME, &scheme, 0);
    api->url_get(u.get(), CURLUPART_HOST, &host, 0);
    std::string s = scheme ? lower(scheme) : "", h = host ? lower(host) : "";
    api->free(scheme);
    api->free(host);
    if (s == "https") return true;
    if (s == "http" && isLoopback(h)) return true;
    if (s == "http") return refuse("plain http is only for this machine; use https");
    return refuse("only http and https addresses are used");
}

HttpResponse HttpClient::postForm(const std::string& url, const std::vector<HttpFormField>& fields,
                                  const std::function<bool(float)>& progress) {
    HttpResponse r;
    // On refusal the reason is already in r.error and the status is still 0.
    if (!acceptable(url, &r.error)) return r;
    const Curl* api = curl(&r.error);
    if (!api) return r;
    std::unique_ptr<CURL, decltype(api->easy_cleanup)> handle(api->easy_init(), api->easy_cleanup);
    if (!handle) {
        r.error = "the HTTP library could not start";
        return r;
    }
    CURL* c = handle.get();
    // Locals are destroyed in reverse order, so the headers and this form are released before the
    // handle on every return below. Both must live through easy_perform(), because libcurl keeps
    // only pointers to them.
    std::unique_ptr<curl_mime, decltype(api->mime_free)> mime(api->mime_init(c), api->mime_free);
    for (const HttpFormField& f : fields) {
        curl_mimepart* part = api->mime_addpart(mime.get());
        api->mime_name(part, f.name.c_str());
        // A path takes precedence over `value`. Only the name is stored now; the contents are read
        // during the transfer, so the file must stay in place until postForm() returns.
        if (!f.filePath.empty()) {
            if (api->mime_filedata(part, f.filePath.c_str()) != CURLE_OK) {
                r.error = "cannot read " + f.filePath;
                return r;
            }
        } else {
            // The explicit length lets a value contain zero bytes.
            api->mime_data(part, f.value.data(), f.value.size());
        }
        if (!f.contentType.empty()) api->mime_type(part, f.contentType.c_str());
    }
    // Send at once instead of waiting for a "100 Continue" that some servers never send.
    std::unique_ptr<curl_slist, decltype(api->slist_free_all)> headers(
        api->slist_append(nullptr, "Expect:"), api->slist_free_all);
    // Starts empty so that the failure branch can tell whether libcurl wrote a detailed message or
    // easy_strerror() must supply a general one.
    char errorText[CURL_ERROR_SIZE] = {};
    ProgressState ps{&progress};
    // easy_setopt() is variadic and converts nothing: numeric options must be passed as long,
    // hence the L suffixes and the long constants.
    api->easy_setopt(c, CURLOPT_URL, url.c_str());
    api->easy_setopt(c, CURLOPT_PROTOCOLS_STR, "http,https");
    // A redirect would carry the form to an address acceptable() never saw. A 3xx answer therefore
    // comes back as it is, and ok() is false for it.
    api->easy_setopt(c, CURLOPT_FOLLOWLOCATION, 0L);
    api->easy_setopt(c, CURLOPT_SSL_VERIFYPEER, 1L);
    api->easy_setopt(c, CURLOPT_SSL_VERIFYHOST, 2L);
    // Keeps libcurl from using signals for its timeouts, which does not work with requests on
    // worker threads.
    api->easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    api->easy_setopt(c, CURLOPT_CONNECTTIMEOUT, kConnectSeconds);
    // The two options work together: under 1 byte per second for 30 seconds ends the request. No
    // total time limit is set, so a slow but moving upload may finish.
    api->easy_setopt(c, CURLOPT_LOW_SPEED_LIMIT, 1L);
    api->easy_setopt(c, CURLOPT_LOW_SPEED_TIME, kStallSeconds);
    api->easy_setopt(c, CURLOPT_MIMEPOST, mime.get());
    api->easy_setopt(c, CURLOPT_HTTPHEADER, headers.get());
    api->easy_setopt(c, CURLOPT_USERAGENT, "Nitrolane/1");
    api->easy_setopt(c, CURLOPT_WRITEFUNCTION, collect);
    api->easy_setopt(c, CURLOPT_WRITEDATA, &r.body);
    api->easy_setopt(c, CURLOPT_XFERINFOFUNCTION, onProgress);
    api->easy_setopt(c, CURLOPT_XFERINFODATA, &ps);
    // libcurl leaves the progress callback off by default; without this line there would be
    // neither progress nor cancelling.
    api->easy_setopt(c, CURLOPT_NOPROGRESS, 0L);
    api->easy_setopt(c, CURLOPT_ERRORBUFFER, errorText);
    CURLcode code = api->easy_perform(c);
    if (code != CURLE_OK) {
        if (code == CURLE_ABORTED_BY_CALLBACK)
            r.error = "cancelled";
        else if (code == CURLE_WRITE_ERROR)
            r.error = "the answer was too long";
        else
            r.error = errorText[0] ? errorText : api->easy_strerror(code);
        r.status = 0;
        return r;
    }
    // An HTTP error is a completed transfer to libcurl: a 404 arrives here with its body and an
    // empty `error`, and only ok() tells it from success.
    api->easy_getinfo(c, CURLINFO_RESPONSE_CODE, &r.status);
    return r;
}

}  // namespace nitro

#endif  // __EMSCRIPTEN__
