#pragma once
// The app's public identity: its display name, store identifiers, and the store, share and
// social links built from them. One per process: a later copy removes its object. Once
// before its first frame the identifiers are appended to the link prefixes (so the links are
// whole only from then on, and only once per instance). The scene sets the real values.

#include <string>

#include "scene/Component.h"
#include "scene/Ref.h"

namespace nitro {
template <class T>
class Describe;
}

namespace Tolvo {

class AppInfo : public nitro::Behaviour {
  public:
    static AppInfo* Instance() { return instance_.get(); }
    static void resetStatics() { instance_ = nullptr; }

    std::string APP_NAME = "[YOUR_APP_NAME]";
    std::string APPSTORE_ID = "[YOUR_APPSTORE_ID";
    std::string BUNDLE_ID = "[YOUR_BUNDLE_ID]";
    std::string APPSTORE_LINK = "itms-apps://itunes.apple.com/app/id";
    std::string PLAYSTORE_LINK = "market://details?id=";
    std::string APPSTORE_SHARE_LINK = "https://apps.apple.com/app/id";
    std::string PLAYSTORE_SHARE_LINK = "https://play.google.com/store/apps/details?id=";
    std::string APPSTORE_HOMEPAGE = "[YOUR_APPSTORE_PUBLISHER_LINK]";
    std::string PLAYSTORE_HOMEPAGE = "[YOUR_GOOGLEPLAY_PUBLISHER_NAME]";
    std::string FACEBOOK_ID = "[YOUR_FACEBOOK_PAGE_ID]";
    std::string TWITTER_NAME = "[YOUR_TWITTER_PAGE_NAME]";
    std::string SUPPORT_EMAIL = "[YOUR_SUPPORT_EMAIL]";
    std::string FACEBOOK_LINK = "https://www.facebook.com/";
    std::string TWITTER_LINK = "https://twitter.com/";

    static void describe(nitro::Describe<AppInfo>& d);

    void awake() override;
    void start() override;

  private:
    static inline nitro::Ref<AppInfo> instance_;
};

}  // namespace Tolvo
