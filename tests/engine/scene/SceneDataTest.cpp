/*
 * Loads scenes and templates written as JSON and checks the live objects, references and errors
 * that come out. Each test writes its files into a temporary directory, starts a TestEngine on it
 * and loads scenes by name, so a scene must be written before it is asked for. The fixture
 * supplies two shared templates, a car that nests a wheel twice, and registers the Car component
 * whose fields take the values under test. Later tests cover failed loads followed by good ones,
 * and the moment at which a requested scene replaces the current one.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "scene/DataNode.h"
#include "scene/Describe.h"
#include "scene/Engine.h"
#include "scene/Prefab.h"
#include "support/TestEngine.h"

using namespace nitro;

namespace {

// Data names these values as text. The names are tied to the numbers by addEnum in SetUp, so a
// value added here must be added there as well.
enum class Mode { Slow = 0, Fast = 1 };

// Not a component, just a struct that describes its own fields, which is enough for a list of them
// to be read from an array of JSON objects.
struct Threshold {
    std::string label;
    int score = 0;
    static void describe(Describe<Threshold>& d) {
        d.field("label", &Threshold::label).field("score", &Threshold::score);
    }
};

// Gathers the kinds of field that scene data can fill: numbers, enums, vectors, colours,
// references, templates and lists. A key that is not described below is refused as an unknown
// field, as the "sped" case shows.
struct Car : Behaviour {
    float speed = 1;
    Mode mode = Mode::Slow;
    Vec3 offset;
    Color tint;
    Ref<Transform> wheel;
    Ref<GameObject> target;
    // The data gives the path of an object, and the reference ends up on that object's Car
    // component.
    Ref<Car> buddy;
    std::vector<Ref<Transform>> wheels;
    std::vector<std::shared_ptr<Prefab>> spawns;
    std::vector<Threshold> thresholds;
    static void describe(Describe<Car>& d) {
        d.field("speed", &Car::speed)
            .field("mode", &Car::mode)
            .field("offset", &Car::offset)
            .field("tint", &Car::tint)
            .field("wheel", &Car::wheel)
            .field("target", &Car::target)
            .field("buddy", &Car::buddy)
            .field("wheels", &Car::wheels)
            .field("spawns", &Car::spawns)
            .field("thresholds", &Car::thresholds);
    }
};

class SceneDataTest : public ::testing::Test {
  protected:
    void SetUp() override {
        TypeRegistry::instance().add<Car>("Car");
        // The type name given here is the one that appears in the error for a bad value, "unknown
        // Mode".
        TypeRegistry::instance().addEnum<Mode>("Mode", {{"Slow", 0}, {"Fast", 1}});
        dir_ = test::makeTempDir("scenedata");
        // A layer's number is its place in the list counted from 0, so "UI" in sixth place becomes
        // 5. Main is the one scene in the build list; others can be loaded but have index -1.
        write("build.json", R"({"scenes": ["Main"], "layers": ["Default", "", "", "", "", "UI"]})");
        write("templates/wheel.json", R"({"name": "Wheel", "scale": [0.5, 0.5, 0.5]})");
        // Both children come from the same template and are told apart by the name and position
        // given here. The wheel paths in the component refer to those new names, not to "Wheel".
        write("templates/car.json", R"({
            "name": "Car", "tag": "trafficCar",
            "components": [{"type": "Car", "speed": 12, "wheel": "Front", "wheels": ["Front", "Back"], "target": ""}],
            "children": [{"template": "templates/wheel.json", "name": "Front", "position": [0, 0, 1]},
                         {"template": "templates/wheel.json", "name": "Back", "position": [0, 0, -1]}]})");
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }
    void write(const std::string& rel, const std::string& text) {
        test::writeFile(dir_, rel, text);
    }
    std::string dir_;
};

}  // namespace

TEST_F(SceneDataTest, NestedTemplatesOverridesAndReferences) {
    // Three levels of data meet here: the wheel template, the car template and the scene. The
    // scene changes a component's fields under the component's type name, and reaches a child
    // through its path in "overrides".
    write("scenes/Main.json", R"({"objects": [
        {"name": "Lead", "template": "templates/car.json", "position": [3, 0, 0], "layer": "UI",
         "Car": {"speed": 30, "mode": "Fast", "offset": [1, 2, 3], "tint": "#ff000080", "buddy": "Other",
                 "spawns": ["templates/wheel.json"], "thresholds": [{"label": "a", "score": 5}]},
         "overrides": {"Back": {"active": false, "position": [0, 0, -2]}}},
        {"name": "Other", "template": "templates/car.json"}]})");
    test::TestEngine t{{.assetDir = dir_}};
    t.engine().loadSceneNow("Main");
    EXPECT_EQ(t.engine().activeSceneName(), "Main");
    EXPECT_EQ(t.engine().activeSceneIndex(), 0);
    GameObject* lead = GameObject::find("Lead");
    ASSERT_NE(lead, nullptr);
    EXPECT_EQ(lead->layer(), 5);
    EXPECT_EQ(lead->tag(), "trafficCar");
    Car* car = lead->getComponent<Car>();
    // The scene's 30 wins over the template's 12.
    EXPECT_EQ(car->speed, 30);
    EXPECT_EQ(car->mode, Mode::Fast);
    EXPECT_EQ(car->offset, (Vec3{1, 2, 3}));
    // The last two hex digits are the alpha: 0x80 is 128, so about 0.502 of 255.
    EXPECT_NEAR(car->tint.a, 128 / 255.0f, 1e-6);
    // Paths inside the template resolve inside this copy; the scene's path reaches the other car.
    EXPECT_EQ(car->wheel.get(), lead->transform().find("Front"));
    EXPECT_EQ(car->target.get(), lead);
    ASSERT_EQ(car->wheels.size(), 2u);
    // The buddy is named by Lead, but the object comes later in the file, so references cannot be
    // settled until the objects they name exist.
    EXPECT_EQ(car->buddy.get(), GameObject::find("Other")->getComponent<Car>());
    EXPECT_FALSE(lead->transform().find("Back")->gameObject().activeSelf());
    EXPECT_EQ(lead->transform().find("Back")->localPosition(), (Vec3{0, 0, -2}));
    // Set in the wheel template and mentioned nowhere above it, so it must come through both
    // levels of nesting unchanged.
    EXPECT_EQ(lead->transform().find("Front")->localScale(), (Vec3{0.5f, 0.5f, 0.5f}));
    EXPECT_EQ(car->thresholds.at(0).score, 5);

    // A copy of the template gets its own wheels; a copy of a live scene object too.
    GameObject* spawned =
        t.scene().instantiate(*car->spawns.at(0), Vec3{0, 0, 50}, Quat::identity());
    EXPECT_EQ(spawned->name(), "Wheel");
    GameObject* copy = t.scene().instantiate(*lead, Vec3{9, 0, 0}, Quat::identity());
    Car* copyCar = copy->getComponent<Car>();
    // A reference to something inside the copied object is turned to the matching part of the
    // copy.
    EXPECT_EQ(copyCar->wheel.get(), copy->transform().find("Front"));
    // A reference that leads outside the copied object is left alone, so both cars share one
    // buddy.
    EXPECT_EQ(copyCar->buddy.get(), car->buddy.get());
    EXPECT_EQ(copy->transform().position(), (Vec3{9, 0, 0}));
}

TEST_F(SceneDataTest, ErrorsNameTheFileAndTheJsonPath) {
    // A scene that must fail, with the file and JSON path the error must name and a part of its
    // message. The file is not always the scene: a missing template is reported under its own
    // name.
    struct Case {
        const char* scene;
        const char* file;
        const char* path;
        const char* words;
    } cases[] = {
        {R"({"objects": [{"components": [{"type": "Nope"}]}]})", "scenes/Main.json",
         "/objects/0/components/0/type", "unknown component type"},
        {R"({"objects": [{"components": [{"type": "Car", "sped": 1}]}]})", "scenes/Main.json",
         "/objects/0/components/0/sped", "unknown field"},
        {R"({"objects": [{"components": [{"type": "Car", "speed": "fast"}]}]})", "scenes/Main.json",
         "/objects/0/components/0/speed", "expected a number"},
        {R"({"objects": [{"components": [{"type": "Car", "wheel": "Nowhere/Wheel"}]}]})",
         "scenes/Main.json", "/objects/0/components/0/wheel", "no object at path"},
        {R"({"objects": [{"components": [{"type": "Car", "mode": "Medium"}]}]})",
         "scenes/Main.json", "/objects/0/components/0/mode", "unknown Mode"},
        {R"({"objects": [{"template": "templates/missing.json"}]})", "templates/missing.json", "",
         "cannot open"},
        {R"({"objects": [{"name": "x", "speed": 3}]})", "scenes/Main.json", "/objects/0/speed",
         "unknown key"},
        {R"({"objects": [{"template": "templates/car.json", "overrides": {"Middle": {}}}]})",
         "scenes/Main.json", "/objects/0/overrides/Middle", "no object at"},
        {R"({"objects": [ {"name": 1, } ]})", "scenes/Main.json", "", "invalid JSON at line 1"},
    };
    for (auto& c : cases) {
        // The scene is rewritten and a new engine started for each case, so nothing from one
        // failure can reach the next.
        write("scenes/Main.json", c.scene);
        test::TestEngine t{{.assetDir = dir_}};
        try {
            t.engine().loadSceneNow("Main");
            // Records the failure without leaving the loop, so the remaining cases still run.
            ADD_FAILURE() << "loaded: " << c.scene;
        } catch (const DataError& e) {
            EXPECT_EQ(e.file(), c.file) << c.scene;
            EXPECT_EQ(e.path(), c.path) << c.scene;
            EXPECT_NE(std::string(e.what()).find(c.words), std::string::npos) << e.what();
        }
        // Objects made before the faulty entry was reached must be gone too, so a failed load
        // never leaves half a scene.
        EXPECT_EQ(t.scene().objectCount(), 0u) << "a failed load leaves nothing behind";
    }
}

// Keeps one engine throughout, so the failures and the later success go through the same caches.
TEST_F(SceneDataTest, TemplatesReadAheadFailInTheOrderTheSceneNamesThemAndAreReadAfreshLater) {
    // Both are read ahead at once; the first the compiler reaches is the one reported.
    write("templates/a.json", R"({"name": "A", "components": [ ]]})");
    write("templates/b.json", R"({"name": )");
    write("scenes/Main.json", R"({"objects": [{"template": "templates/a.json"},
                                              {"template": "templates/b.json"}]})");
    test::TestEngine t{{.assetDir = dir_}};
    // Both files are broken, and whichever is read first must not decide the error. Repeating the
    // load makes a result that depends on timing more likely to show.
    for (int round = 0; round < 3; ++round) {
        try {
            t.engine().loadSceneNow("Main");
            FAIL() << "loaded";
        } catch (const DataError& e) {
            EXPECT_EQ(e.file(), "templates/a.json");
            EXPECT_NE(std::string(e.what()).find("invalid JSON at line 1"), std::string::npos);
        }
    }
    write("templates/a.json", R"({"name": "A"})");
    write("templates/b.json",
          R"({"name": "B", "children": [{"template": "templates/wheel.json"}]})");
    // The repaired files must be read again. Had the failed reads been remembered, this load would
    // throw the old error.
    t.engine().loadSceneNow("Main");
    EXPECT_NE(GameObject::find("A"), nullptr);
    // The nested entry gives no name of its own, so the child keeps the name from the wheel
    // template.
    EXPECT_NE(GameObject::find("B/Wheel"), nullptr);
}

TEST_F(SceneDataTest, BadTemplateValueIsCaughtWhenTheTemplateLoads) {
    write("templates/bad.json",
          R"({"name": "Bad", "components": [{"type": "Car", "wheel": "NoSuchChild"}]})");
    // The scene merely refers to the template and never makes a copy of it, so the fault must be
    // found on loading and not at the first spawn.
    write("scenes/Main.json", R"({"objects": [{"name": "Spawner",
        "components": [{"type": "Car", "spawns": ["templates/bad.json"]}]}]})");
    test::TestEngine t{{.assetDir = dir_}};
    try {
        t.engine().loadSceneNow("Main");
        FAIL() << "loaded";
    } catch (const DataError& e) {
        EXPECT_EQ(e.file(), "templates/bad.json");
        // The path starts at the root of the template's own file, not at the scene entry that
        // refers to it.
        EXPECT_EQ(e.path(), "/components/0/wheel");
    }
}

TEST_F(SceneDataTest, RequestedLoadsHappenAtTheEndOfTheFrameAndKeepPersistentObjects) {
    write("scenes/Main.json", R"({"objects": [{"name": "A"}]})");
    write("scenes/Next.json", R"({"objects": [{"name": "B"}]})");
    test::TestEngine t{{.assetDir = dir_}};
    t.engine().loadSceneNow("Main");
    GameObject* keep = t.scene().createObject("Keeper");
    // Marks the object to survive the scene change; without it, Keeper would go the way of A.
    dontDestroyOnLoad(*keep);
    SceneManager::loadScene("Next");
    // The request has only been noted so far. Code that asks for a scene can go on using the
    // current objects until the frame ends.
    EXPECT_NE(GameObject::find("A"), nullptr);
    t.frames(1);
    EXPECT_EQ(GameObject::find("A"), nullptr);
    EXPECT_NE(GameObject::find("B"), nullptr);
    EXPECT_NE(GameObject::find("Keeper"), nullptr);
    EXPECT_EQ(t.engine().activeSceneIndex(), -1);  // not in the build list

    // Asked for between frames: read during the next frame, switched at its end.
    SceneManager::loadSceneAsync("Main");
    EXPECT_EQ(t.engine().activeSceneName(), "Next");
    t.frames(1);
    EXPECT_EQ(t.engine().activeSceneName(), "Main");
    EXPECT_NE(GameObject::find("A"), nullptr);
}

TEST_F(SceneDataTest, ASceneWithoutObjectsLoadsAndReplacesTheLastOne) {
    write("scenes/Main.json", R"({"objects": [{"name": "Old"}]})");
    write("scenes/Empty.json", R"({"objects": []})");
    test::TestEngine t{{.assetDir = dir_}};
    t.engine().loadSceneNow("Main");
    t.engine().loadSceneNow("Empty");
    // A scene with no objects is a valid scene and not a failed load: it becomes the active one
    // and Old is removed.
    EXPECT_EQ(t.engine().activeSceneName(), "Empty");
    EXPECT_EQ(t.scene().objectCount(), 0u);
    // Runs a frame with nothing in the scene, to show that the engine copes with that too.
    t.frames(1);
}
