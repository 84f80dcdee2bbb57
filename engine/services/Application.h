#pragma once
// The application as game code sees it: opening addresses, ending the run, the screen's
// sleep setting, the platform, and the folder for files that persist.
//
//   Application::openUrl("https://example.com/more-games");
//   Application::setSleepTimeout(SleepTimeout::kNeverSleep);
//   if (Application::platform() == RuntimePlatform::Android) ...

#include <memory>
#include <string>
#include <string_view>

namespace nitro {

class UrlOpener;

enum class RuntimePlatform { Desktop, Android, IPhone, WebGL };

// Values of Application::sleepTimeout() besides a number of seconds.
struct SleepTimeout {
    static constexpr int kNeverSleep = -1;
    static constexpr int kSystemSetting = -2;
};

class Application {
  public:
    // Opens an address in the desktop's browser or store application (in a browser build, in
    // a new tab). Only http and https
    // addresses and the store schemes "market:" and "itms-apps:" are opened; anything else is
    // refused with a warning. Every accepted address is written to the log; a headless engine
    // only logs it. Returns whether the address was handed on.
    static bool openUrl(std::string_view url);
    // Whether openUrl accepts `url`: a known scheme and no control characters or spaces.
    static bool isOpenableUrl(std::string_view url);
    // Replaces where accepted addresses go (tests); null restores the desktop's opener.
    static void setUrlOpener(std::shared_ptr<UrlOpener> opener);

    // Ends the run after this frame with the given exit status.
    static void quit(int exitCode = 0);

    // Seconds without input before the screen may sleep, or SleepTimeout::kNeverSleep or
    // kSystemSetting (the default). The value is kept for the rest of the process; the
    // renderer reads it to inhibit the screen saver.
    static int sleepTimeout();
    static void setSleepTimeout(int value);

    // The desktop build runs on the desktop, never a phone; the browser build (tools/web.sh)
    // is a web build, on a phone's browser or a desktop's.
#ifdef __EMSCRIPTEN__
    static RuntimePlatform platform() { return RuntimePlatform::WebGL; }
#else
    static RuntimePlatform platform() { return RuntimePlatform::Desktop; }
#endif
    static bool isWebBuild() { return platform() == RuntimePlatform::WebGL; }
    static bool isPhone() {
        return platform() == RuntimePlatform::Android || platform() == RuntimePlatform::IPhone;
    }

    // The folder for files that outlive the process (the engine's data folder).
    static std::string persistentDataPath();

    // Back to the start-up state: default opener, system sleep setting (tests).
    static void reset();
};

}  // namespace nitro
