#pragma once
// Sharing in a browser build: the browser's share sheet (on a phone, the phone's own), given
// the text, the link or the picture with its message. A browser without one (most desktop
// browsers) copies a text or a link to the clipboard and downloads a picture. Nothing is kept
// in the data folder. One log line per share:
//
//   share: text -> the browser's share sheet        (or "-> the clipboard")
//   share: link URL -> the browser's share sheet
//   share: image -> the browser's share sheet       (or "-> a download")

#include <string>

#include "services/Sharing.h"

namespace nitro {

class BrowserSharing final : public SharingProvider {
  public:
    void shareText(const std::string& text, const std::string& subject) override;
    void shareUrl(const std::string& url, const std::string& subject) override;
    void shareImage(const std::string& imagePath, const std::string& message) override;
};

}  // namespace nitro
