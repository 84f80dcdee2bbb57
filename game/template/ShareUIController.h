#pragma once
// The share panel of the game-over screen: it previews the still (PNG) or plays the clip
// (GIF), switches between the two, and shares: the still as a PNG file through the share
// sheet, the clip by exporting it as a GIF file (once per panel), uploading that to the GIF
// host (once) and sharing the link it answers with. Without a credential for the host the
// GIF file itself goes to the share sheet. While a GIF is made or uploaded a status bar shows
// the progress and a modal cover keeps other presses off; a failed upload shows an alert and
// keeps the exported file, so the next press tries the upload again.
//
// Its buttons are named after the operations they call ("SwitchFormat", "Share").

#include <memory>
#include <string>

#include "core/Math.h"
#include "render/FrameClip.h"
#include "render/Image.h"
#include "scene/Component.h"
#include "scene/Ref.h"
#include "scene/Routine.h"

namespace nitro {
class UiButton;
class UiClipPlayer;
class UiImage;
class UiProgressBar;
class UiRect;
class UiText;
class Texture;
template <class T>
class Describe;
}  // namespace nitro

namespace Tolvo {

enum class ScaleMode { AutoHeight = 0, AutoWidth = 1 };
enum class ImageFormat { GIF = 0, PNG = 1 };

class ShareUIController : public nitro::Behaviour {
  public:
    std::shared_ptr<nitro::Image> ImgTex;
    nitro::Ref<nitro::GameObject> container, modal, mask;
    nitro::Ref<nitro::UiImage> staticImage;
    nitro::Ref<nitro::GameObject> noImageMsg, clipPlayer, noClipMsg, toolbar, statusbar;
    nitro::Ref<nitro::UiText> statusText;
    nitro::Ref<nitro::UiProgressBar> progressBar;
    nitro::Ref<nitro::UiButton> gifButton, pngButton;
    nitro::Ref<nitro::GameObject> giphyLogo;
    ScaleMode scaleMode = ScaleMode::AutoHeight;
    nitro::Color buttonEnableColor = nitro::Color::white();
    nitro::Color buttonDisableColor{0.5f, 0.5f, 0.5f, 1};
    std::string gifExportingText = "GENERATING GIF";
    std::string gifUploadingText = "UPLOADING TO GIPHY";
    float clipStartDelay = 0.5f;
    nitro::Ref<nitro::UiRect> containerRT;
    nitro::Ref<nitro::UiImage> gifButtonImage, pngButtonImage;
    std::shared_ptr<const nitro::FrameClip> AnimClip;
    ImageFormat _imageType = ImageFormat::PNG;
    nitro::Ref<nitro::UiClipPlayer> clipPlayerComp;
    std::string gifPath, giphyUrl;
    bool isExportingGif = false, isUploadingGif = false;

    static void describe(nitro::Describe<ShareUIController>& d);

    ImageFormat ImageType() const { return _imageType; }
    void setImageType(ImageFormat f) { _imageType = f; }

    void awake() override;
    void onEnable() override;
    void update() override;

    void SwitchFormat();
    void Share();
    void SharePNG();
    void ShareGIF();
    void ShareURL(const std::string& url);
    std::string ConstructShareMessage() const;
    void ExportGIF();
    void UploadGIFToGiphy(const std::string& path);
    void LoadStaticImage();
    void LoadAnimatedClip(float delay);
    nitro::Routine CRLoadAnimatedClip(float delay);
    // Fits the container to a picture of this width / height inside its place.
    void ScaleContainer(float aspect);
    void ShowToolbar();
    void ShowGifExportingProgress(float progress);
    void ShowGifUploadingProgress(float progress);

    void OnGifExportProgress(float progress);
    void OnGifExportCompleted(const std::string& path);
    void OnGiphyUploadProgress(float progress);
    void OnGiphyUploadCompleted(const std::string& url);
    void OnGiphyUploadFailed(const std::string& error);

  private:
    void showStatus(const std::string& text, float progress);
    // The container's size as the scene laid it out: pictures fit inside it.
    nitro::Vec2 frameSize_;
    std::shared_ptr<nitro::Texture> stillTexture_;
};

// `text` with every `what` replaced by `with`, left to right (what was put in is not searched
// again).
std::string replaceAll(const std::string& text, const std::string& what, const std::string& with);

}  // namespace Tolvo
