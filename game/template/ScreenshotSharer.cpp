/*
 * Collects a clip and a still from a golf game for later sharing. The two GolfLink events drive
 * it: Playing starts a recorder on the main camera, GameOver stops it and keeps its clip, and the
 * player's death starts a routine that renders a still. sharedImageFormat decides which of the two
 * paths run, and disableSharing stops new captures on both. The results stay in RecordedClip and
 * CapturedScreenshot until they are replaced or released.
 */
#include "game/template/ScreenshotSharer.h"

#include <cmath>

#include "core/Log.h"
#include "game/services/SingleInstance.h"
#include "game/services/TemplateKeys.h"
#include "game/template/GolfLink.h"
#include "render/Camera.h"
#include "render/RenderSystem.h"
#include "render/Screen.h"
#include "scene/Describe.h"
#include "scene/GameObject.h"
#include "services/ClipRecorder.h"
#include "settings/Settings.h"

namespace Tolvo {

using namespace nitro;

void ScreenshotSharer::describe(Describe<ScreenshotSharer>& d) {
    // The credential is not described: it never comes from scene data.
    d.field("disableSharing", &ScreenshotSharer::disableSharing)
        .field("sharedImageFormat", &ScreenshotSharer::sharedImageFormat)
        .field("shareMessage", &ScreenshotSharer::shareMessage)
        .field("gifFilename", &ScreenshotSharer::gifFilename)
        .field("pngFilename", &ScreenshotSharer::pngFilename)
        .field("gifAutoHeight", &ScreenshotSharer::gifAutoHeight)
        .field("gifWidth", &ScreenshotSharer::gifWidth)
        .range(16, 1024)
        .field("gifHeight", &ScreenshotSharer::gifHeight)
        .range(16, 2048)
        .field("gifFps", &ScreenshotSharer::gifFps)
        .range(1, 60)
        .field("gifLength", &ScreenshotSharer::gifLength)
        .range(1, 30)
        .field("gifLoop", &ScreenshotSharer::gifLoop)
        .range(-1, 65535)
        .field("gifQuality", &ScreenshotSharer::gifQuality)
        .range(1, 100)
        .field("gifThreadPriority", &ScreenshotSharer::gifThreadPriority)
        .field("enableAttributionMark", &ScreenshotSharer::enableAttributionMark)
        .field("giphyUsername", &ScreenshotSharer::giphyUsername)
        .field("giphyUploadTags", &ScreenshotSharer::giphyUploadTags);
}

std::string ScreenshotSharer::storedGiphyApiKey() {
    return Settings::getString(keys::kTolvoGiphyApiKey, "");
}

std::string ScreenshotSharer::storedGiphyUploadUrl() {
    return Settings::getString(keys::kTolvoGiphyUploadUrl, "");
}

void ScreenshotSharer::awake() {
    // Only the copy that stays reads the key; a later copy is on its way out.
    if (keepFirstInstance(instance_, *this)) giphyApiKey = storedGiphyApiKey();
}

void ScreenshotSharer::onEnable() {
    // A later copy goes at the end of the frame and hears nothing meanwhile.
    if (instance_.get() != this) return;
    // Both links are null in a build without the golf game, and they are tested separately, so one
    // may be connected without the other.
    if (GolfLink::gameStateChanged)
        GolfLink::gameStateChanged->subscribe(this,
                                              &ScreenshotSharer::GameManager_GameStateChanged);
    if (GolfLink::playerDied)
        GolfLink::playerDied->subscribe(this, &ScreenshotSharer::PlayerController_PlayerDied);
}

void ScreenshotSharer::onDisable() {
    if (GolfLink::gameStateChanged)
        GolfLink::gameStateChanged->unsubscribe(this,
                                                &ScreenshotSharer::GameManager_GameStateChanged);
    if (GolfLink::playerDied)
        GolfLink::playerDied->unsubscribe(this, &ScreenshotSharer::PlayerController_PlayerDied);
}

// Drops this object's hold on the clip only; a shared pointer held elsewhere keeps the frames
// alive.
void ScreenshotSharer::onDestroy() { RecordedClip.reset(); }

void ScreenshotSharer::GameManager_GameStateChanged(GameState now, GameState) {
    if (now == GameState::Playing) {
        if (disableSharing || sharedImageFormat == SharedImageType::PNG) return;
        // The previous game's clip goes before the camera is looked up, so a game that can't be
        // recorded doesn't offer an old clip as its own.
        RecordedClip.reset();
        Camera* cam = Camera::main();
        if (!cam) {
            Log::warning("screenshot sharer: no main camera to record");
            return;
        }
        // A reloaded scene brings a new camera: it gets a recorder of its own.
        ClipRecorder* rec = cam->gameObject().getComponent<ClipRecorder>();
        // The gif settings are applied only when a recorder is added. A camera that already has
        // one keeps that setup, so changing gifWidth or gifFps between games in the same scene has
        // no effect on it.
        if (!rec) {
            rec = cam->gameObject().addComponent<ClipRecorder>();
            // The length is rounded to whole seconds: 2.5 becomes 3.
            rec->setup(gifAutoHeight, gifWidth, gifHeight, gifFps,
                       static_cast<int>(std::lround(gifLength)));
        }
        recorder = rec;
        rec->record();
    } else if (now == GameState::GameOver) {
        Log::warning(" GameOver() ScrenShotSharer");
        // The recorder is held by a Ref and tested here, since its camera may have gone with a
        // scene change since recording began.
        if (recorder) RecordedClip = recorder->stop();
    }
}

void ScreenshotSharer::PlayerController_PlayerDied() {
    // The mirror of the test for recording: GIF alone needs no still, while Both passes the two
    // tests and gets a clip and a still.
    if (disableSharing || sharedImageFormat == SharedImageType::GIF) return;
    startRoutine(CRCaptureScreenshot());
}

Routine ScreenshotSharer::CRCaptureScreenshot() {
    co_await endOfFrame();
    // Camera and render system are looked up after the wait, so the picture uses what exists at
    // the end of the frame. If either is missing, the earlier screenshot stays.
    Camera* cam = Camera::main();
    RenderSystem* rs = RenderSystem::find();
    if (!cam || !rs) co_return;
    int w = Screen::width(), h = Screen::height();
    Image shot = rs->renderToImage(*cam, w, h);
    // A new picture when the screen changed size (a turn, a resized window) since the last.
    if (!CapturedScreenshot || CapturedScreenshot->width != shot.width ||
        CapturedScreenshot->height != shot.height)
        CapturedScreenshot = std::make_shared<Image>(shot.width, shot.height);
    // The pixels go into the existing Image when the size matches, so whoever shares that pointer
    // sees the new picture. After a size change a new Image was made above, and earlier holders
    // keep the old one.
    CapturedScreenshot->rgba = std::move(shot.rgba);
}

}  // namespace Tolvo
