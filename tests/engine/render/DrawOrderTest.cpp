#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "RenderTestSupport.h"
#include "render/Camera.h"
#include "render/DrawList.h"
#include "render/Image.h"
#include "render/Material.h"
#include "render/MeshFilter.h"
#include "render/MeshRenderer.h"
#include "render/RenderSettings.h"
#include "render/Screen.h"
#include "render/Shader.h"
#include "render/Texture.h"
#include "scene/GameObject.h"

using namespace nitro;

namespace {

std::shared_ptr<Material> material(const char* shader, int queue = -1) {
    auto m = std::make_shared<Material>(Shader::find(shader));
    if (queue >= 0) m->setRenderQueue(queue);
    return m;
}

}  // namespace

// The camera stands at the origin looking down +z.
TEST(DrawOrder, OpaqueNearestFirstPerShaderThenBackgroundThenTransparentBackToFront) {
    auto lit = material("Standard"), unlit = material("Unlit"),
         backdrop = material("Unlit/Transparent", 1000), glass = material("Unlit/Transparent");
    std::vector<std::shared_ptr<Mesh>> meshes;
    for (int i = 0; i < 7; ++i) {
        auto m = std::make_shared<Mesh>();  // one of its own each, so none batch together
        m->setVertices({{0, 0, 0}, {0, 1, 0}, {1, 0, 0}});
        m->setTriangles({0, 1, 2});
        meshes.push_back(m);
    }
    struct Case {
        const char* name;
        std::shared_ptr<Material> material;
        Bounds box;
    };
    // Added in an order that sorting must undo.
    const std::vector<Case> cases = {
        {"far glass", glass, {{0, 0, 80}, {1, 1, 1}}},
        {"lamp glow", unlit, {{0, 5, 10}, {1, 1, 1}}},  // nearer than its lit housing
        {"backdrop", backdrop, {{0, 0, 60}, {50, 20, 1}}},
        {"ground", lit, {{0, -1, 250}, {400, 0, 250}}},  // under the camera, as big as it gets
        {"housing", lit, {{0, 5, 12}, {1, 1, 1}}},
        {"road", lit, {{0, -0.98f, 250}, {12, 0, 250}}},  // under the camera, on the ground
        {"near glass", glass, {{0, 0, 20}, {1, 1, 1}}},
    };
    DrawQueue q;
    q.reset(RenderView{});
    std::vector<const Mesh*> meshOf;
    for (size_t i = 0; i < cases.size(); ++i) {
        q.add(meshes[i], *cases[i].material, Mat4::identity(), Color::white(), 0, cases[i].box);
        meshOf.push_back(meshes[i].get());
    }
    q.sort();
    std::vector<std::string> order;
    for (const DrawItem& d : q.items())
        for (size_t i = 0; i < cases.size(); ++i)
            if (d.mesh->get() == meshOf[i]) order.push_back(cases[i].name);
    EXPECT_EQ(order, (std::vector<std::string>{"road", "ground", "housing", "lamp glow", "backdrop",
                                               "far glass", "near glass"}));
    EXPECT_EQ(q.items()[3].pass, DrawPass::Opaque);
    EXPECT_EQ(q.items()[4].pass, DrawPass::Background);
    EXPECT_EQ(q.items()[5].pass, DrawPass::Blended);
}

// Equally deep transparent draws in one sorting order (interface panels and their labels,
// sprites on one plane) keep the order they were added in, whatever their meshes' and
// textures' addresses.
TEST(DrawOrder, TransparentTiesKeepTheOrderAdded) {
    auto sprite = material("Sprite");
    std::vector<std::shared_ptr<Mesh>> meshes;
    std::vector<std::shared_ptr<Texture>> textures;
    for (int i = 0; i < 6; ++i) {
        auto m = std::make_shared<Mesh>();
        m->setVertices({{0, 0, 0}, {0, 1, 0}, {1, 0, 0}});
        m->setTriangles({0, 1, 2});
        meshes.push_back(m);
        textures.push_back(std::make_shared<Texture>(1, 1));
    }
    // Added from the highest texture address down, so an address order would reverse them.
    std::vector<size_t> added = {0, 1, 2, 3, 4, 5};
    std::sort(added.begin(), added.end(),
              [&](size_t a, size_t b) { return textures[a].get() > textures[b].get(); });
    DrawQueue q;
    q.reset(RenderView{});
    for (size_t i : added)
        q.add(meshes[i], *sprite, Mat4::identity(), Color::white(), 0, {{0, 0, 5}, {1, 1, 0}},
              &textures[i]);
    q.sort();
    ASSERT_EQ(q.size(), added.size());
    for (size_t k = 0; k < added.size(); ++k)
        EXPECT_EQ(q.items()[k].mesh->get(), meshes[added[k]].get()) << "draw " << k;
}

namespace {

class DrawnOrder : public ::testing::Test {
  protected:
    void SetUp() override {
        if (!test::renderSystem(t).prepareGpu()) GTEST_SKIP() << "no off-screen OpenGL";
        Screen::setResolution(64, 64, false);
        GameObject* cam = t.scene().createObject("Camera");
        camera = cam->addComponent<Camera>();
        camera->clearFlags = CameraClearFlags::Skybox;
        camera->fieldOfView = 60;
        camera->farClipPlane = 500;
        look = t.scene().createObject("Look")->addComponent<RenderSettings>();
        look->skyTopColor = look->skyHorizonColor = Color(0, 0, 1);
    }
    GameObject* quad(const char* name, Vec3 at, float size, const std::shared_ptr<Material>& m,
                     Color c) {
        GameObject* g = t.scene().createObject(name);
        g->transform().setPosition(at);
        g->transform().setLocalScale({size, size, size});
        g->addComponent<MeshFilter>()->setSharedMesh(Mesh::builtin("quad"));
        m->setColor(c);
        g->addComponent<MeshRenderer>()->setSharedMaterial(m);
        return g;
    }
    Color centre() {
        t.frames(1);
        Image img = test::renderSystem(t).renderScreen();
        return img.pixel(32, 32);
    }
    test::TestEngine t{test::renderOptions("")};
    Camera* camera = nullptr;
    RenderSettings* look = nullptr;
};

}  // namespace

TEST_F(DrawnOrder, TheBackgroundStaysBehindNearerOpaqueGeometryAndTheSkyFillsTheRest) {
    // A backdrop nearer than the wall still lies behind it, as when it was drawn first.
    quad("Backdrop", {0, 0, 5}, 100, material("Unlit/Transparent", 1000), Color(0, 1, 0));
    GameObject* wall = quad("Wall", {0, 0, 20}, 4, material("Unlit"), Color(1, 0, 0));
    EXPECT_LT(test::colorDistance(centre(), Color(1, 0, 0)), 0.02f);
    wall->setActive(false);
    EXPECT_LT(test::colorDistance(centre(), Color(0, 1, 0)), 0.02f);
    GameObject::find("Backdrop")->setActive(false);
    EXPECT_LT(test::colorDistance(centre(), Color(0, 0, 1)), 0.02f);  // the sky
}

TEST_F(DrawnOrder, NothingBeyondTheFogIsDrawn) {
    look->fog = true;
    look->fogColor = Color(1, 1, 1);
    look->fogStartDistance = 10;
    look->fogEndDistance = 100;
    GameObject* wall = quad("Wall", {0, 0, 90}, 200, material("Unlit"), Color(1, 0, 0));
    Color fogged = centre();
    EXPECT_GT(fogged.r, 0.9f);  // almost all fog
    EXPECT_GT(fogged.g, 0.8f);
    int drawn = test::renderSystem(t).lastFrameStats().drawCalls;
    wall->transform().setPosition({0, 0, 110});  // wholly past the fog's end
    EXPECT_LT(test::colorDistance(centre(), Color(0, 0, 1)), 0.02f);
    EXPECT_EQ(test::renderSystem(t).lastFrameStats().drawCalls, drawn - 1);
}

// Each surface is drawn by the cheapest build of its shader that gives the same picture: the
// fog must still show on whatever reaches past its start, textured or not.
TEST_F(DrawnOrder, LinearFogShowsTheSameWhicheverBuildDrawsTheSurface) {
    look->fog = true;
    look->fogColor = Color(1, 1, 1);
    look->fogStartDistance = 10;
    look->fogEndDistance = 100;
    struct Case {
        const char* name;
        bool textured;
        float distance, size;
        float fog;  // the share of the fog colour (fog is worked out at the corners)
    };
    const Case cases[] = {
        {"textured, wholly before the fog", true, 5, 2, 0},
        {"untextured, wholly before the fog", false, 5, 2, 0},
        {"textured, its box reaching into the fog", true, 8, 3, 0},
        {"textured, half fogged", true, 55, 2, 0.5f},
        {"untextured, half fogged", false, 55, 2, 0.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto m = material("Unlit");
        if (c.textured) m->setMainTexture(std::make_shared<Texture>(4, 4, Color::white()));
        GameObject* wall = quad("Wall", {0, 0, c.distance}, c.size, m, Color(1, 0, 0));
        EXPECT_LT(test::colorDistance(centre(), Color(1, c.fog, c.fog)), 0.02f);
        t.scene().destroyImmediate(*wall);
    }
}

TEST_F(DrawnOrder, TheSkyGradesFromTheHorizonUp) {
    look->skyHorizonColor = Color(0, 1, 0);
    look->skyTopColor = Color(0, 0, 1);
    t.frames(1);
    Image img = test::renderSystem(t).renderScreen();
    // Level with the camera: the horizon's colour. At the top of a 60 degree view the ray climbs
    // 30 degrees: sin 30 / 0.6 = 0.83 of the way up the curve t (2 - t).
    EXPECT_LT(test::colorDistance(img.pixel(32, 32), Color(0, 1, 0)), 0.03f);
    const float s = 0.5f / 0.6f, up = s * (2 - s);
    EXPECT_LT(test::colorDistance(img.pixel(32, 63), Color(0, 1 - up, up)), 0.03f);
    EXPECT_LT(test::colorDistance(img.pixel(32, 0), Color(0, 1, 0)), 0.03f);  // below: horizon
}
