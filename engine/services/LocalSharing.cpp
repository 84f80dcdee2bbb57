/*
 * Stands in for a share sheet by writing each share to disk. The three share calls first ask
 * nextBase for a free numbered path, which also creates the folder, and then write a text file,
 * copy a picture, or do both under the same number. A failure is logged and ends the share, since
 * these calls return nothing to the caller.
 */
#include "services/LocalSharing.h"

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "core/Log.h"
#include "scene/Engine.h"

namespace fs = std::filesystem;

namespace nitro {

LocalSharing::LocalSharing(std::string dataDir) : dataDir_(std::move(dataDir)) {}

// Worked out on each call, so with an empty dataDir_ the result follows whichever engine is
// running at that moment.
std::string LocalSharing::folder() const {
    std::string data = dataDir_;
    if (data.empty() && Engine::exists()) data = Engine::current().options().dataDir;
    if (data.empty()) return "";
    return (fs::path(data) / "shared").string();
}

std::string LocalSharing::nextBase() const {
    std::string dir = folder();
    if (dir.empty()) {
        Log::warning("share: no data folder; nothing shared");
        return "";
    }
    std::error_code ec;
    fs::create_directories(dir, ec);
    if (ec) {
        Log::warning("share: cannot make " + dir + ": " + ec.message());
        return "";
    }
    // Takes the lowest number free under all three extensions, so a picture and its message can
    // share one base. With share-0001.txt and share-0002.png present, n = 3 gives share-0003.
    // Nothing is reserved: the number counts as used only once a file exists.
    for (int n = 1; n < 100000; ++n) {
        char name[32];
        std::snprintf(name, sizeof name, "share-%04d", n);
        fs::path base = fs::path(dir) / name;
        if (!fs::exists(base.string() + ".txt") && !fs::exists(base.string() + ".png") &&
            !fs::exists(base.string() + ".gif"))
            return base.string();
    }
    Log::warning("share: " + dir + " is full");
    return "";
}

bool LocalSharing::writeText(const std::string& path, const std::string& subject,
                             const std::string& body) const {
    std::ofstream out(path, std::ios::trunc);
    if (subject.empty())
        out << body << '\n';
    else
        out << subject << "\n\n" << body << '\n';
    // Flushing before the test brings buffered write errors to light here, so one check covers
    // opening, writing and flushing.
    out.flush();
    if (!out) {
        Log::warning("share: cannot write " + path);
        return false;
    }
    return true;
}

void LocalSharing::shareText(const std::string& text, const std::string& subject) {
    std::string base = nextBase();
    if (base.empty() || !writeText(base + ".txt", subject, text)) return;
    Log::info("share: text -> " + base + ".txt");
}

void LocalSharing::shareUrl(const std::string& url, const std::string& subject) {
    std::string base = nextBase();
    if (base.empty() || !writeText(base + ".txt", subject, url)) return;
    Log::info("share: link " + url + " -> " + base + ".txt");
}

void LocalSharing::shareImage(const std::string& imagePath, const std::string& message) {
    if (!fs::is_regular_file(imagePath)) {
        Log::warning("share: no picture at " + imagePath + "; nothing shared");
        return;
    }
    std::string base = nextBase();
    if (base.empty()) return;
    // The copy keeps the picture's kind: an animated GIF stays a GIF, anything else is a PNG.
    std::string ext = fs::path(imagePath).extension() == ".gif" ? ".gif" : ".png";
    std::error_code ec;
    fs::copy_file(imagePath, base + ext, fs::copy_options::overwrite_existing, ec);
    if (ec) {
        Log::warning("share: cannot copy " + imagePath + ": " + ec.message());
        return;
    }
    // The message is written after the picture and with no subject, so the .txt holds only the
    // message; an empty message makes no .txt.
    if (!message.empty() && !writeText(base + ".txt", "", message)) return;
    Log::info("share: image -> " + base + ext);
}

}  // namespace nitro
