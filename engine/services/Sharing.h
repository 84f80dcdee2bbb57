#pragma once
// The phone's share sheet as game code sees it: share a text, a link or a picture with a
// message. The local provider (LocalSharing) writes what is shared into the data folder's
// "shared" folder and logs it; a browser build hands it to the browser (BrowserSharing).

#include <memory>
#include <string>

namespace nitro {

class SharingProvider {
  public:
    virtual ~SharingProvider() = default;
    virtual void shareText(const std::string& text, const std::string& subject) = 0;
    virtual void shareUrl(const std::string& url, const std::string& subject) = 0;
    // `imagePath`: a PNG file (or an animated GIF) to share, with `message` beside it.
    virtual void shareImage(const std::string& imagePath, const std::string& message) = 0;
};

class Sharing {
  public:
    static void shareText(const std::string& text, const std::string& subject = "");
    static void shareUrl(const std::string& url, const std::string& subject = "");
    static void shareImage(const std::string& imagePath, const std::string& message = "");

    static SharingProvider& provider();
    static void setProvider(std::shared_ptr<SharingProvider> provider);
    static void reset();
};

}  // namespace nitro
