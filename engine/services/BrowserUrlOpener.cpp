#include "services/BrowserUrlOpener.h"

#include <emscripten/emscripten.h>

namespace nitro {

namespace {

// The new tab gets no handle on the game's page ("noopener"), and so the page none on the
// tab: whether a pop-up blocker stopped it cannot be told.
EM_JS(void, openInNewTab, (const char* url),
      { window.open(UTF8ToString(url), "_blank", "noopener"); });

}  // namespace

bool BrowserUrlOpener::open(const std::string& url) {
    openInNewTab(url.c_str());
    return true;
}

}  // namespace nitro
