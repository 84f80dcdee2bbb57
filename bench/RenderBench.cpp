// Renderer throughput: 1,000 mesh objects (50 distinct low-poly meshes, 20 materials) drawn
// off-screen at 1280 x 720, beside a plain OpenGL loop over the same triangles. Prints frames
// per second, draw calls and triangles per frame, and the renderer's time over the plain loop's.

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <memory>
#include <vector>

#include "MedianReporter.h"
#include "core/Log.h"
#include "core/Random.h"
#include "render/Camera.h"
#include "render/GlBaseline.h"
#include "render/Light.h"
#include "render/Material.h"
#include "render/MeshFilter.h"
#include "render/MeshRenderer.h"
#include "render/RenderModule.h"
#include "render/RenderSystem.h"
#include "render/Screen.h"
#include "scene/Engine.h"
#include "scene/SceneTypes.h"

using namespace nitro;

namespace {

constexpr int kObjects = 1000, kMeshes = 50, kMaterials = 20, kWidth = 1280, kHeight = 720;

// A closed prism with `sides` faces around, 4 * sides - 4 triangles, low-poly like props.
std::shared_ptr<Mesh> prism(int sides, float height, float twist) {
    std::vector<Vec3> v;
    std::vector<uint32_t> t;
    // Each call appends one ring of `sides` corners, radius 0.5, at height y. The index arithmetic
    // below needs the bottom ring first: bottom corners are 0 to n - 1, top corners n to 2n - 1.
    auto ring = [&](float y, float turn) {
        for (int i = 0; i < sides; ++i) {
            float a = 2 * kPi * i / sides + turn;
            v.push_back({0.5f * std::cos(a), y, 0.5f * std::sin(a)});
        }
    };
    ring(-height * 0.5f, 0);
    ring(height * 0.5f, twist);
    auto n = static_cast<uint32_t>(sides);
    for (uint32_t i = 0; i < n; ++i) {
        // Wraps the last face back to the first corner: with 3 sides, i = 2 gives j = 0.
        uint32_t j = (i + 1) % n;
        t.insert(t.end(), {i, n + j, j, i, n + i, n + j});
    }
    // Closes both ends with fans of n - 2 triangles, the top in reverse order so that it faces the
    // other way. With 3 sides that makes 6 side triangles plus 2 caps, 8 in all.
    for (uint32_t i = 1; i + 1 < n; ++i) {
        t.insert(t.end(), {0, i, i + 1});
        t.insert(t.end(), {n, n + i + 1, n + i});
    }
    // Flat faces: give every triangle its own corners so normals do not blend across edges.
    std::vector<Vec3> fv;
    std::vector<uint32_t> ft;
    // Afterwards the indices simply count up and no corner is shared: 8 triangles give 24
    // vertices.
    for (uint32_t idx : t) {
        ft.push_back(static_cast<uint32_t>(fv.size()));
        fv.push_back(v[idx]);
    }
    auto m = std::make_shared<Mesh>();
    m->setVertices(std::move(fv));
    m->setTriangles(std::move(ft));
    m->recalculateNormals();
    return m;
}

// The scene that all benchmarks here share, held in two forms: engine objects for the renderer and
// a flat list for the plain loop. The raw pointers refer to things reached through the engine,
// which is declared first and so destroyed last.
struct World {
    std::unique_ptr<Engine> engine;
    RenderSystem* rs = nullptr;
    Camera* camera = nullptr;
    Light* light = nullptr;
    std::vector<std::shared_ptr<Mesh>> meshes;
    std::vector<GlBaseline::Object> objects;
    std::unique_ptr<GlBaseline> baseline;
    bool gpu = false;

    World() {
        Log::setConsoleEnabled(false);
        registerSceneTypes();
        registerRenderTypes();
        // A fixed seed repeats the same colours, meshes, angles and sizes in each run. Adding or
        // moving a draw changes the ones after it.
        Random::seed(7);
        EngineOptions eo;
        eo.headless = true;
        engine = std::make_unique<Engine>(eo);
        installRenderSystem(*engine);
        rs = RenderSystem::find(*engine);
        rs->setResolution(kWidth, kHeight, false);
        Scene& scene = engine->scene();

        GameObject* cam = scene.createObject("Camera");
        cam->transform().setPosition({0, 18, -32});
        cam->transform().setEulerAngles({32, 0, 0});
        camera = cam->addComponent<Camera>();
        camera->clearFlags = CameraClearFlags::SolidColor;
        camera->farClipPlane = 200;
        GameObject* sun = scene.createObject("Sun");
        sun->transform().setEulerAngles({50, -30, 0});
        light = sun->addComponent<Light>();

        // Sides run from 3 to 27 twice: the first 25 meshes are tall and straight, the next 25 low
        // and twisted. Meshes 0 and 25 both have 3 sides but differ in height and twist.
        for (int i = 0; i < kMeshes; ++i)
            meshes.push_back(prism(3 + i % 25, i < 25 ? 1.6f : 0.7f, i < 25 ? 0.0f : 0.4f));
        std::vector<std::shared_ptr<Material>> materials;
        for (int i = 0; i < kMaterials; ++i) {
            auto m = std::make_shared<Material>(Shader::standard());
            m->setColor(Color(Random::range(0.2f, 1.0f), Random::range(0.2f, 1.0f),
                              Random::range(0.2f, 1.0f)));
            materials.push_back(m);
        }
        // A field of props filling the view: 40 across, 25 deep.
        for (int k = 0; k < kObjects; ++k) {
            // Both numbers index vectors, so they must stay below kMeshes and kMaterials.
            int mesh = Random::range(0, kMeshes), mat = Random::range(0, kMaterials);
            GameObject* g = scene.createObject("Prop");
            const int column = k % 40, row = k / 40;
            // Subtracting 19.5 centres the 40 columns on x = 0, from -21.45 to 21.45. Rows run
            // away from the camera, from z = 0 to 38.4.
            Vec3 p{(column - 19.5f) * 1.1f, 0.5f, row * 1.6f};
            g->transform().setPosition(p);
            g->transform().setEulerAngles({0, Random::range(0.0f, 360.0f), 0});
            float s = Random::range(0.7f, 1.2f);
            g->transform().setLocalScale({s, s, s});
            g->addComponent<MeshFilter>()->setSharedMesh(meshes[mesh]);
            g->addComponent<MeshRenderer>()->setSharedMaterial(materials[mat]);
            // Has to follow the position, rotation and scale calls, so that the plain loop gets
            // the finished matrix.
            objects.push_back({mesh, g->transform().localToWorldMatrix(), materials[mat]->color()});
        }
        engine->frame(1 / 60.0f);  // goes live, visibility runs once
        gpu = rs->prepareGpu();
        // Without a GPU the baseline stays null, so anything that draws must check `gpu` first.
        if (!gpu) return;
        baseline = GlBaseline::create(kWidth, kHeight);
        // Added in vector order, because each object names its mesh by its index in `meshes`.
        for (auto& m : meshes) baseline->addMesh(*m);
        baseline->setObjects(objects);
    }

    void drawBaseline() {
        // The cast keeps the aspect ratio at 1.78; integer division would give 1.
        Mat4 vp = camera->projectionMatrixFor(static_cast<float>(kWidth) / kHeight) *
                  camera->worldToCameraMatrix();
        baseline->drawFrame(vp, light->transform().forward(), light->color,
                            Color(0.21f, 0.23f, 0.26f), camera->backgroundColor);
    }
};

World& world() {
    // Built on the first call, which each benchmark makes before its timed loop, so the setup is
    // not measured.
    static World w;
    return w;
}

void BM_Renderer(benchmark::State& state) {
    World& w = world();
    if (!w.gpu) {
        state.SkipWithError("no off-screen OpenGL");
        return;
    }
    FrameStats s;
    // Keeps only the last frame's statistics, which the two counters below report.
    for (auto _ : state) s = w.rs->drawFrameAndWait();
    state.counters["fps"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["drawCalls"] = s.drawCalls;
    state.counters["triangles"] = s.triangles;
}
// Rated by wall-clock time, since CPU time would leave out time spent blocked waiting for the
// frame.
BENCHMARK(BM_Renderer)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3);

void BM_PlainGL(benchmark::State& state) {
    World& w = world();
    if (!w.gpu) {
        state.SkipWithError("no off-screen OpenGL");
        return;
    }
    for (auto _ : state) w.drawBaseline();
    state.counters["fps"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["drawCalls"] = w.baseline->drawCalls();
    state.counters["triangles"] = w.baseline->triangles();
}
BENCHMARK(BM_PlainGL)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3);

// The CPU side alone: the frame's visibility step for 1,000 renderers and one camera.
void BM_VisibilityStep(benchmark::State& state) {
    World& w = world();
    // Needs no `gpu` check, as nothing is drawn.
    for (auto _ : state) w.rs->visibility();
}
BENCHMARK(BM_VisibilityStep)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    bench::initializeRepeated(argc, argv);
    bench::MedianReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const double renderer = reporter.median("BM_Renderer"), plain = reporter.median("BM_PlainGL");
    // The ratio needs both medians, so a run that yields only one of them prints none. For
    // example, 3 ms against 2 ms prints 1.50.
    if (renderer > 0 && plain > 0)
        std::printf(
            "renderer / plain OpenGL frame time: %.2f (target <= 1.5; medians of %zu and %zu "
            "runs)\n",
            renderer / plain, reporter.repetitions("BM_Renderer"),
            reporter.repetitions("BM_PlainGL"));
    benchmark::Shutdown();
    return 0;
}
