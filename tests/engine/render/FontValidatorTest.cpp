/*
 * Damages real font files one structure at a time and compares what the validator says about them.
 * A test reads a font into FontBytes, which finds tables through the file's own directory, and
 * overwrites a chosen big-endian field. FontValidator::check then answers with an empty string for
 * a font it accepts or a sentence naming the fault. Edits are made on copies, so a damage does not
 * carry over to the next one. The truncation test also goes through Font::fromBytes, where the
 * same check has to stop a cut file.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <vector>

#include "render/Font.h"
#include "render/FontValidator.h"

using namespace nitro;

namespace {

// A file that cannot be opened gives an empty vector and no error, so a wrong path shows up first
// in the size check of ShippedFontsPass.
std::vector<uint8_t> readFont(const std::string& name) {
    std::ifstream in(std::string(NITRO_TEST_ASSET_DIR) + "/fonts/" + name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Just enough of the file format to aim a damage at one structure.
struct FontBytes {
    std::vector<uint8_t> b;
    // Font files are big-endian: the bytes 01 02 read as 0x0102, 258. There is no bounds check, so
    // the offset must lie inside b.
    uint32_t u16(size_t at) const { return b[at] << 8 | b[at + 1]; }
    uint32_t u32(size_t at) const { return u16(at) << 16 | u16(at + 2); }
    void put16(size_t at, uint32_t v) {
        b[at] = static_cast<uint8_t>(v >> 8);
        b[at + 1] = static_cast<uint8_t>(v);
    }
    void put32(size_t at, uint32_t v) {
        put16(at, v >> 16);
        put16(at + 2, v & 0xffff);
    }
    // Gives the offset of the table's 16-byte directory entry, not of the table. Entries start at
    // byte 12, so the third is at 12 + 16 * 2 = 44; within one, +8 holds the table's offset and
    // +12 its length.
    size_t record(const char* tag) const {
        for (size_t i = 0; i < u16(4); ++i)
            if (std::equal(tag, tag + 4, b.begin() + 12 + 16 * i)) return 12 + 16 * i;
        ADD_FAILURE() << "no " << tag;
        return 0;
    }
    size_t table(const char* tag) const { return u32(record(tag) + 8); }
    bool longLoca() const { return u16(table("head") + 50) == 1; }
    // Long loca entries are byte offsets into glyf; short ones store half the offset, so a stored
    // 50 means byte 100.
    size_t glyph(uint32_t g) const {
        size_t loca = table("loca");
        return table("glyf") +
               (longLoca() ? u32(loca + size_t{4} * g) : 2 * u16(loca + size_t{2} * g));
    }
    // A glyph whose offset equals the next one is empty and has no header to read, so it is
    // skipped first. A negative contour count marks a composite. Reading entry g + 1 is fine for
    // the last glyph, as loca has one entry more than there are glyphs.
    uint32_t firstComposite() const {
        for (uint32_t g = 0; g < u16(table("maxp") + 4); ++g)
            if (glyph(g) != glyph(g + 1) && static_cast<int16_t>(u16(glyph(g))) < 0) return g;
        ADD_FAILURE() << "no composite glyph";
        return 0;
    }
};

}  // namespace

TEST(FontValidatorTest, WhatTheFuzzerFound) {
    std::ifstream in(std::string(NITRO_TEST_SOURCE_DIR) + "/fuzz/corpus/font/tiny-cmap4.ttf",
                     std::ios::binary);
    const FontBytes seed{{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()}};
    ASSERT_EQ(FontValidator::check(seed.b.data(), seed.b.size()), "");
    // A glyph box with its right edge left of its left one sized a negative bitmap, and the
    // atlas packer followed a null pointer.
    FontBytes box = seed;
    box.put16(box.glyph(2) + 6, 0xffec);  // xMax -20
    EXPECT_EQ(FontValidator::check(box.b.data(), box.b.size()), "glyph 2 has an inside-out box");
    // 65535 rounds of the character map's binary search, for each of 65536 code points, took
    // minutes; past the last halving a round changes nothing, so the check stops there.
    FontBytes rounds = seed;
    // The 12 steps over the 4-byte cmap header and a single 8-byte encoding record, so this relies
    // on the seed's subtable following directly; entrySelector is 10 bytes into a format 4
    // subtable.
    rounds.put16(rounds.table("cmap") + 12 + 10, 0xffff);  // entrySelector
    EXPECT_EQ(FontValidator::check(rounds.b.data(), rounds.b.size()), "");
}

TEST(FontValidatorTest, ShippedFontsPass) {
    for (const char* name : {"DejaVuSans.ttf", "DejaVuSans-Bold.ttf"}) {
        std::vector<uint8_t> ttf = readFont(name);
        ASSERT_GT(ttf.size(), 100000u) << name;
        EXPECT_EQ(FontValidator::check(ttf.data(), ttf.size()), "") << name;
    }
}

TEST(FontValidatorTest, EveryTruncationIsRefusedBeforeTheRasteriserSeesIt) {
    FontBytes f{readFont("DejaVuSans-Bold.ttf")};
    // These cut inside the 12-byte file header, right after it, and inside the table directory.
    std::vector<size_t> cuts = {0, 3, 11, 12, 100};
    for (size_t i = 1; i < 64; ++i) cuts.push_back(f.b.size() * i / 64);
    for (size_t r = 0; r < f.u16(4); ++r) {  // around each table's start and end
        size_t at = f.u32(12 + 16 * r + 8), end = at + f.u32(12 + 16 * r + 12);
        for (size_t c : {at, at + 1, at + 40, end - 1}) cuts.push_back(c);
    }
    for (size_t cut : cuts) {
        // at + 40 can fall past the end of a short last table; such a cut would leave the file
        // whole, and the check would rightly accept it.
        if (cut >= f.b.size()) continue;
        EXPECT_NE(FontValidator::check(f.b.data(), cut), "") << "cut at " << cut;
    }
    std::string error;
    std::vector<uint8_t> half(f.b.begin(), f.b.begin() + f.b.size() / 2);
    EXPECT_EQ(Font::fromBytes(half, &error), nullptr);
    EXPECT_EQ(error, "damaged font: the glyf table runs past the end of the file");
}

TEST(FontValidatorTest, DamagedStructuresAreNamed) {
    const FontBytes shipped{readFont("DejaVuSans.ttf")};
    struct Case {
        const char* what;
        void (*damage)(FontBytes&);
        const char* says;
    } cases[] = {
        {"no horizontal metrics", [](FontBytes& f) { f.put16(f.table("hhea") + 34, 0); },
         "hhea lists no horizontal metrics"},
        {"a glyph past the glyph table",
         [](FontBytes& f) {
             // Entry 5 of loca is where glyph 4 ends, so moving it makes glyph 4 the faulty one.
             size_t at = f.table("loca") + (f.longLoca() ? 4 * 5 : 2 * 5);
             f.longLoca() ? f.put32(at, 0x7fffffff) : f.put16(at, 0xffff);
         },
         "glyph 4 lies outside the glyph table"},
        {"a composite glyph drawing itself",
         [](FontBytes& f) {
             uint32_t g = f.firstComposite();
             // A composite's 10-byte header is followed by the first component's flags and then,
             // at +12, its glyph index.
             f.put16(f.glyph(g) + 12, g);
         },
         "contains itself"},
        {"a character map outside its table",
         [](FontBytes& f) {
             size_t cmap = f.table("cmap");
             // Each encoding record is moved, so no usable character map is left to choose.
             for (size_t i = 0; i < f.u16(cmap + 2); ++i) f.put32(cmap + 4 + 8 * i + 4, 0x00ffffff);
         },
         "the character map runs past the end of its table"},
        {"an unknown glyph index format", [](FontBytes& f) { f.put16(f.table("head") + 50, 7); },
         "unknown glyph index format"},
        {"a table past the end of the file",
         [](FontBytes& f) { f.put32(f.record("GPOS") + 12, 0x7fffffff); },
         "the GPOS table runs past the end of the file"},
        {"a font collection", [](FontBytes& f) { f.put32(0, 0x74746366); },
         "font collections are not supported"},
    };
    for (auto& c : cases) {
        FontBytes f = shipped;
        c.damage(f);
        std::string why = FontValidator::check(f.b.data(), f.b.size());
        // Looks for a part of the message, as some carry more detail such as a glyph number. An
        // empty answer, meaning the damage went unnoticed, fails here too.
        EXPECT_NE(why.find(c.says), std::string::npos) << c.what << ": " << why;
    }
}
