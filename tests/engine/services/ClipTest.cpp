// The clip recorder keeps the last seconds of the drawn frames, oldest first, at its rate and
// size; a clip exports to a GIF file that giflib's decoder reads back with that size, rate,
// repeat count and picture, written whole or not at all, off the main thread.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "ServicesTestSupport.h"
#include "core/Log.h"
#include "render/Camera.h"
#include "render/FrameClip.h"
#include "render/Screen.h"
#include "scene/GameObject.h"
#include "services/BackgroundTask.h"
#include "services/ClipRecorder.h"
#include "services/Gif.h"
#include "services/GifEncoder.h"
#include "support/GifReader.h"

using namespace nitro;
namespace fs = std::filesystem;

namespace {

// A clip of `n` frames: a dark-blue field with a white square moving right, and a colour bar
// whose red follows the frame number.
std::shared_ptr<FrameClip> movingSquare(int n, int w = 64, int h = 48, int fps = 20) {
    auto clip = std::make_shared<FrameClip>();
    clip->width = w;
    clip->height = h;
    clip->fps = fps;
    for (int i = 0; i < n; ++i) {
        Image f(w, h, Color::hex(0x1a2a6c));
        for (int y = 10; y < 20; ++y)
            for (int x = 2 * i; x < 2 * i + 10 && x < w; ++x) f.setPixel(x, y, Color::white());
        for (int x = 0; x < w; ++x) f.setPixel(x, h - 1, {i / float(n), 0.5f, 0, 1});
        clip->frames.push_back(std::move(f));
    }
    return clip;
}

int distance(std::array<int, 3> a, Color c) {
    return std::abs(a[0] - int(std::lround(c.r * 255))) +
           std::abs(a[1] - int(std::lround(c.g * 255))) +
           std::abs(a[2] - int(std::lround(c.b * 255)));
}

}  // namespace

TEST_F(ServicesTest, TheRecorderKeepsTheLastSecondsOfDrawnFramesOldestFirst) {
    GameObject* go = t.scene().createObject("Main Camera");
    Camera* cam = go->addComponent<Camera>();
    cam->clearFlags = CameraClearFlags::SolidColor;
    auto* rec = go->addComponent<ClipRecorder>();
    rec->setup(true, 60, 0, 20, 3);
    t.frames(1);
    EXPECT_EQ(rec->frameCount(), 0u) << "nothing is kept before recording";

    rec->record();
    // Each frame clears to its own colour (its number in red and green), so the kept
    // pictures tell which frames they were.
    auto number = [](const Image& f) { return f.row(0)[0] + 256 * f.row(0)[1]; };
    for (int f = 1; f <= 300; ++f) {
        cam->backgroundColor = {(f & 255) / 255.f, (f >> 8) / 255.f, 0.75f, 1};
        t.frames(1);
    }
    auto clip = rec->stop();
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->fps, 20);
    EXPECT_EQ(clip->frames.size(), 60u) << "three seconds at 20 frames a second";
    EXPECT_EQ(clip->width, 60);
    EXPECT_EQ(clip->height, std::lround(60.0 * Screen::height() / Screen::width()));
    // Oldest first, every third frame (at 60 a second), the newest one of the last drawn.
    for (size_t i = 1; i < clip->frames.size(); ++i)
        EXPECT_EQ(number(clip->frames[i]) - number(clip->frames[i - 1]), 3) << i;
    EXPECT_GE(number(clip->frames.back()), 298);
    EXPECT_FALSE(rec->isRecording());
    EXPECT_EQ(rec->stop(), nullptr) << "a second stop has nothing";

    // A fixed height is kept as set.
    rec->setup(false, 40, 30, 10, 1);
    rec->record();
    t.frames(90);
    clip = rec->stop();
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->frames.size(), 10u);
    EXPECT_EQ(clip->height, 30);
}

TEST(GifEncoder, AClipReadsBackWithItsSizeRateLoopAndPicture) {
    std::string dir = test::makeTempDir("gif");
    auto clip = movingSquare(24, 64, 48, 15);
    struct Case {
        int loop;
        int expected;  // what the decoder reports
    } cases[] = {{0, 0}, {3, 3}, {-1, -1}};
    for (const Case& c : cases) {
        std::string path = dir + "/clip" + std::to_string(c.loop) + ".gif";
        std::string error;
        float lastProgress = 0;
        ASSERT_TRUE(encodeGif(
            *clip, path, {.loop = c.loop, .quality = 80},
            [&](float p) {
                EXPECT_GE(p, lastProgress);
                lastProgress = p;
                return true;
            },
            &error))
            << error;
        EXPECT_FLOAT_EQ(lastProgress, 1);
        EXPECT_FALSE(fs::exists(path + ".part"));
        auto info = test::readGif(path, &error);
        ASSERT_TRUE(info) << error;
        EXPECT_EQ(info->width, 64);
        EXPECT_EQ(info->height, 48);
        EXPECT_EQ(info->frames(), 24u);
        EXPECT_EQ(info->loop, c.expected);
        // 15 frames a second in hundredths: 7, 6, 7 ... adding up exactly.
        EXPECT_NEAR(info->fps(), 15.0, 1e-9);
        for (int d : info->delays) EXPECT_TRUE(d == 6 || d == 7) << d;
    }
    // What a viewer shows matches each frame: the square where it was, the field around it.
    auto info = test::readGif(dir + "/clip0.gif");
    ASSERT_TRUE(info);
    for (size_t i = 0; i < clip->frames.size(); i += 5) {
        const Image& f = clip->frames[i];
        for (auto [x, y] : {std::pair{int(2 * i) + 5, 15}, std::pair{40, 35}, std::pair{1, 2}})
            EXPECT_LE(distance(info->shown[i].at(x, y), f.pixel(x, y)), 24)
                << "frame " << i << " at " << x << "," << y;
    }
    fs::remove_all(dir);
}

TEST(GifEncoder, NothingIsLeftBehindWhenTheExportStopsOrCannotWrite) {
    std::string dir = test::makeTempDir("gif-fail");
    auto clip = movingSquare(10);
    std::string error;
    int calls = 0;
    EXPECT_FALSE(encodeGif(
        *clip, dir + "/stopped.gif", {}, [&](float) { return ++calls < 4; }, &error));
    EXPECT_EQ(error, "cancelled");
    EXPECT_TRUE(fs::is_empty(dir));

    fs::create_directories(dir + "/taken.gif.part/x");  // the file's place is a folder
    EXPECT_FALSE(encodeGif(*clip, dir + "/taken.gif", {}, nullptr, &error));
    EXPECT_FALSE(fs::exists(dir + "/taken.gif"));
    EXPECT_NE(error.find("cannot write"), std::string::npos) << error;

    FrameClip empty;
    EXPECT_FALSE(encodeGif(empty, dir + "/empty.gif", {}, nullptr, &error));
    EXPECT_EQ(error, "the clip holds no frames");
    fs::remove_all(dir);
}

TEST_F(ServicesTest, ExportRunsOffTheMainThreadAndAnswersAtAFixedFrameHeadless) {
    LogCapture log;
    auto clip = movingSquare(40);
    std::string path, error = "unset";
    std::vector<float> progress;
    int frameDone = -1;
    Gif::exportClip(
        clip, "golf-clip", {.loop = 0, .quality = 80}, ThreadPriority::BelowNormal,
        [&](float p) { progress.push_back(p); },
        [&](const std::string& p, const std::string& e) {
            path = p;
            error = e;
        });
    EXPECT_EQ(BackgroundTask::running(), 1u);
    for (int f = 1; f <= BackgroundTask::kHeadlessFrames + 5 && frameDone < 0; ++f) {
        t.frames(1);
        if (!path.empty()) frameDone = f;
    }
    // Headless the answer's frame does not depend on how fast the worker was.
    EXPECT_EQ(frameDone, BackgroundTask::kHeadlessFrames);
    EXPECT_EQ(error, "");
    EXPECT_EQ(path, t.dataDir() + "/golf-clip.gif");
    ASSERT_FALSE(progress.empty());
    EXPECT_FLOAT_EQ(progress.back(), 1);
    EXPECT_TRUE(log.contains("gif: exported " + path + " (40 frames, 64x48, "));
    EXPECT_TRUE(test::readGif(path));

    // A name with a folder in it names no file of the data folder.
    Gif::exportClip(clip, "../outside", {}, ThreadPriority::Normal, nullptr,
                    [&](const std::string& p, const std::string& e) {
                        path = p;
                        error = e;
                    });
    t.frames(BackgroundTask::kHeadlessFrames);
    EXPECT_EQ(path, "");
    EXPECT_EQ(error, "no place for a file named \"../outside\"");
    EXPECT_FALSE(fs::exists(t.dataDir() + "/../outside.gif"));
}

TEST_F(ServicesTest, AResetCancelsATaskAndItsAnswerNeverComes) {
    bool answered = false;
    Gif::exportClip(movingSquare(30), "cancelled", {}, ThreadPriority::Lowest, nullptr,
                    [&](const std::string&, const std::string&) { answered = true; });
    resetServices();
    EXPECT_EQ(BackgroundTask::running(), 0u);
    t.frames(BackgroundTask::kHeadlessFrames + 1);
    EXPECT_FALSE(answered);
}
