// What tools driving the page (web/test) may ask the running game between frames: the
// browser's counterparts of an automation script's names. Each answers in text; an empty
// answer means "not there". Called from JavaScript with Module.ccall (ARCHITECTURE.md §10).
#include <emscripten/emscripten.h>

#include <string>

#include "WebFrameTimes.h"
#include "core/Text.h"
#include "input/Input.h"
#include "render/RenderSystem.h"
#include "scene/Engine.h"
#include "scene/GameObject.h"
#include "scene/Transform.h"
#include "settings/SettingsSystem.h"
#include "ui/PressPoint.h"

using namespace nitro;

namespace {

// The answer lives until the next call; JavaScript copies it at once.
const char* answer(std::string text) {
    static std::string kept;
    kept = std::move(text);
    return kept.c_str();
}

}  // namespace

extern "C" {

// "X Y W H": where a press on the active object `name` lands, in screen pixels with the origin
// at the bottom left, on a screen of W x H pixels (the canvas's drawing buffer).
EMSCRIPTEN_KEEPALIVE const char* nitro_locate(const char* name) {
    if (!Engine::exists() || !name) return answer("");
    std::string why;
    auto at = pressPointOf(name, why);
    RenderSystem* render = RenderSystem::find();
    if (!at || !render) return answer("");
    return answer(str(at->screen.x, " ", at->screen.y, " ", render->screenWidth(), " ",
                      render->screenHeight()));
}

// The stored value of a settings key, as text.
EMSCRIPTEN_KEEPALIVE const char* nitro_setting(const char* key) {
    SettingsStore* store = SettingsSystem::running();
    if (!store || !key) return answer("");
    auto kind = store->kindOf(key);
    if (!kind) return answer("");
    switch (*kind) {
        case SettingKind::Int:
            return answer(std::to_string(store->getInt(key)));
        case SettingKind::Float:
            return answer(toText(store->getFloat(key)));
        case SettingKind::String:
            return answer(store->getString(key));
    }
    return answer("");
}

// "X Y Z": the world position of the first active object tagged `tag`.
EMSCRIPTEN_KEEPALIVE const char* nitro_position(const char* tag) {
    if (!Engine::exists() || !tag) return answer("");
    GameObject* g = GameObject::findWithTag(tag);
    if (!g) return answer("");
    Vec3 p = g->transform().position();
    return answer(str(p.x, " ", p.y, " ", p.z));
}

// "NAME FRAMES SECONDS TILT": the scene, the frames run and the unscaled seconds since the
// start, and the accelerometer x the game reads.
EMSCRIPTEN_KEEPALIVE const char* nitro_state() {
    if (!Engine::exists()) return answer("");
    Engine& e = Engine::current();
    return answer(str(e.activeSceneName(), " ", e.time().frameCount, " ", e.time().unscaledTime,
                      " ", Input::acceleration().x));
}

// "INTERVAL WORK;...": the frames since the last call (at most the last 600), in milliseconds:
// from one frame's start to the next's, and how long the game's frame took.
EMSCRIPTEN_KEEPALIVE const char* nitro_frame_times() { return answer(WebFrameTimes::take()); }

}  // extern "C"
