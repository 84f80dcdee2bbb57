/*
 * Wraps the GIF encoder in a background task, with one shared Result carrying the outcome from the
 * worker to the finishing step. Problems found before the task starts go into the same Result, so
 * the caller hears of them through onDone like any other failure.
 */
#include "services/Gif.h"

#include <filesystem>

#include "core/Log.h"
#include "core/Text.h"
#include "render/FrameClip.h"
#include "services/Application.h"

namespace nitro {

std::string Gif::pathFor(const std::string& fileName) {
    std::string data = Application::persistentDataPath();
    // The name comes from scene data; it names a file in the data folder and nothing else.
    if (data.empty() || fileName.empty() || fileName == "." || fileName == ".." ||
        fileName.find_first_of("/\\") != std::string::npos)
        return "";
    return (std::filesystem::path(data) / (fileName + ".gif")).string();
}

std::shared_ptr<BackgroundTask> Gif::exportClip(
    const std::shared_ptr<const FrameClip>& clip, const std::string& fileName, GifOptions options,
    ThreadPriority priority, std::function<void(float)> onProgress,
    std::function<void(const std::string& path, const std::string& error)> onDone) {
    struct Result {
        bool ok = false;
        std::string error;
        uintmax_t bytes = 0;
    };
    auto result = std::make_shared<Result>();
    std::string path = pathFor(fileName);
    if (path.empty()) result->error = "no place for a file named \"" + fileName + "\"";
    // This check comes second, so with both a bad name and an empty clip the reason given is the
    // empty clip.
    if (!clip || clip->empty()) result->error = "nothing was recorded";
    // The lambda shares ownership of the clip, so the caller may drop its own pointer while the
    // encoder still reads the frames.
    auto work = [clip, path, options, result](BackgroundTask::Control& c) {
        if (!result->error.empty()) return;
        result->ok = encodeGif(
            *clip, path, options,
            [&c](float p) {
                // The encoder's progress call is also where cancelling takes effect: returning
                // false makes it stop and report "cancelled".
                c.setProgress(p);
                return !c.cancelled();
            },
            &result->error);
        // The form with an error code keeps a failed size query from throwing on the worker; the
        // size is only for the log.
        std::error_code ec;
        if (result->ok) result->bytes = std::filesystem::file_size(path, ec);
    };
    auto finish = [clip, path, result, onDone = std::move(onDone)] {
        if (result->ok)
            Log::info(str("gif: exported ", path, " (", clip->frames.size(), " frames, ",
                          clip->width, "x", clip->height, ", ", result->bytes, " bytes)"));
        else
            Log::warning("gif: export failed: " + result->error);
        if (onDone) onDone(result->ok ? path : "", result->ok ? "" : result->error);
    };
    return BackgroundTask::start("gif export", priority, std::move(work), std::move(onProgress),
                                 std::move(finish));
}

}  // namespace nitro
