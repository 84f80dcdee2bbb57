#include "services/Sharing.h"

#include "services/LocalSharing.h"
#include "services/ProviderSlot.h"

namespace nitro {

namespace {
ProviderSlot<SharingProvider>& slot() {
    static ProviderSlot<SharingProvider> s([] { return std::make_shared<LocalSharing>(); });
    return s;
}
}  // namespace

void Sharing::shareText(const std::string& text, const std::string& subject) {
    provider().shareText(text, subject);
}
void Sharing::shareUrl(const std::string& url, const std::string& subject) {
    provider().shareUrl(url, subject);
}
void Sharing::shareImage(const std::string& imagePath, const std::string& message) {
    provider().shareImage(imagePath, message);
}

SharingProvider& Sharing::provider() { return slot().get(); }
void Sharing::setProvider(std::shared_ptr<SharingProvider> p) { slot().set(std::move(p)); }
void Sharing::reset() { slot().reset(); }

}  // namespace nitro
