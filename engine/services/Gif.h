#pragma once
// Exporting a recorded clip as an animated GIF file without holding up the game: the work
// runs on a worker thread (BackgroundTask) at the given priority; progress and the result
// arrive on the main thread between frames. Logs "gif: exported PATH (N frames, WxH, B bytes)"
// or "gif: export failed: WHY".
//
//   Gif::exportClip(clip, "golf-clip", {.loop = 0, .quality = 80}, ThreadPriority::BelowNormal,
//                   [](float p) { bar.value = p; },
//                   [](const std::string& path, const std::string& error) { ... });

#include <functional>
#include <memory>
#include <string>

#include "services/BackgroundTask.h"
#include "services/GifEncoder.h"

namespace nitro {

struct FrameClip;

class Gif {
  public:
    // `fileName` without extension: the file is DATA/fileName.gif (the engine's data folder;
    // a name with a folder part is refused). `done` gets the file's path, or an empty path and
    // the reason.
    static std::shared_ptr<BackgroundTask> exportClip(
        const std::shared_ptr<const FrameClip>& clip, const std::string& fileName,
        GifOptions options, ThreadPriority priority, std::function<void(float)> onProgress,
        std::function<void(const std::string& path, const std::string& error)> onDone);
    // Where exportClip writes `fileName`, or "" when it cannot (no data folder, a bad name).
    static std::string pathFor(const std::string& fileName);
};

}  // namespace nitro
