/*
 * Exercises the picture writer, which takes pictures at once and writes them while the caller goes
 * on. The tests watch the folder rather than the writer's inner state: files must come in the
 * order asked for, failures must be counted and logged once, and destroying the writer or the
 * engine around it must wait for what is still queued. Inner scopes force that destruction before
 * the files are checked.
 */
#include "render/ScreenshotWriter.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "RenderTestSupport.h"
#include "core/Log.h"
#include "render/Camera.h"
#include "render/Screen.h"
#include "scene/GameObject.h"

using namespace nitro;
namespace fs = std::filesystem;

namespace {

// Deletes what an earlier run left, so a file found here was written by the current test. The
// folder depends on the name alone, so tests must not share one.
fs::path freshDir(const std::string& name) {
    fs::path dir = fs::temp_directory_path() / ("nitro-shots-" + name);
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir;
}

// A picture big enough that encoding takes a while, tinted by its number.
Image numbered(int n) { return Image(480, 480, Color(n / 10.0f, 0.5f, 1 - n / 10.0f, 0.25f)); }

}  // namespace

TEST(ScreenshotWriter, WritesWholeFilesInOrderAndFinishWaitsForAll) {
    fs::path dir = freshDir("order");
    const int count = 6;
    auto file = [&](int n) { return dir / ("ScreenShot-" + std::to_string(n) + ".png"); };
    ScreenshotWriter writer;
    for (int n = 0; n < count; ++n) writer.write(numbered(n), file(n).string());
    // While it writes, a file never appears before the one asked for earlier, and files
    // appear whole (written under another name, then renamed).
    while (writer.pending() > 0) {
        bool gap = false;
        for (int n = 0; n < count; ++n) {
            bool there = fs::exists(file(n));
            ASSERT_FALSE(there && gap) << file(n) << " appeared before an earlier screenshot";
            if (!there) gap = true;
        }
    }
    // finish returns the number of failed writes, as the next test shows with 1.
    EXPECT_EQ(writer.finish(), 0);
    for (int n = 0; n < count; ++n) {
        Image img = Image::loadFile(file(n).string());
        ASSERT_EQ(img.width, 480) << file(n);
        // Red carries the picture's number, so content saved under the wrong name fails: file 3
        // must read 0.3. Alpha went in as 0.25.
        Color c = img.pixel(7, 9);
        EXPECT_NEAR(c.r, n / 10.0f, 0.01f);
        EXPECT_EQ(c.a, 1.0f);  // written opaque
    }
    // Walks whatever the folder holds, not just the six names, to catch a leftover working file
    // with another extension.
    for (auto& entry : fs::directory_iterator(dir))
        EXPECT_EQ(entry.path().extension(), ".png") << entry.path();
}

TEST(ScreenshotWriter, FailuresAreLoggedWhenReportedAndTheEndWaitsForPendingWrites) {
    fs::path dir = freshDir("fail");
    // A plain file where the path below needs a folder, so that write fails whatever rights the
    // user has.
    std::ofstream(dir / "file") << "not a folder";
    LogCapture log;
    {
        ScreenshotWriter writer;
        writer.write(numbered(1), (dir / "file" / "a.png").string());
        EXPECT_EQ(writer.finish(), 1);
        EXPECT_EQ(log.count("error: cannot write the picture"), 1);
        EXPECT_EQ(writer.reportFailures(), 0);  // each failure once
        // Nobody calls finish for these three; only the writer's destructor can wait for them.
        for (int n = 0; n < 3; ++n)
            writer.write(numbered(n), (dir / ("late-" + std::to_string(n) + ".png")).string());
    }
    for (int n = 0; n < 3; ++n)
        EXPECT_TRUE(fs::exists(dir / ("late-" + std::to_string(n) + ".png")));
}

TEST(ScreenshotWriter, TheRenderSystemLogsTheCaptureInItsFrameAndItsEndWaitsForTheFile) {
    // Outside the test engine's data folder, which goes with it.
    fs::path file = freshDir("end") / "last.png";
    LogCapture log;
    {
        test::TestEngine t{test::renderOptions("")};
        t.scene().createObject("Camera")->addComponent<Camera>()->clearFlags =
            CameraClearFlags::SolidColor;
        Screen::captureScreenshot(file.string());
        t.frames(1);
        EXPECT_TRUE(log.contains("screenshot: " + file.string()));
        // The request is used up by the drawn frame, even if the file is still being written.
        EXPECT_FALSE(test::renderSystem(t).screenshotPending());
    }
    EXPECT_TRUE(fs::exists(file));
}
