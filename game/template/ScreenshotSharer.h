#pragma once
// What a golf game leaves to share, one per process (the first survives scene loads, a later
// copy removes itself): while a game is played the main camera's clip recorder keeps its last
// seconds; at the game over the recording stops and the clip is kept (RecordedClip); when the
// ball runs out of strokes a still of the camera's view is taken (CapturedScreenshot). The
// share panel (ShareUIController) shares them, with the message built from `shareMessage`.
//
// The GIF host's account name and tags are scene data; its credential is not: it is the
// player's setting "TOLVO_GIPHY_API_KEY" in the data folder's settings store (empty by
// default, and then no clip is uploaded: it is shared as a file). "TOLVO_GIPHY_UPLOAD_URL"
// names another upload address than the service's own.

#include <memory>
#include <string>

#include "game/services/GameState.h"
#include "render/FrameClip.h"
#include "render/Image.h"
#include "scene/Component.h"
#include "scene/Ref.h"
#include "scene/Routine.h"
#include "services/BackgroundTask.h"

namespace nitro {
class ClipRecorder;
template <class T>
class Describe;
}  // namespace nitro

namespace Tolvo {

enum class SharedImageType { PNG = 0, GIF = 1, Both = 2 };

class ScreenshotSharer : public nitro::Behaviour {
  public:
    bool disableSharing = false;
    SharedImageType sharedImageFormat = SharedImageType::Both;
    std::string shareMessage = "I scored [score] in [AppName]! [#AppName]";
    std::string gifFilename = "golf-clip", pngFilename = "golf-shot";
    bool gifAutoHeight = true;
    int gifWidth = 240, gifHeight = 426, gifFps = 20;
    float gifLength = 3;
    int gifLoop = 0;
    int gifQuality = 80;
    nitro::ThreadPriority gifThreadPriority = nitro::ThreadPriority::BelowNormal;
    bool enableAttributionMark = false;
    std::string giphyUsername, giphyApiKey, giphyUploadTags;

    static ScreenshotSharer* Instance() { return instance_.get(); }
    static void resetStatics() { instance_ = nullptr; }

    std::shared_ptr<nitro::Image> CapturedScreenshot;
    nitro::Ref<nitro::ClipRecorder> recorder;
    std::shared_ptr<const nitro::FrameClip> RecordedClip;

    static void describe(nitro::Describe<ScreenshotSharer>& d);

    // The credential as the player set it (read again at every call; "" when unset).
    static std::string storedGiphyApiKey();
    // The upload address the player set, or "" for the service's own.
    static std::string storedGiphyUploadUrl();

    void awake() override;
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

    void GameManager_GameStateChanged(nitro::GameState now, nitro::GameState was);
    void PlayerController_PlayerDied();
    nitro::Routine CRCaptureScreenshot();

  private:
    static inline nitro::Ref<ScreenshotSharer> instance_;
};

}  // namespace Tolvo
