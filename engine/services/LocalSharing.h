#pragma once
// Sharing on this machine: each share is written to DATA/shared/ as share-NNNN.txt (the
// subject on the first line, then the text or link; for a picture, its message) and, for a
// picture, share-NNNN.png (share-NNNN.gif for an animated GIF), numbered after the files
// already there. One log line per share:
//
//   share: text -> DATA/shared/share-0001.txt
//   share: link https://... -> DATA/shared/share-0002.txt
//   share: image -> DATA/shared/share-0003.png
//
// File names are made here, never taken from what is shared.

#include <string>

#include "services/Sharing.h"

namespace nitro {

class LocalSharing final : public SharingProvider {
  public:
    // An empty folder means the running engine's data folder.
    explicit LocalSharing(std::string dataDir = "");

    void shareText(const std::string& text, const std::string& subject) override;
    void shareUrl(const std::string& url, const std::string& subject) override;
    void shareImage(const std::string& imagePath, const std::string& message) override;

    // The folder shares go to, or "" when there is no data folder.
    std::string folder() const;

  private:
    // The next unused "share-NNNN" path (without extension), or "" if none can be made.
    std::string nextBase() const;
    bool writeText(const std::string& path, const std::string& subject,
                   const std::string& body) const;

    std::string dataDir_;
};

}  // namespace nitro
