#pragma once
// A headless engine with input, rendering, the screen interface and the services, for the
// platform services' tests: the local providers' screens can be pressed by name.

#include <string>

#include "input/Input.h"
#include "input/InputModule.h"
#include "render/RenderModule.h"
#include "services/ServicesModule.h"
#include "support/TestEngine.h"
#include "ui/PressPoint.h"
#include "ui/UiModule.h"

namespace nitro::test {

inline TestEngineOptions servicesOptions(std::string assetDir = NITRO_TEST_ASSET_DIR) {
    TestEngineOptions o;
    o.assetDir = std::move(assetDir);
    o.install = [](Engine& e) {
        registerRenderTypes();
        registerUiTypes();
        registerServicesTypes();
        installInputSystem(e);
        installServicesSystem(e);
        installRenderSystem(e);
        installUiSystem(e);
    };
    return o;
}

// Every service back at its start-up state before and after each test.
class ServicesTest : public ::testing::Test {
  protected:
    ServicesTest() { resetServices(); }
    ~ServicesTest() override { resetServices(); }

    bool shown(const std::string& name) {
        std::string why;
        return pressPointOf(name, why).has_value();
    }
    // Presses the named element and releases it the next frame (two frames).
    bool tap(const std::string& name) {
        std::string why;
        auto at = pressPointOf(name, why);
        if (!at) return false;
        Input::system()->feed().pointerDown(at->screen);
        t.frames(1);
        Input::system()->feed().pointerUp(at->screen);
        t.frames(1);
        return true;
    }
    void backKey() {
        Input::system()->feed().keyDown(Key::Escape);
        t.frames(1);
        Input::system()->feed().keyUp(Key::Escape);
        t.frames(1);
    }

    TestEngine t{servicesOptions()};
};

}  // namespace nitro::test

using ServicesTest = nitro::test::ServicesTest;
