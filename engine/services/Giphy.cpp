/*
 * Sends a GIF to the hosting service as a multipart form and turns the answer into a link.
 * upload() checks the request on the calling thread, a background task posts it, and the finishing
 * step picks either onDone with the link or onFailed with a reason. A shared Result links the
 * stages: a reason in refused makes the worker skip the network, and the finishing step reports it
 * like any later failure. The addresses come from the service configuration, with built-in
 * defaults.
 */
#include "services/Giphy.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

#include "core/Log.h"
#include "core/Text.h"
#include "scene/DataNode.h"
#include "services/HttpClient.h"
#include "services/ServiceConfig.h"

namespace nitro {

namespace {

// The fallback is used when there is no configuration, when its root is not an object, and when
// the value cannot be read as a string; only the last case is logged here.
std::string configured(const char* key, const char* fallback) {
    auto doc = loadServiceConfig(Giphy::kConfigFile);
    if (!doc || !doc->root.isObject()) return fallback;
    try {
        return configString(doc->root, key, doc->file, fallback);
    } catch (const DataError& e) {
        Log::error(e.what());
        return fallback;
    }
}

// The id is appended to the link as it stands, so it may hold only letters, digits, "-" and "_",
// 64 at most: "Ab-3_x" passes, "a/b" and an empty id do not. The unsigned parameter matters, as
// isalnum() is undefined for negative values.
bool plainId(const std::string& id) {
    return !id.empty() && id.size() <= 64 && std::all_of(id.begin(), id.end(), [](unsigned char c) {
        return std::isalnum(c) || c == '-' || c == '_';
    });
}

// The reason a failed answer gives ("meta": {"msg": ...}), if any.
std::string reasonIn(const std::string& body) {
    try {
        auto doc = parseDataText(body, "answer");
        const DataNode* meta = doc->root.find("meta");
        const DataNode* msg = meta ? meta->find("msg") : nullptr;
        // The text comes from the remote side, so its length is capped before it reaches the log
        // and the caller. A body that cannot be parsed just gives no reason.
        if (msg && msg->isString()) return msg->asString().substr(0, 120);
    } catch (const DataError&) {
    }
    return "";
}

}  // namespace

std::string Giphy::uploadUrl() { return configured("uploadUrl", kDefaultUploadUrl); }
std::string Giphy::linkPrefix() { return configured("linkPrefix", kDefaultLinkPrefix); }

std::string Giphy::linkFromAnswer(const std::string& body, std::string* why) {
    try {
        auto doc = parseDataText(body, "answer");
        const DataNode* data = doc->root.find("data");
        const DataNode* id = data ? data->find("id") : nullptr;
        // A missing "data", a missing or non-text "id" and an unparsable body all end in the same
        // message below.
        if (id && id->isString() && plainId(id->asString())) return linkPrefix() + id->asString();
    } catch (const DataError&) {
    }
    if (why) *why = "the service's answer holds no link";
    return "";
}

std::shared_ptr<BackgroundTask> Giphy::upload(GiphyUpload request,
                                              std::function<void(float)> onProgress,
                                              std::function<void(const std::string&)> onDone,
                                              std::function<void(const std::string&)> onFailed) {
    if (request.uploadUrl.empty()) request.uploadUrl = uploadUrl();
    struct Result {
        std::string refused;  // why the request was not made
        HttpResponse response;
    };
    auto result = std::make_shared<Result>();
    std::error_code ec;
    // The first check that fails sets the reason and the later ones are skipped. acceptable()
    // writes its reason into refused, and the address is then put in front of it.
    if (request.apiKey.empty())
        result->refused = "no account credential is set";
    else if (!std::filesystem::is_regular_file(request.filePath, ec))
        result->refused = "no file at " + request.filePath;
    else if (!HttpClient::acceptable(request.uploadUrl, &result->refused))
        result->refused = request.uploadUrl + ": " + result->refused;
    if (result->refused.empty()) {
        Log::info("giphy: uploading " + request.filePath + " to " + request.uploadUrl);
        // This runs before the task starts, so the worker finds the client already set up.
        HttpClient::initialise();
    }
    auto work = [request, result](BackgroundTask::Control& c) {
        if (!result->refused.empty()) return;
        std::vector<HttpFormField> form{{"api_key", request.apiKey, "", ""},
                                        {"file", "", request.filePath, "image/gif"}};
        if (!request.username.empty()) form.push_back({"username", request.username, "", ""});
        if (!request.tags.empty()) form.push_back({"tags", request.tags, "", ""});
        // Returning false here is how a cancelled task stops the transfer.
        result->response = HttpClient::postForm(request.uploadUrl, form, [&c](float p) {
            c.setProgress(p);
            return !c.cancelled();
        });
    };
    auto finish = [result, onDone = std::move(onDone), onFailed = std::move(onFailed)] {
        std::string why = result->refused;
        std::string link;
        const HttpResponse& r = result->response;
        // Causes are tried from the earliest stage to the latest: refused, transport error, HTTP
        // status, then an answer without a link. A status of 403 with the message "Forbidden"
        // reads "HTTP 403 (Forbidden)".
        if (why.empty()) {
            if (!r.error.empty()) {
                why = r.error;
            } else if (!r.ok()) {
                std::string reason = reasonIn(r.body);
                why = str("HTTP ", r.status, reason.empty() ? "" : " (" + reason + ")");
            } else {
                link = linkFromAnswer(r.body, &why);
            }
        }
        // The link alone decides the outcome; whenever it is empty, one of the branches above has
        // set the reason.
        if (!link.empty()) {
            Log::info("giphy: uploaded: " + link);
            if (onDone) onDone(link);
        } else {
            Log::warning("giphy: upload failed: " + why);
            if (onFailed) onFailed(why);
        }
    };
    return BackgroundTask::start("giphy upload", ThreadPriority::Normal, std::move(work),
                                 std::move(onProgress), std::move(finish));
}

}  // namespace nitro
