// Every screen of the interface shows all of its pictures, buttons and texts whole on phones of
// 9:16 to 9:20 and on a tablet: the in-run display, the pause, end and loading covers, the
// tutorial and every menu screen, from the real data.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/Text.h"
#include "game/RacerRig.h"
#include "render/Camera.h"
#include "render/ParticleSystem.h"
#include "render/Renderer.h"
#include "render/Screen.h"
#include "render/ViewAnchor.h"
#include "scene/GameObject.h"

using namespace nitro;
using namespace nitro::test;

namespace {

struct ScreenShape {
    int width, height;
};
constexpr ScreenShape kShapes[] = {{640, 1136}, {540, 1170}, {540, 1200}, {768, 1024}};

std::string pathOf(const GameObject& g) {
    std::string p = g.name();
    for (const Transform* t = g.transform().parent(); t; t = t->parent())
        p = t->gameObject().name() + "/" + p;
    return p;
}

bool fillsTheView(const GameObject& g) {
    const ViewAnchor* a = g.getComponent<ViewAnchor>();
    return a && a->anchor == ViewEdge::Fill;
}

// The names of everything drawn under `root` that the camera shows cut by the screen's edges
// (particles and pictures stretched over the whole view excepted), and how many were looked at.
int cutOff(GameObject& root, Camera& camera, std::vector<std::string>& out) {
    const float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
    int looked = 0;
    for (Renderer* r : root.getComponentsInChildren<Renderer>()) {
        if (!r->isActiveAndEnabled() || dynamic_cast<ParticleSystem*>(r) ||
            fillsTheView(r->gameObject()))
            continue;
        Bounds b;
        if (!r->bounds(b)) continue;
        ++looked;
        const Vec3 lo = camera.worldToScreenPoint(b.min()), hi = camera.worldToScreenPoint(b.max());
        constexpr float kSlack = 0.5f;  // pixels
        if (std::min(lo.x, hi.x) < -kSlack || std::max(lo.x, hi.x) > w + kSlack ||
            std::min(lo.y, hi.y) < -kSlack || std::max(lo.y, hi.y) > h + kSlack)
            out.push_back(
                str(pathOf(r->gameObject()), " at x ", lo.x, "..", hi.x, ", y ", lo.y, "..", hi.y));
    }
    return looked;
}

class InterfaceFit : public ::testing::TestWithParam<ScreenShape> {
  protected:
    // The object at `path` ("Root/Child/..."), active or not.
    GameObject* at(const std::string& path) {
        const size_t slash = path.find('/');
        const std::string root = path.substr(0, slash);
        for (GameObject* g : t.scene().rootObjects()) {
            if (g->name() != root) continue;
            if (slash == std::string::npos) return g;
            Transform* child = g->transform().find(path.substr(slash + 1));
            return child ? &child->gameObject() : nullptr;
        }
        return nullptr;
    }
    void SetUp() override { Screen::setResolution(GetParam().width, GetParam().height, false); }
    // Shows `screen` alone among `screens` for `seconds`, then looks at it.
    void look(const std::string& screen, const std::vector<std::string>& screens, float seconds) {
        for (const std::string& s : screens)
            if (GameObject* g = at(s)) g->setActive(s == screen);
        GameObject* g = at(screen);
        ASSERT_NE(g, nullptr) << screen;
        t.seconds(seconds);
        g->setActive(true);
        Camera* ui = at(camera)->getComponent<Camera>();
        std::vector<std::string> cut;
        EXPECT_GT(cutOff(*g, *ui, cut), 0) << screen;
        for (const std::string& c : cut) ADD_FAILURE() << screen << ": " << c;
    }
    QuietLog quiet;
    GameTestEngine t;
    std::string camera = "UICamera";
};

}  // namespace

TEST_P(InterfaceFit, EveryMenuScreenIsWhole) {
    t.load("MainMenu");
    t.frames(1);
    const std::vector<std::string> screens = {"MainMenu",       "BIKESelection", "BuyPopUp",
                                              "LevelSelection", "Loading",       "Store",
                                              "InAppMenu",      "FreeCoins"};
    for (const std::string& s : screens) look(s, screens, 0.1f);
}

TEST_P(InterfaceFit, TheInRunDisplayPauseEndAndLoadingScreensAreWhole) {
    t.load("highWayGameplay");
    camera = "Gameplay/InRunUI/UICamera";
    look("Gameplay/InRunUI/Tutorial", {}, 2);  // the tilt hint has popped up
    look("Gameplay/InRunUI/HUD", {}, 2);
    const std::vector<std::string> covers = {
        "Gameplay/InRunUI/PauseMenu", "Gameplay/InRunUI/GameEndMenu", "Gameplay/InRunUI/Loading"};
    look("Gameplay/InRunUI/PauseMenu", covers, 0.1f);
    look("Gameplay/InRunUI/GameEndMenu", covers, 6);  // its buttons have slid in
    look("Gameplay/InRunUI/Loading", covers, 0.1f);
}

INSTANTIATE_TEST_SUITE_P(Shapes, InterfaceFit, ::testing::ValuesIn(kShapes),
                         [](const ::testing::TestParamInfo<ScreenShape>& info) {
                             return str(info.param.width, "x", info.param.height);
                         });
