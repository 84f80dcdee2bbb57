// The browser's entry point. The page (web/index.html) starts the module with the command
// line it builds; the browser then calls one frame of the game per animation frame.
#include <emscripten/emscripten.h>

#include <string>
#include <vector>

#include "App.h"
#include "WebFrameTimes.h"

namespace {

nitro::App gApp;  // lives as long as the page

// The page shows the end of the game (a quit, a data error) instead of a frozen picture.
void tellPageEnded(int code) {
    EM_ASM(
        {
            if (Module.onGameEnded) Module.onGameEnded($0);
        },
        code);
}

void step(void*) {
    const double started = emscripten_get_now();
    const bool more = gApp.frame();
    nitro::WebFrameTimes::record(started, emscripten_get_now());
    if (more) return;
    emscripten_cancel_main_loop();
    tellPageEnded(gApp.finish());
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    if (auto code = gApp.start(args)) {
        tellPageEnded(*code);
        return *code;
    }
    // Without a canvas context (WebGL 2 switched off or blocked) there is nothing to show.
    if (!gApp.windowed()) {
        EM_ASM({
            if (Module.onNoWebGL2) Module.onNoWebGL2();
        });
        return 1;
    }
    // 0 frames per second: the browser's own pace (requestAnimationFrame). Never returns.
    emscripten_set_main_loop_arg(step, nullptr, 0, true);
    return 0;
}
