/*
 * Shares text, a link and images through LocalSharing and reads back the files it leaves in the
 * data folder's shared subfolder. One running number serves every kind of share, so the order of
 * the calls fixes the expected names: text is 0001, the link 0002, the pictures 0003 and 0005.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "ServicesTestSupport.h"
#include "core/Log.h"
#include "render/Image.h"
#include "services/LocalSharing.h"

using namespace nitro;

TEST_F(ServicesTest, SharesGoToNumberedFilesInTheDataFolder) {
    LocalSharing sharing;
    LogCapture log;
    std::string dir = t.dataDir() + "/shared";
    sharing.shareText("I rode 1234 m!", "Play This Game");
    sharing.shareUrl("https://example.com/game", "Play This Game");
    Image(4, 4, Color::red()).savePng(t.dataDir() + "/shot.png");
    sharing.shareImage(t.dataDir() + "/shot.png", "My best run");
    EXPECT_EQ(test::readFile(dir + "/share-0001.txt"), "Play This Game\n\nI rode 1234 m!\n");
    EXPECT_EQ(test::readFile(dir + "/share-0002.txt"),
              "Play This Game\n\nhttps://example.com/game\n");
    // A picture and its caption share one number and differ only in extension.
    EXPECT_EQ(Image::loadFile(dir + "/share-0003.png").width, 4);
    EXPECT_EQ(test::readFile(dir + "/share-0003.txt"), "My best run\n");
    EXPECT_TRUE(log.contains("share: text -> " + dir + "/share-0001.txt"));
    EXPECT_TRUE(log.contains("share: link https://example.com/game -> " + dir + "/share-0002.txt"));

    // A picture that is not there is not shared, and takes no number.
    sharing.shareImage(t.dataDir() + "/missing.png", "");
    // An empty title leaves out the heading and its blank line.
    sharing.shareText("again", "");
    EXPECT_EQ(test::readFile(dir + "/share-0004.txt"), "again\n");

    // An animated GIF stays a GIF.
    std::ofstream(t.dataDir() + "/clip.gif", std::ios::binary) << "GIF89a";
    // The stream above was a temporary, so the file is already closed and complete here.
    sharing.shareImage(t.dataDir() + "/clip.gif", "My best shot");
    EXPECT_EQ(test::readFile(dir + "/share-0005.gif"), "GIF89a");
    EXPECT_TRUE(log.contains("share: image -> " + dir + "/share-0005.gif"));
}
