/*
 * Holds the app's identity strings and completes its links at start-up. The scene's values arrive
 * through the described fields, awake settles which copy stays as the instance, and start joins
 * prefixes to identifiers.
 */
#include "game/template/AppInfo.h"

#include "game/services/SingleInstance.h"
#include "scene/Describe.h"

namespace Tolvo {

using namespace nitro;

void AppInfo::describe(Describe<AppInfo>& d) {
    d.field("APP_NAME", &AppInfo::APP_NAME)
        .field("APPSTORE_ID", &AppInfo::APPSTORE_ID)
        .field("BUNDLE_ID", &AppInfo::BUNDLE_ID)
        .field("APPSTORE_LINK", &AppInfo::APPSTORE_LINK)
        .field("PLAYSTORE_LINK", &AppInfo::PLAYSTORE_LINK)
        .field("APPSTORE_SHARE_LINK", &AppInfo::APPSTORE_SHARE_LINK)
        .field("PLAYSTORE_SHARE_LINK", &AppInfo::PLAYSTORE_SHARE_LINK)
        .field("APPSTORE_HOMEPAGE", &AppInfo::APPSTORE_HOMEPAGE)
        .field("PLAYSTORE_HOMEPAGE", &AppInfo::PLAYSTORE_HOMEPAGE)
        .field("FACEBOOK_ID", &AppInfo::FACEBOOK_ID)
        .field("TWITTER_NAME", &AppInfo::TWITTER_NAME)
        .field("SUPPORT_EMAIL", &AppInfo::SUPPORT_EMAIL)
        .field("FACEBOOK_LINK", &AppInfo::FACEBOOK_LINK)
        .field("TWITTER_LINK", &AppInfo::TWITTER_LINK);
}

void AppInfo::awake() { keepFirstInstance(instance_, *this); }

void AppInfo::start() {
    if (instance_.get() != this) return;
    // The append works in place, so the described links must be prefixes without an identifier,
    // and a second run would double it: "id=" and "abc" give "id=abc", then "id=abcabc".
    APPSTORE_LINK += APPSTORE_ID;
    PLAYSTORE_LINK += BUNDLE_ID;
    APPSTORE_SHARE_LINK += APPSTORE_ID;
    PLAYSTORE_SHARE_LINK += BUNDLE_ID;
    FACEBOOK_LINK += FACEBOOK_ID;
    TWITTER_LINK += TWITTER_NAME;
}

}  // namespace Tolvo
