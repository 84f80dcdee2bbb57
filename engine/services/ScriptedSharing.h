#pragma once
// The share sheet's scripted twin for tests: it remembers every share.

#include <string>
#include <vector>

#include "services/Sharing.h"

namespace nitro {

class ScriptedSharing final : public SharingProvider {
  public:
    struct Shared {
        enum class Kind { Text, Url, Image } kind;
        std::string content;  // the text, the link or the picture's path
        std::string extra;    // the subject or the message
    };
    std::vector<Shared> shared;

    void shareText(const std::string& text, const std::string& subject) override {
        shared.push_back({Shared::Kind::Text, text, subject});
    }
    void shareUrl(const std::string& url, const std::string& subject) override {
        shared.push_back({Shared::Kind::Url, url, subject});
    }
    void shareImage(const std::string& path, const std::string& message) override {
        shared.push_back({Shared::Kind::Image, path, message});
    }
};

}  // namespace nitro
