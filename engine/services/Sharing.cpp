/*
 * Forwards each share request to whichever provider the slot holds, with the default picked at
 * compile time: the browser's in an Emscripten build, the local one elsewhere. Callers need no
 * set-up, because every call fetches the provider anew.
 */
#include "services/Sharing.h"

#include "services/ProviderSlot.h"
#ifdef __EMSCRIPTEN__
#include "services/BrowserSharing.h"
#else
#include "services/LocalSharing.h"
#endif

namespace nitro {

namespace {
ProviderSlot<SharingProvider>& slot() {
#ifdef __EMSCRIPTEN__
    using Default = BrowserSharing;
#else
    using Default = LocalSharing;
#endif
    // A function-local static is built on first use, so it works even when called during another
    // file's static initialisation.
    static ProviderSlot<SharingProvider> s([] { return std::make_shared<Default>(); });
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
