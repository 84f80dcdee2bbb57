/*
 * Checks addresses and hands them to a replaceable opener, keeps the sleep setting, and passes
 * quit requests on to the running Engine. openUrl() goes through isOpenableUrl(), the log and the
 * headless test before opener() supplies the shared opener, which gOpenerMutex guards.
 */
#include "services/Application.h"

#include <atomic>
#include <cctype>
#include <mutex>

#include "core/Log.h"
#include "scene/Engine.h"
#ifdef __EMSCRIPTEN__
#include "services/BrowserUrlOpener.h"
#else
#include "services/DesktopUrlOpener.h"
#endif

namespace nitro {

namespace {

std::mutex gOpenerMutex;
std::shared_ptr<UrlOpener> gOpener;
std::atomic<int> gSleepTimeout{SleepTimeout::kSystemSetting};

bool startsWithNoCase(std::string_view s, std::string_view prefix) {
    if (s.size() < prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(s[i])) != prefix[i]) return false;
    return true;
}

// Returns a shared copy, so an opener replaced meanwhile lives until its open() ends, and the lock
// is not held during that call.
std::shared_ptr<UrlOpener> opener() {
    std::lock_guard lock(gOpenerMutex);
#ifdef __EMSCRIPTEN__
    if (!gOpener) gOpener = std::make_shared<BrowserUrlOpener>();
#else
    if (!gOpener) gOpener = std::make_shared<DesktopUrlOpener>();
#endif
    return gOpener;
}

}  // namespace

bool Application::isOpenableUrl(std::string_view url) {
    for (char c : url)
        if (static_cast<unsigned char>(c) <= ' ' || c == 0x7f) return false;
    // A bare scheme is refused: "market:" has 7 characters, no more than its prefix.
    for (std::string_view scheme : {"http://", "https://", "market:", "itms-apps:"})
        if (startsWithNoCase(url, scheme) && url.size() > scheme.size()) return true;
    return false;
}

bool Application::openUrl(std::string_view url) {
    if (!isOpenableUrl(url)) {
        Log::warning("open url refused (only http, https, market: and itms-apps: addresses): " +
                     std::string(url));
        return false;
    }
    Log::info("open url: " + std::string(url));
    if (!Engine::exists() || Engine::current().options().headless) return false;
    return opener()->open(std::string(url));
}

void Application::setUrlOpener(std::shared_ptr<UrlOpener> o) {
    std::lock_guard lock(gOpenerMutex);
    gOpener = std::move(o);
}

void Application::quit(int exitCode) {
    if (Engine::exists()) Engine::current().quit(exitCode);
}

int Application::sleepTimeout() { return gSleepTimeout.load(); }

void Application::setSleepTimeout(int value) { gSleepTimeout.store(value); }

std::string Application::persistentDataPath() {
    // Empty when there is no engine, so callers must check before building a path from it.
    return Engine::exists() ? Engine::current().options().dataDir : std::string();
}

void Application::reset() {
    setUrlOpener(nullptr);
    gSleepTimeout.store(SleepTimeout::kSystemSetting);
}

}  // namespace nitro
