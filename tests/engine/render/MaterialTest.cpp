/*
 * Follows materials and textures from their descriptions to the renderers that use them. The
 * AssetFolder tests write JSON and pictures into a temporary folder, start an engine on it and
 * load a scene or template, then look at the objects found, the DataError thrown or the log lines
 * captured. The files have to be in place before the load, and the LogCapture has to exist by then
 * to see its warnings. The other tests build materials and procedural textures directly from code
 * or inline JSON.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "RenderTestSupport.h"
#include "core/Log.h"
#include "render/Image.h"
#include "render/Material.h"
#include "render/MeshRenderer.h"
#include "render/ProceduralTexture.h"
#include "render/Shader.h"
#include "render/Sprite.h"
#include "render/SpriteRenderer.h"
#include "render/Texture.h"
#include "scene/Engine.h"
#include "scene/GameObject.h"
#include "scene/Prefab.h"

using namespace nitro;

namespace {

// Gives each test a fresh asset folder. The engines are locals of the test bodies, so they are
// gone before TearDown deletes the files under them.
class AssetFolder : public ::testing::Test {
  protected:
    void SetUp() override {
        registerRenderTypes();
        dir = test::makeTempDir("render-assets");
    }
    void TearDown() override { std::filesystem::remove_all(dir); }
    void write(const std::string& rel, const std::string& text) { test::writeFile(dir, rel, text); }
    std::string dir;
};

DataNode parse(const std::string& json) {
    // The documents are kept until the process ends, so a returned node may go on referring to its
    // document after parse returns.
    static std::vector<std::shared_ptr<const DataDocument>> keep;
    keep.push_back(parseDataText(json, "inline.json"));
    return keep.back()->root;
}

}  // namespace

TEST(MaterialInstances, MaterialCopiesOnFirstUseSharedMaterialsDoNot) {
    test::TestEngine t{test::renderOptions("")};
    auto shared = std::make_shared<Material>(Shader::standard());
    shared->setColor(Color::red());
    GameObject* a = t.scene().createObject("A");
    GameObject* b = t.scene().createObject("B");
    auto* ra = a->addComponent<MeshRenderer>();
    auto* rb = b->addComponent<MeshRenderer>();
    ra->setSharedMaterial(shared);
    rb->setSharedMaterial(shared);

    // The first material() call copies the shared material and puts the copy into the renderer's
    // slot, which is why sharedMaterial() gives the copy from then on.
    std::shared_ptr<Material> own = ra->material();
    EXPECT_NE(own, shared);
    EXPECT_EQ(ra->material(), own);  // one copy, made once
    EXPECT_EQ(ra->sharedMaterial(), own);
    own->setColor(Color::white());
    EXPECT_EQ(shared->color(), Color::red());
    EXPECT_EQ(rb->sharedMaterial()->color(), Color::red());
    // Editing the shared asset reaches every renderer still using it.
    rb->sharedMaterials()[0]->setMainTextureOffset({0.5f, 0});
    // rb has not asked for a copy, so its slot 0 still holds the shared object and the edit lands
    // there.
    EXPECT_EQ(shared->mainTextureOffset(), (Vec2{0.5f, 0}));
    // A new shared list replaces the copy; the next material() copies again.
    ra->setSharedMaterials({shared, shared});
    EXPECT_EQ(ra->sharedMaterial(), shared);
    // Copies are made slot by slot: one shared material in two slots becomes two separate
    // materials, and changing one slot leaves the other alone.
    auto both = ra->materials();
    EXPECT_NE(both[0], shared);
    EXPECT_NE(both[1], shared);
    EXPECT_NE(both[0], both[1]);
    // Colour tweens go through the renderer's own copy.
    rb->setColor(Color(0, 1, 0));
    // rb still held the shared material until setColor, which copied it first; otherwise the
    // shared one would have turned green as well.
    EXPECT_EQ(shared->color(), Color::red());
    EXPECT_EQ(rb->color(), Color(0, 1, 0));
}

TEST(MaterialProperties, NamedColoursTexturesAndQueues) {
    Material m(Shader::find("Transparent/Diffuse"));
    EXPECT_EQ(m.renderQueue(), Shader::kQueueTransparent);
    // A colour that has not been set reads as white.
    EXPECT_EQ(m.getColor("_Color2"), Color::white());
    m.setColor("_Color2", Color::black());
    EXPECT_EQ(m.getColor("_Color2"), Color::black());
    // _MainTex is the property behind the mainTexture calls, so both ways must reach the same
    // offset.
    m.setTextureOffset("_MainTex", {0.25f, 2});
    EXPECT_EQ(m.mainTextureOffset(), (Vec2{0.25f, 2}));
    m.setTextureScale("_DetailTex", {3, 3});
    // Setting a scale alone, with no texture assigned, is enough for the property to exist.
    EXPECT_TRUE(m.hasProperty("_DetailTex"));
    // A queue set on the material wins over the one its shader brings.
    m.setRenderQueue(2000);
    EXPECT_EQ(m.renderQueue(), 2000);
    // Two names lead to one shader, so the ids are compared.
    EXPECT_EQ(Shader::find("Sprites/Default")->id(), Shader::find("Sprite")->id());
    // Looking up an unknown name gives null here; it is the loading of a material description that
    // turns it into a DataError.
    EXPECT_EQ(Shader::find("No/Such"), nullptr);
}

TEST_F(AssetFolder, UnknownShaderNamesTheFileAndJsonPath) {
    write("materials/bad.json", R"({"shader": "Standerd", "color": "#ff0000"})");
    write("scenes/Bad.json", R"({"objects": [{"name": "X", "components": [
        {"type": "MeshFilter", "mesh": "builtin:box"},
        {"type": "MeshRenderer", "materials": ["materials/bad.json"]}]}]})");
    write("scenes/BadInline.json", R"({"objects": [{"name": "X", "components": [
        {"type": "MeshRenderer", "materials": [{"shader": "Glass"}]}]}]})");
    test::TestEngine t{test::renderOptions(dir)};
    try {
        t.engine().loadSceneNow("Bad");
        FAIL() << "loaded";
    } catch (const DataError& e) {
        // The wrong name stands in the material's own file, so the error points there and not at
        // the scene that refers to it.
        EXPECT_EQ(e.file(), "materials/bad.json");
        EXPECT_EQ(e.path(), "/shader");
        EXPECT_NE(e.message().find("Standerd"), std::string::npos);
    }
    try {
        t.engine().loadSceneNow("BadInline");
        FAIL() << "loaded";
    } catch (const DataError& e) {
        EXPECT_EQ(e.file(), "scenes/BadInline.json");
        // An inline material has no file of its own, so the path runs from the scene's root: first
        // object, first component, first material.
        EXPECT_EQ(e.path(), "/objects/0/components/0/materials/0/shader");
    }
}

TEST_F(AssetFolder, MissingPictureFallsBackToWhiteWithOneWarning) {
    write("scenes/Pics.json", R"({"objects": [
        {"name": "A", "components": [{"type": "MeshRenderer", "materials": [{"texture": "textures/none.png"}]}]},
        {"name": "B", "components": [{"type": "MeshRenderer", "materials": [{"texture": "textures/none.png"}]}]},
        {"name": "C", "components": [{"type": "SpriteRenderer", "sprite": "textures/real.png"}]}]})");
    Image img(4, 2, Color::black());
    img.setPixel(0, 0, Color::red());  // bottom left
    ASSERT_TRUE(img.savePng(dir + "/textures/real.png"));
    test::TestEngine t{test::renderOptions(dir)};
    LogCapture log;
    t.engine().loadSceneNow("Pics");
    // A and B both name the missing file, yet only one warning may appear.
    EXPECT_EQ(log.count("warning: texture \"textures/none.png\""), 1);
    auto tex = GameObject::find("A")->getComponent<Renderer>()->sharedMaterial()->mainTexture();
    ASSERT_TRUE(tex);
    EXPECT_EQ(tex->getPixel(1, 1), Color::white());
    auto sprite = GameObject::find("C")->getComponent<SpriteRenderer>()->sprite();
    ASSERT_TRUE(sprite);
    EXPECT_EQ(sprite->texture()->width(), 4);
    // Red has to come back at the bottom left. If only one of saving and loading turned the rows
    // over, it would show up at (0, 1) in this picture of two rows.
    EXPECT_EQ(sprite->texture()->getPixel(0, 0), Color::red());
    EXPECT_EQ(sprite->texture()->getPixel(0, 1), Color::black());
}

TEST_F(AssetFolder, AnOversizedPictureIsRefusedFromItsHeaderBeforeItIsDecoded) {
    // A PNG header that claims 16384 x 16384 (a gigabyte decoded) in a few dozen bytes.
    std::string png = "\x89PNG\r\n\x1a\n";
    // The length is given because the text holds zero bytes, where a plain char pointer would end.
    // The 21 bytes are 4 for the chunk length, 4 for its name and 13 for its data; 0x4000 is
    // 16384.
    png += std::string("\0\0\0\x0dIHDR\0\0\x40\0\0\0\x40\0\x08\x06\0\0\0", 21);
    png += std::string(4, '\0');  // the checksum, which the header check does not need
    // std::ofstream does not create missing folders.
    std::filesystem::create_directories(dir + "/textures");
    std::ofstream(dir + "/textures/huge.png", std::ios::binary) << png;
    std::string error;
    EXPECT_TRUE(Image::loadFile(dir + "/textures/huge.png", &error).empty());
    EXPECT_EQ(error, "the picture is 16384x16384, larger than 4096x4096");
    write("scenes/Huge.json", R"({"objects": [
        {"name": "A", "components": [{"type": "MeshRenderer", "materials": [{"texture": "textures/huge.png"}]}]}]})");
    test::TestEngine t{test::renderOptions(dir)};
    LogCapture log;
    t.engine().loadSceneNow("Huge");
    // The reason in brackets is the very text loadFile gave above, so the scene's author learns
    // the size and the limit.
    EXPECT_EQ(log.count("warning: texture \"textures/huge.png\" cannot be read (the picture is "
                        "16384x16384, larger than 4096x4096); using a white texture"),
              1);
}

TEST_F(AssetFolder, APictureDamagedPastItsHeaderTurnsWhiteOfItsSizeWithOneWarning) {
    Image img(8, 4, Color::red());
    ASSERT_TRUE(img.savePng(dir + "/textures/cut.png"));
    // The PNG signature takes 8 bytes and the header chunk 25, together 33, so 7 bytes of the next
    // chunk remain and no picture data can be decoded.
    std::filesystem::resize_file(dir + "/textures/cut.png", 40);  // the header and little more
    write("scenes/Cut.json", R"({"objects": [
        {"name": "A", "components": [{"type": "MeshRenderer", "materials": [{"texture": "textures/cut.png"}]}]}]})");
    test::TestEngine t{test::renderOptions(dir)};
    LogCapture log;
    t.engine().loadSceneNow("Cut");
    auto tex = GameObject::find("A")->getComponent<Renderer>()->sharedMaterial()->mainTexture();
    ASSERT_TRUE(tex);
    // The size comes from the intact header, so the replacement keeps 8 x 4. The far corner and
    // the byte count, 8 * 4 * 4 = 128, show that the whole picture is there.
    EXPECT_EQ(tex->width(), 8);
    EXPECT_EQ(tex->getPixel(7, 3), Color::white());
    EXPECT_EQ(tex->image().rgba.size(), 8u * 4 * 4);
    // The text stops at the open bracket, leaving the wording of the reason free.
    EXPECT_EQ(log.count("warning: texture \"textures/cut.png\" cannot be read ("), 1);
}

TEST_F(AssetFolder, CopiesOfATemplateShareItsInlineMaterialAndTexture) {
    write("templates/car.json", R"({"name": "Car", "components": [
        {"type": "MeshFilter", "mesh": "builtin:box"},
        {"type": "MeshRenderer", "materials": [{"color": "#ff0000",
            "texture": {"type": "noise", "size": [64, 64], "seed": 4}}]}]})");
    test::TestEngine t{test::renderOptions(dir)};
    auto prefab = t.engine().assets().load<Prefab>("templates/car.json");
    ASSERT_TRUE(prefab);
    GameObject* a = t.scene().instantiate(*prefab);
    GameObject* b = t.scene().instantiate(*prefab);
    auto* ra = a->getComponent<Renderer>();
    auto* rb = b->getComponent<Renderer>();
    // Without this check, two null materials would pass as equal in the next one.
    ASSERT_TRUE(ra->sharedMaterial());
    EXPECT_EQ(ra->sharedMaterial(), rb->sharedMaterial());
    EXPECT_EQ(ra->sharedMaterial()->mainTexture(), rb->sharedMaterial()->mainTexture());
    // Sharing lasts until a renderer asks for its own material; then each copy of the template
    // gets a separate one.
    EXPECT_NE(ra->material(), rb->material());
}

TEST(ProceduralTexture, DescriptionsGiveKnownPixels) {
    // One pixel to look up in the texture made from json; y counts from the bottom row.
    struct Case {
        const char* json;
        int x, y;
        Color expected;
    };
    const Color a = Color::white(), b = Color::black();
    // Checker: 2 cells across 8 pixels are 4 wide, so (5, 1) is in cell (1, 0), the second colour,
    // and (5, 5) in cell (1, 1), the first again. Stripes: 2 across 8 pixels repeat every 4, and a
    // ratio of 0.25 gives the first colour 1 of them, so x = 1 is already the second. Gradient:
    // row 2 of 5 is 2/4 of the way up, half grey. Rect: x, y, width and height are fractions, so
    // it covers columns 2 to 3 and rows 0 to 1 of 4.
    const Case cases[] = {
        {R"({"type": "checker", "size": [8, 8], "colors": ["#ffffff", "#000000"], "cells": [2, 2]})",
         0, 0, a},
        {R"({"type": "checker", "size": [8, 8], "colors": ["#ffffff", "#000000"], "cells": [2, 2]})",
         5, 1, b},
        {R"({"type": "checker", "size": [8, 8], "colors": ["#ffffff", "#000000"], "cells": [2, 2]})",
         5, 5, a},
        {R"({"type": "stripes", "size": [8, 8], "colors": ["#ffffff", "#000000"], "count": 2, "ratio": 0.25})",
         0, 7, a},
        {R"({"type": "stripes", "size": [8, 8], "colors": ["#ffffff", "#000000"], "count": 2, "ratio": 0.25})",
         1, 0, b},
        {R"({"type": "stripes", "size": [8, 8], "colors": ["#ffffff", "#000000"], "direction": "horizontal", "count": 1})",
         7, 1, a},
        {R"({"type": "gradient", "size": [1, 5], "colors": ["#000000", "#ffffff"]})", 0, 0, b},
        {R"({"type": "gradient", "size": [1, 5], "colors": ["#000000", "#ffffff"]})", 0, 4, a},
        {R"({"type": "gradient", "size": [1, 5], "colors": ["#000000", "#ffffff"]})", 0, 2,
         Color(0.5f, 0.5f, 0.5f)},
        {R"({"type": "solid", "size": [4, 4], "colors": ["#000000"], "rects": [{"rect": [0.5, 0, 0.5, 0.5], "color": "#ffffff"}]})",
         3, 0, a},
        {R"({"type": "solid", "size": [4, 4], "colors": ["#000000"], "rects": [{"rect": [0.5, 0, 0.5, 0.5], "color": "#ffffff"}]})",
         3, 3, b},
    };
    for (const Case& c : cases) {
        auto tex = makeProceduralTexture(parse(c.json));
        Color got = tex->getPixel(c.x, c.y);
        // The tolerance leaves room for 8-bit channels: a half is stored as 127 or 128 of 255, not
        // exactly 0.5.
        EXPECT_LT(test::colorDistance(got, c.expected), 0.01f)
            << c.json << " at " << c.x << "," << c.y;
    }
    // Noise repeats: the same seed gives the same picture, and opposite edges meet.
    auto n1 = makeProceduralTexture(parse(R"({"type": "noise", "size": [64, 64], "seed": 3})"));
    auto n2 = makeProceduralTexture(parse(R"({"type": "noise", "size": [64, 64], "seed": 3})"));
    EXPECT_EQ(n1->image().rgba, n2->image().rgba);
    float edge = 0;
    for (int y = 0; y < 64; ++y)
        edge += test::colorDistance(n1->getPixel(0, y), n1->getPixel(63, y));
    // Columns 63 and 0 are neighbours when the texture repeats, so they may differ a little, as
    // neighbours do, but not jump. The mean over the 64 rows is what is limited.
    EXPECT_LT(edge / 64, 0.05f);
    EXPECT_THROW(makeProceduralTexture(parse(R"({"type": "plaid"})")), DataError);
    // A key the description does not know, here "colour", is an error and not passed over, so a
    // misspelling cannot silently give a default picture.
    EXPECT_THROW(makeProceduralTexture(parse(R"({"type": "solid", "colour": "#fff"})")), DataError);
}
