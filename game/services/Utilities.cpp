/*
 * Offers static helpers that look up the sound service or the app's identity at the moment of the
 * call, so that a scene lacking either makes them do nothing. The link helpers hand addresses from
 * AppInfo to the platform, and the time helpers join StoredTime's text form to the settings store.
 */
#include "game/services/Utilities.h"

#include "core/Log.h"
#include "game/services/SoundManager.h"
#include "game/template/AppInfo.h"
#include "services/Application.h"
#include "settings/Settings.h"

namespace Tolvo {

using namespace nitro;

namespace {
// The app's identity, or null (with a warning naming what wanted it).
AppInfo* appInfo(const char* what) {
    AppInfo* info = AppInfo::Instance();
    if (!info) Log::warning(std::string(what) + ": no app info in this scene");
    return info;
}
}  // namespace

void Utilities::ButtonClickSound() {
    // The service's own button effect goes in by reference, because the count of its overlapping
    // copies lives in it.
    if (SoundManager* s = SoundManager::Instance()) s->PlaySound(s->button, false, true, 1);
}

void Utilities::ShowMoreGames() {
    AppInfo* info = appInfo("more games");
    if (!info) return;
    Log::info(info->PLAYSTORE_HOMEPAGE);
    Application::openUrl(info->PLAYSTORE_HOMEPAGE);
    if (Application::platform() == RuntimePlatform::Android)
        Application::openUrl(info->PLAYSTORE_HOMEPAGE);
    else if (Application::platform() == RuntimePlatform::IPhone)
        Application::openUrl(info->APPSTORE_HOMEPAGE);
}

// AppInfo::start appends the app's identifier to both links, so until it has run they are bare
// prefixes.
void Utilities::RateApp() {
    AppInfo* info = appInfo("rate app");
    if (!info) return;
    if (Application::platform() == RuntimePlatform::Android)
        Application::openUrl(info->PLAYSTORE_LINK);
    else if (Application::platform() == RuntimePlatform::IPhone)
        Application::openUrl(info->APPSTORE_LINK);
}

void Utilities::OpenFacebookPage() {
    if (AppInfo* info = appInfo("facebook page")) Application::openUrl(info->FACEBOOK_LINK);
}

void Utilities::OpenTwitterPage() {
    if (AppInfo* info = appInfo("twitter page")) Application::openUrl(info->TWITTER_LINK);
}

void Utilities::StoreTime(const std::string& key, DateTime time) {
    // toBinary sets the top bit, so the text is a negative number, which the parser behind GetTime
    // accepts.
    Settings::setString(key, std::to_string(toBinary(time)));
    Settings::flush();
}

DateTime Utilities::GetTime(const std::string& key, DateTime defaultTime) {
    std::string text = Settings::getString(key, "");
    if (text.empty()) return defaultTime;
    if (auto t = parseStoredTime(text)) return *t;
    Log::warning("the timestamp \"" + key + "\" is not a stored time: \"" + text +
                 "\"; using its default");
    return defaultTime;
}

}  // namespace Tolvo
