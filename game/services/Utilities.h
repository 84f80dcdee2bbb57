#pragma once
// The template library's static helpers: the button click, the links to more games, the store
// page and the social pages (through the app's identity, AppInfo), and stored timestamps.

#include <string>

#include "game/services/StoredTime.h"

namespace Tolvo {

class Utilities {
  public:
    // The sound service's button effect, not special, volume scaled automatically, at most 1.
    static void ButtonClickSound();
    // The maker's publisher page (a diagnostic line, then opened); on a phone once more: the
    // same page on Android, the iPhone store's page on an iPhone.
    static void ShowMoreGames();
    // This app's store page: on Android the store's app link, on an iPhone the iPhone store's;
    // nothing elsewhere.
    static void RateApp();
    static void OpenFacebookPage();
    static void OpenTwitterPage();

    // Writes `time` under `key` in the stored timestamp form and flushes the store at once.
    static void StoreTime(const std::string& key, DateTime time);
    // The stored timestamp, or `defaultTime` when the key is absent, empty or not a timestamp
    // (the last logged).
    static DateTime GetTime(const std::string& key, DateTime defaultTime);
};

}  // namespace Tolvo
