/*
 * Turns the game's ad description into a HouseAd and draws it. configured() loads the ads file and
 * hands its root to fromData(), which lays the members it finds over the struct's defaults.
 * buildHouseAd() then places the result from top to bottom at fixed offsets under the given
 * parent, so its numbers hold only for the stage size the header names.
 */
#include "services/HouseAd.h"

#include "core/Log.h"
#include "render/Texture.h"
#include "scene/Engine.h"
#include "scene/GameObject.h"
#include "services/Ads.h"
#include "services/Application.h"
#include "services/ServiceConfig.h"
#include "services/ServiceLook.h"
#include "ui/UiBuilder.h"
#include "ui/UiImage.h"
#include "ui/UiText.h"

namespace nitro {

HouseAd HouseAd::fromData(const DataNode& root, const std::string& file) {
    HouseAd ad;
    ad.advertiser = configString(root, "advertiser", file, ad.advertiser);
    if (const DataNode* h = root.find("houseAd")) {
        if (!h->isObject()) throw DataError(file, h->path(), "expected an object");
        ad.title = configString(*h, "title", file, ad.title);
        ad.subtitle = configString(*h, "subtitle", file);
        std::string picture = configString(*h, "picture", file);
        // Without a running Engine there is no asset store to load from, so the picture stays null
        // and buildHouseAd() leaves the artwork out.
        if (!picture.empty() && Engine::exists())
            ad.picture = Engine::current().assets().load<Texture>(picture, *h->find("picture"));
        ad.features = configStrings(*h, "features", file);
        ad.callToAction = configString(*h, "callToAction", file, ad.callToAction);
        ad.banner = configString(*h, "banner", file, ad.banner);
        ad.link = configString(*h, "link", file);
    }
    return ad;
}

HouseAd HouseAd::configured() {
    auto doc = loadServiceConfig(Ads::kConfigFile);
    if (!doc) return {};
    try {
        return fromData(doc->root, doc->file);
    } catch (const DataError& e) {
        // One bad member costs the whole description: the ad falls back to plain defaults, not to
        // a half-read mixture.
        Log::error(e.what());
        return {};
    }
}

void buildHouseAd(GameObject& parent, const HouseAd& ad) {
    const Color gold = Color::hex(0xffb020);
    look::text(parent, "Title", ad.title, 92, gold, true, UiAnchor::Top, {0, -220}, {580, 100});
    if (!ad.subtitle.empty())
        look::text(parent, "Subtitle", ad.subtitle, 38, Color::white(), true, UiAnchor::Top,
                   {0, -320}, {580, 50});
    if (ad.picture) {
        GameObject& art = makeUiElement(parent, "Picture", UiAnchor::Top, {0, -390}, {560, 420});
        addUiImage(art, Color::white()).texture = ad.picture;
    }
    float y = -830;
    // Rows sit at -830, -880 and -930. A fourth would land at -980, on top of the button at -984,
    // so further features are ignored.
    for (size_t i = 0; i < ad.features.size() && i < 3; ++i) {
        GameObject& row = makeUiElement(parent, "Feature", UiAnchor::Top, {0, y}, {520, 50});
        addUiImage(makeUiElement(row, "Dot", UiAnchor::Left, {8, 0}, {18, 18}), gold,
                   UiShape::Circle);
        look::text(row, "Text", ad.features[i], 30, Color::white(), false, UiAnchor::Right, {},
                   {484, 50})
            .alignment = TextAnchor::MiddleLeft;
        y -= 50;
    }
    // The button's handler outlives this call, while `ad` is only a reference, so the handler
    // captures its own copy of the link.
    std::string link = ad.link;
    look::button(parent, "AdCallToAction", ad.callToAction, Color::hex(0x2fb44f), Color::white(),
                 UiAnchor::Top, {0, -984}, {420, 104}, [link] {
                     if (!link.empty()) Application::openUrl(link);
                 });
}

}  // namespace nitro
