#include "services/BrowserSharing.h"

#include <emscripten/emscripten.h>

#include <filesystem>

#include "core/Log.h"

namespace nitro {

namespace {

// Hands a share to the browser; `path` (a file of the module's file system, or "") is the
// picture. Returns 1 for the share sheet, 2 for the clipboard, 3 for a download, 0 for none.
// The sheet needs the player's touch of a moment ago, which the button's release is; should it
// still refuse, a picture is downloaded instead (a player closing the sheet is no failure).
// clang-format off
EM_JS(int, shareInBrowser, (const char* titleText, const char* bodyText, const char* urlText,
                            const char* pathText), {
    var title = UTF8ToString(titleText), text = UTF8ToString(bodyText);
    var url = UTF8ToString(urlText), path = UTF8ToString(pathText);
    var data = {};
    if (title) data.title = title;
    if (text) data.text = text;
    if (url) data.url = url;
    var file = null;
    if (path) {
        var name = path.split("/").pop();
        file = new File([FS.readFile(path)], name,
                        { type: name.toLowerCase().endsWith(".gif") ? "image/gif" : "image/png" });
        data.files = [file];
    }
    function download() {
        var a = document.createElement("a");
        a.href = URL.createObjectURL(file);
        a.download = file.name;
        document.body.appendChild(a);
        a.click();
        a.remove();
        setTimeout(function () { URL.revokeObjectURL(a.href); }, 60000);
    }
    if (navigator.share && (!navigator.canShare || navigator.canShare(data))) {
        navigator.share(data).catch(function (e) {
            if (file && (!e || e.name !== "AbortError")) download();
        });
        return 1;
    }
    if (file) {
        download();
        return 3;
    }
    var line = [text, url].filter(Boolean).join(" ");
    if (line && navigator.clipboard && navigator.clipboard.writeText) {
        navigator.clipboard.writeText(line).catch(function () {});
        return 2;
    }
    return 0;
});
// clang-format on

const char* whereTo(int how) {
    switch (how) {
        case 1:
            return " -> the browser's share sheet";
        case 2:
            return " -> the clipboard";
        case 3:
            return " -> a download";
    }
    return ": this browser cannot share";
}

}  // namespace

void BrowserSharing::shareText(const std::string& text, const std::string& subject) {
    Log::info(std::string("share: text") +
              whereTo(shareInBrowser(subject.c_str(), text.c_str(), "", "")));
}

void BrowserSharing::shareUrl(const std::string& url, const std::string& subject) {
    Log::info("share: link " + url + whereTo(shareInBrowser(subject.c_str(), "", url.c_str(), "")));
}

void BrowserSharing::shareImage(const std::string& imagePath, const std::string& message) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(imagePath, ec)) {
        Log::warning("share: no picture at " + imagePath + "; nothing shared");
        return;
    }
    Log::info(std::string("share: image") +
              whereTo(shareInBrowser("", message.c_str(), "", imagePath.c_str())));
}

}  // namespace nitro
