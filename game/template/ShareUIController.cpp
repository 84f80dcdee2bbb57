/*
 * Previews a still or a clip and passes it to the system's share sheet. The image type selects the
 * path: a PNG is saved and shared at once, while a GIF is exported in the background, then
 * uploaded if a key is set or shared as a file if not. gifPath and giphyUrl remember how far the
 * GIF has come, so a repeated share picks up from there. The exporting and uploading flags drive
 * the modal cover in update, so an end of either step has to clear its flag. Background callbacks
 * reach the panel through a Ref, because it may be gone by then.
 */
#include "game/template/ShareUIController.h"

#include <algorithm>
#include <filesystem>

#include "core/Log.h"
#include "game/services/ScoreManager.h"
#include "game/template/AppInfo.h"
#include "game/template/ScreenshotSharer.h"
#include "render/Texture.h"
#include "scene/Describe.h"
#include "scene/GameObject.h"
#include "services/Application.h"
#include "services/Gif.h"
#include "services/Giphy.h"
#include "services/NativeUI.h"
#include "services/Sharing.h"
#include "ui/UiButton.h"
#include "ui/UiClipPlayer.h"
#include "ui/UiImage.h"
#include "ui/UiProgressBar.h"
#include "ui/UiRect.h"
#include "ui/UiText.h"

namespace Tolvo {

using namespace nitro;

namespace {
void show(const Ref<GameObject>& g, bool on) {
    if (g) g->setActive(on);
}
}  // namespace

std::string replaceAll(const std::string& text, const std::string& what, const std::string& with) {
    // An empty pattern would be found at the same position again and again, and the loop would
    // never advance.
    if (what.empty()) return text;
    std::string out;
    size_t at = 0;
    for (size_t found; (found = text.find(what, at)) != std::string::npos; at = found + what.size())
        out.append(text, at, found - at).append(with);
    return out.append(text, at, std::string::npos);
}

void ShareUIController::describe(Describe<ShareUIController>& d) {
    // "imageType" is bound straight to the _imageType member, so a value from the scene doesn't
    // pass through setImageType.
    d.field("container", &ShareUIController::container)
        .field("modal", &ShareUIController::modal)
        .field("mask", &ShareUIController::mask)
        .field("staticImage", &ShareUIController::staticImage)
        .field("noImageMsg", &ShareUIController::noImageMsg)
        .field("clipPlayer", &ShareUIController::clipPlayer)
        .field("noClipMsg", &ShareUIController::noClipMsg)
        .field("toolbar", &ShareUIController::toolbar)
        .field("statusbar", &ShareUIController::statusbar)
        .field("statusText", &ShareUIController::statusText)
        .field("progressBar", &ShareUIController::progressBar)
        .field("gifButton", &ShareUIController::gifButton)
        .field("pngButton", &ShareUIController::pngButton)
        .field("giphyLogo", &ShareUIController::giphyLogo)
        .field("scaleMode", &ShareUIController::scaleMode)
        .field("buttonEnableColor", &ShareUIController::buttonEnableColor)
        .field("buttonDisableColor", &ShareUIController::buttonDisableColor)
        .field("gifExportingText", &ShareUIController::gifExportingText)
        .field("gifUploadingText", &ShareUIController::gifUploadingText)
        .field("clipStartDelay", &ShareUIController::clipStartDelay)
        .range(0)
        .field("gifButtonImage", &ShareUIController::gifButtonImage)
        .field("pngButtonImage", &ShareUIController::pngButtonImage)
        .field("imageType", &ShareUIController::_imageType)
        .method("SwitchFormat", &ShareUIController::SwitchFormat)
        .method("Share", &ShareUIController::Share)
        .method("SharePNG", &ShareUIController::SharePNG)
        .method("ShareGIF", &ShareUIController::ShareGIF)
        .method("ShowToolbar", &ShareUIController::ShowToolbar);
}

// ---------------------------------------------------------------- lifecycle

void ShareUIController::awake() {
    if (container) containerRT = container->getComponent<UiRect>();
    // The size given by the scene is kept before ScaleContainer first changes it. Fitting against
    // the current size instead would shrink the container further with each preview.
    if (containerRT) frameSize_ = containerRT->size;
    if (clipPlayer) {
        clipPlayerComp = clipPlayer->getComponent<UiClipPlayer>();
        // A clip object without a player component gets one here, so later code needs to test only
        // clipPlayerComp.
        if (!clipPlayerComp) clipPlayerComp = clipPlayer->addComponent<UiClipPlayer>();
        clipPlayerComp->scaleMode =
            scaleMode == ScaleMode::AutoHeight ? UiClipScale::AutoHeight : UiClipScale::AutoWidth;
    }
    show(noImageMsg, false);
    show(noClipMsg, false);
    show(statusbar, false);
    show(toolbar, true);
    show(modal, false);
}

void ShareUIController::onEnable() {
    // The still is read from ImgTex right here, so it must be set before the panel is enabled; the
    // clip is read a frame later.
    if (ImageType() == ImageFormat::PNG)
        LoadStaticImage();
    else
        startRoutine(CRLoadAnimatedClip(clipStartDelay));
}

void ShareUIController::update() {
    // Worked out anew from the flags on each update, so the cover goes away by itself once both
    // are false.
    show(modal, isExportingGif || isUploadingGif);
    // The host's mark shows when a clip would be uploaded to it (a credential is set).
    show(giphyLogo, !ScreenshotSharer::storedGiphyApiKey().empty());
    bool gif = ImageType() == ImageFormat::GIF;
    if (gifButtonImage) gifButtonImage->color = gif ? buttonEnableColor : buttonDisableColor;
    if (pngButtonImage) pngButtonImage->color = gif ? buttonDisableColor : buttonEnableColor;
}

// ---------------------------------------------------------------- preview

void ShareUIController::SwitchFormat() {
    setImageType(ImageType() == ImageFormat::GIF ? ImageFormat::PNG : ImageFormat::GIF);
    // The panel is already up and laid out when the format is switched, so the clip loads without
    // the extra frame and start delay that onEnable uses.
    if (ImageType() == ImageFormat::PNG)
        LoadStaticImage();
    else
        LoadAnimatedClip(0);
}

void ShareUIController::ScaleContainer(float aspect) {
    // Aspect is width divided by height. A zero or negative value would give an endless or
    // inverted size, so the container is left as it is.
    if (!containerRT || aspect <= 0 || frameSize_.x <= 0 || frameSize_.y <= 0) return;
    // One side keeps the frame's length and the other follows from the aspect; the result may
    // still be too large. A 300 x 400 frame with aspect 0.5 under AutoHeight gives 300 x 600.
    Vec2 size = scaleMode == ScaleMode::AutoHeight ? Vec2{frameSize_.x, frameSize_.x / aspect}
                                                   : Vec2{frameSize_.y * aspect, frameSize_.y};
    // Never past the place the scene gave it.
    float fit = std::min({1.f, frameSize_.x / size.x, frameSize_.y / size.y});
    // Both sides shrink by the same factor, which keeps the aspect: 300 x 600 in a 300 x 400 frame
    // has a fit of 400 / 600 and ends as 200 x 400.
    containerRT->size = size * fit;
}

void ShareUIController::LoadStaticImage() {
    // The player is stopped before its object is hidden, so no clip goes on behind the still.
    if (clipPlayerComp) clipPlayerComp->stop();
    show(clipPlayer, false);
    show(noClipMsg, false);
    if (!ImgTex || ImgTex->empty()) {
        show(noImageMsg, true);
        if (staticImage) staticImage->gameObject().setActive(false);
        return;
    }
    show(noImageMsg, false);
    // Built afresh at each load: the screenshot's Image can be refilled with new pixels in place,
    // and a kept texture would still show the old ones.
    stillTexture_ = std::make_shared<Texture>(*ImgTex);
    stillTexture_->setWrapMode(WrapMode::Clamp);
    stillTexture_->setFilterMode(FilterMode::Bilinear);
    if (staticImage) {
        staticImage->texture = stillTexture_;
        staticImage->gameObject().setActive(true);
    }
    // The casts matter: in whole numbers 1080 / 1920 is 0, which ScaleContainer would turn away.
    ScaleContainer(static_cast<float>(ImgTex->width) / static_cast<float>(ImgTex->height));
}

void ShareUIController::LoadAnimatedClip(float delay) {
    if (staticImage) staticImage->gameObject().setActive(false);
    show(noImageMsg, false);
    // A missing clip and one without frames are treated alike: the message takes the player's
    // place, and the division by the height below is never reached.
    if (!AnimClip || AnimClip->empty()) {
        if (clipPlayerComp) clipPlayerComp->stop();
        show(clipPlayer, false);
        show(noClipMsg, true);
        return;
    }
    show(noClipMsg, false);
    show(clipPlayer, true);
    ScaleContainer(static_cast<float>(AnimClip->width) / static_cast<float>(AnimClip->height));
    if (clipPlayerComp) clipPlayerComp->play(AnimClip, delay);
}

Routine ShareUIController::CRLoadAnimatedClip(float delay) {
    // The panel has just come up: its layout is ready from the next frame on.
    co_await nextFrame();
    LoadAnimatedClip(delay);
}

// ---------------------------------------------------------------- sharing

std::string ShareUIController::ConstructShareMessage() const {
    ScreenshotSharer* sharer = ScreenshotSharer::Instance();
    std::string message = sharer ? sharer->shareMessage : "";
    ScoreManager* score = ScoreManager::Instance();
    AppInfo* app = AppInfo::Instance();
    std::string name = app ? app->APP_NAME : "";
    std::string tag = name;
    // A hashtag ends at a space, so "Mini Golf" becomes the tag "MiniGolf" while the name in the
    // text keeps its space.
    std::erase(tag, ' ');
    message = replaceAll(message, "[score]", std::to_string(score ? score->Score : 0));
    // "[AppName]" doesn't match inside "[#AppName]", since the # follows the bracket, so the tag
    // placeholder survives this step for the next one.
    message = replaceAll(message, "[AppName]", name);
    return replaceAll(message, "[#AppName]", "#" + tag);
}

void ShareUIController::Share() {
    if (ImageType() == ImageFormat::PNG)
        SharePNG();
    else
        ShareGIF();
}

void ShareUIController::SharePNG() {
    if (!ImgTex || ImgTex->empty()) {
        Log::info("SharePNG failed: no captured screenshot.");
        return;
    }
    ScreenshotSharer* sharer = ScreenshotSharer::Instance();
    std::string name = sharer ? sharer->pngFilename : "";
    std::string data = Application::persistentDataPath();
    // The name must be a plain file name: a separator or a dot name could lead out of the data
    // folder, and an empty one would leave only the extension.
    if (data.empty() || name.empty() || name.find_first_of("/\\") != std::string::npos ||
        name == "." || name == "..") {
        Log::warning("SharePNG failed: no place for a file named \"" + name + "\"");
        return;
    }
    std::string path = (std::filesystem::path(data) / (name + ".png")).string();
    // If the file can't be written, nothing is shared.
    if (!ImgTex->savePng(path)) return;
    Sharing::shareImage(path, ConstructShareMessage());
}

void ShareUIController::ShareGIF() {
    // The furthest result wins: a link is shared as it is, a finished file is only uploaded, and a
    // raw clip has to be exported first. A second share therefore repeats neither the export nor a
    // successful upload.
    if (!giphyUrl.empty()) {
        ShareURL(giphyUrl);
    } else if (!gifPath.empty()) {
        UploadGIFToGiphy(gifPath);
    } else if (!AnimClip || AnimClip->empty()) {
        Log::warning("ShareGIF failed: nothing was recorded.");
    } else {
        ExportGIF();
    }
}

void ShareUIController::ShareURL(const std::string& url) {
    if (url.empty()) {
        Log::warning("ShareURL failed: the given URL is invalid.");
        return;
    }
    // The link goes out without the constructed message, unlike the image files.
    Sharing::shareUrl(url, "");
}

void ShareUIController::showStatus(const std::string& text, float progress) {
    show(toolbar, false);
    show(statusbar, true);
    if (statusText) statusText->text = text;
    // The bar takes 0 to 1; a report of 1.2 is shown as 1.
    if (progressBar) progressBar->value = std::clamp(progress, 0.f, 1.f);
}

void ShareUIController::ShowToolbar() {
    show(toolbar, true);
    show(statusbar, false);
}

void ShareUIController::ShowGifExportingProgress(float p) { showStatus(gifExportingText, p); }
void ShareUIController::ShowGifUploadingProgress(float p) { showStatus(gifUploadingText, p); }

void ShareUIController::ExportGIF() {
    ScreenshotSharer* sharer = ScreenshotSharer::Instance();
    if (!sharer) return;
    // Set before the export starts and cleared in the completion callback, on success and on
    // failure alike.
    isExportingGif = true;
    ShowGifExportingProgress(0);
    Ref<ShareUIController> self(this);
    // The panel may go (a restart) before the export ends: then nobody hears the answer.
    Gif::exportClip(
        AnimClip, sharer->gifFilename, {.loop = sharer->gifLoop, .quality = sharer->gifQuality},
        sharer->gifThreadPriority,
        [self](float p) {
            if (auto* s = self.get()) s->OnGifExportProgress(p);
        },
        [self](const std::string& path, const std::string&) {
            auto* s = self.get();
            // With the panel gone the result is dropped; no upload begins and no share sheet
            // opens.
            if (!s) return;
            if (!path.empty()) {
                s->OnGifExportCompleted(path);
            } else {
                // An empty path means the export failed. gifPath stays empty, so the next share
                // exports again from the clip.
                s->isExportingGif = false;
                s->ShowToolbar();
            }
        });
}

void ShareUIController::OnGifExportProgress(float p) { ShowGifExportingProgress(p); }

void ShareUIController::OnGifExportCompleted(const std::string& path) {
    // Kept before the upload begins, so that a failed upload can be tried again without another
    // export.
    gifPath = path;
    isExportingGif = false;
    UploadGIFToGiphy(path);
}

void ShareUIController::UploadGIFToGiphy(const std::string& path) {
    ScreenshotSharer* sharer = ScreenshotSharer::Instance();
    // Read from the store at each upload, so a key the player has just changed applies at once,
    // whatever the sharer loaded when it woke.
    std::string key = ScreenshotSharer::storedGiphyApiKey();
    if (key.empty() || !sharer) {
        // No credential, no upload: the GIF file itself goes to the share sheet.
        ShowToolbar();
        Sharing::shareImage(path, ConstructShareMessage());
        return;
    }
    sharer->giphyApiKey = key;
    // Follows directly on the cleared export flag when called from OnGifExportCompleted, so the
    // modal stays up between the two steps.
    isUploadingGif = true;
    ShowGifUploadingProgress(0);
    Ref<ShareUIController> self(this);
    GiphyUpload request{.filePath = path,
                        .tags = sharer->giphyUploadTags,
                        .username = sharer->giphyUsername,
                        .apiKey = key,
                        .uploadUrl = ScreenshotSharer::storedGiphyUploadUrl()};
    // The three callbacks hold a Ref instead of this, so an answer that arrives after the panel
    // was destroyed finds null and does nothing.
    Giphy::upload(
        std::move(request),
        [self](float p) {
            if (auto* s = self.get()) s->OnGiphyUploadProgress(p);
        },
        [self](const std::string& link) {
            if (auto* s = self.get()) s->OnGiphyUploadCompleted(link);
        },
        [self](const std::string& error) {
            if (auto* s = self.get()) s->OnGiphyUploadFailed(error);
        });
}

void ShareUIController::OnGiphyUploadProgress(float p) { ShowGifUploadingProgress(p); }

void ShareUIController::OnGiphyUploadCompleted(const std::string& url) {
    Log::info("Giphy URL: " + url);
    isUploadingGif = false;
    // From now on ShareGIF goes straight to this link. An empty link leaves giphyUrl empty:
    // ShareURL warns, and the next share uploads gifPath again.
    giphyUrl = url;
    ShowToolbar();
    ShareURL(url);
}

void ShareUIController::OnGiphyUploadFailed(const std::string& error) {
    // giphyUrl stays empty and gifPath is kept, so pressing share again repeats only the upload.
    // The modal and status bar are cleared whether or not the player answers the alert.
    isUploadingGif = false;
    ShowToolbar();
    NativeUI::alert("Upload Failed", "Uploading to Giphy has failed with error " + error);
}

}  // namespace Tolvo
