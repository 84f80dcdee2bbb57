#pragma once
// The advertisement the local ads provider shows: the game's own house ad, described by the
// game in assets/services/ads.json:
//
//   {"advertiser": "House Ads",
//    "houseAd": {"title": "...", "subtitle": "...", "picture": "textures/...png",
//                "features": ["...", ...], "callToAction": "PLAY FREE", "banner": "...",
//                "link": "https://..."}}
//
// A press on the ad's call to action (or on the banner) opens `link` through
// Application::openUrl.

#include <memory>
#include <string>
#include <vector>

namespace nitro {

class DataNode;
class GameObject;
class Texture;

struct HouseAd {
    std::string advertiser = "House Ads";
    std::string title = "HOUSE AD";
    std::string subtitle;
    std::shared_ptr<Texture> picture;  // the ad's artwork, or none
    std::vector<std::string> features;
    std::string callToAction = "LEARN MORE";
    std::string banner = "Advertisement";
    std::string link;

    // Reads the file's document; throws DataError naming the path of a bad member.
    static HouseAd fromData(const DataNode& root, const std::string& file);
    // The running game's house ad (defaults without a file).
    static HouseAd configured();
};

// Builds the full-screen ad (title, subtitle, artwork, feature lines, call to action) into
// `parent`'s box, a 640 x 1136 stage whose top 200 units stay free for the ad's controls.
void buildHouseAd(GameObject& parent, const HouseAd& ad);

}  // namespace nitro
