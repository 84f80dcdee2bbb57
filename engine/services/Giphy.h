#pragma once
// Uploading a GIF file to the GIF hosting service (Giphy's upload interface: a multipart form
// with the file, the account's credential "api_key", optionally its "username", and "tags")
// and getting back the link to share. The work runs on a worker thread (BackgroundTask);
// progress and the answer arrive on the main thread between frames.
//
// The service's address and the start of its links come from services/giphy.json in the
// asset folder ({"uploadUrl": ..., "linkPrefix": ...}); a request may name another address.
// The credential is the caller's to keep: it is sent in the form's body, never in the address,
// and never logged. Log lines: "giphy: uploading FILE to ADDRESS", "giphy: uploaded: LINK",
// "giphy: upload failed: WHY".

#include <functional>
#include <memory>
#include <string>

#include "services/BackgroundTask.h"

namespace nitro {

struct GiphyUpload {
    std::string filePath;
    std::string tags;       // comma-separated
    std::string username;   // the account's name; empty uploads without one
    std::string apiKey;     // the account's credential; required
    std::string uploadUrl;  // empty: the service's address from the configuration
};

class Giphy {
  public:
    static constexpr const char* kConfigFile = "services/giphy.json";
    static constexpr const char* kDefaultUploadUrl = "https://upload.giphy.com/v1/gifs";
    static constexpr const char* kDefaultLinkPrefix = "https://giphy.com/gifs/";

    static std::string uploadUrl();
    static std::string linkPrefix();

    // `onDone` gets the link; `onFailed` the reason (a missing credential or file, a refused
    // address, no connection, an HTTP error, an answer without a link).
    static std::shared_ptr<BackgroundTask> upload(GiphyUpload request,
                                                  std::function<void(float)> onProgress,
                                                  std::function<void(const std::string&)> onDone,
                                                  std::function<void(const std::string&)> onFailed);
    // The link in the service's answer (its "data" object's "id" after linkPrefix), or "".
    static std::string linkFromAnswer(const std::string& body, std::string* why);
};

}  // namespace nitro
