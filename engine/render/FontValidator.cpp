/*
 * Walks the tables of a TrueType file that the rasteriser will read and returns the first fault as
 * text, or an empty string if it finds none. The directory is checked first, so every table range
 * used later lies inside the file. The header tables then supply the glyph count and index format
 * that the metrics, character map and outline checks depend on, and kerning comes last. Each read
 * goes through a bounds check that throws, which ends the whole walk at once and is turned into
 * the returned text at the entry point.
 */
#include "render/FontValidator.h"

#include <vector>

#include "core/Text.h"

namespace nitro {

namespace {

// Thrown by the checks below and caught in FontValidator::check(), so no check has to pass a
// failure back by hand.
struct Bad {
    std::string why;
};

// The end is exclusive. An offset of 0 can mean absent because the file's own header stands there.
struct Table {
    uint64_t begin = 0, end = 0;  // byte range in the file
    bool present() const { return begin != 0; }
};

// Reads that refuse to leave a byte range. The rasteriser reads the same places unchecked, so
// the check mirrors its reading order and arithmetic where the result decides what it reads next.
class Bytes {
  public:
    // Keeps the pointer without copying, so the caller's buffer must outlive the object.
    Bytes(const uint8_t* d, size_t n) : d_(d), n_(n) {}
    size_t size() const { return n_; }
    void need(uint64_t at, uint64_t len, const Table& in, const char* what) const {
        // Compares `len` with the room left instead of adding it to `at`, so a huge length cannot
        // wrap round. In a table from 100 to 120, 4 bytes at 116 pass and 5 throw; a length of 0
        // passes even at the very end.
        if (at < in.begin || at > in.end || len > in.end - at)
            throw Bad{std::string(what) + " runs past the end of its table"};
    }
    uint8_t u8(uint64_t at, const Table& in, const char* what) const {
        need(at, 1, in, what);
        return d_[at];
    }
    uint16_t u16(uint64_t at, const Table& in, const char* what) const {
        need(at, 2, in, what);
        // TrueType numbers are big-endian: the bytes 1 and 2 give 258.
        return static_cast<uint16_t>(d_[at] << 8 | d_[at + 1]);
    }
    int16_t s16(uint64_t at, const Table& in, const char* what) const {
        // The same 16 bits read as two's complement: 0xff38 becomes -200.
        return static_cast<int16_t>(u16(at, in, what));
    }
    uint32_t u32(uint64_t at, const Table& in, const char* what) const {
        need(at, 4, in, what);
        return static_cast<uint32_t>(d_[at]) << 24 | static_cast<uint32_t>(d_[at + 1]) << 16 |
               static_cast<uint32_t>(d_[at + 2]) << 8 | d_[at + 3];
    }

  private:
    const uint8_t* d_;
    size_t n_;
};

// What the outline pass keeps of a glyph for visit(). A default one has no points and no parts,
// which suits a glyph without data.
struct Glyph {
    bool composite = false;
    uint32_t points = 0;          // vertices of a simple glyph, as the rasteriser sizes them
    std::vector<uint16_t> parts;  // glyphs a composite glyph draws
};

class Checker {
  public:
    Checker(const uint8_t* d, size_t n) : b_(d, n), file_{0, n} {}

    // The order matters: table() relies on the directory loop, and the later checks rely on
    // `numGlyphs_` and `locaLong_` being set.
    void run() {
        if (b_.size() < 12) throw Bad{"too short for a font"};
        if (b_.size() > FontValidator::kMaxBytes)
            throw Bad{str("larger than ", FontValidator::kMaxBytes >> 20, " MB")};
        uint32_t tag = b_.u32(0, file_, "the header");
        // These two kinds are recognised ahead of the general test only to give a more useful
        // message.
        if (tag == 0x4f54544fu) throw Bad{"outlines in CFF form (OpenType .otf) are not supported"};
        if (tag == 0x74746366u) throw Bad{"font collections are not supported"};
        if (tag != 0x00010000u && tag != 0x74727565u) throw Bad{"not a TrueType font"};
        numTables_ = b_.u16(4, file_, "the header");
        // Each directory entry takes 16 bytes after the 12-byte header, so 5 tables need 92 bytes.
        b_.need(12, 16ull * numTables_, file_, "the table directory");
        // Tables the rasteriser never reads are not checked further, but a file cut short or a
        // directory that points past its end is damaged all the same.
        for (uint32_t i = 0; i < numTables_; ++i) {
            uint64_t rec = 12 + 16ull * i;
            uint64_t off = b_.u32(rec + 8, file_, "the table directory");
            uint64_t len = b_.u32(rec + 12, file_, "the table directory");
            if (off > b_.size() || len > b_.size() - off) {
                std::string tag;
                for (int k = 0; k < 4; ++k) {
                    uint8_t c = b_.u8(rec + k, file_, "the table directory");
                    // The tag comes from a damaged file, so unprintable bytes become '?' in the
                    // message.
                    tag += c >= 0x20 && c < 0x7f ? static_cast<char>(c) : '?';
                }
                throw Bad{"the " + tag + " table runs past the end of the file"};
            }
        }

        Table head = table("head", true), maxp = table("maxp", true), hhea = table("hhea", true);
        Table hmtx = table("hmtx", true), cmap = table("cmap", true);
        Table loca = table("loca", true), glyf = table("glyf", true);
        b_.need(head.begin, 54, head, "head");
        // 0 means glyph offsets of 2 bytes, 1 means offsets of 4 bytes.
        locaLong_ = b_.u16(head.begin + 50, head, "head");
        if (locaLong_ > 1) throw Bad{"unknown glyph index format in head"};
        numGlyphs_ = b_.u16(maxp.begin + 4, maxp, "maxp");
        // With at least one glyph, index 0, the answer for an unmapped character, is a valid index
        // for glyphIndex().
        if (numGlyphs_ == 0) throw Bad{"the font has no glyphs"};
        checkMetrics(hhea, hmtx);
        checkCharacterMap(cmap);
        checkGlyphs(loca, glyf);
        // The kerning tables are optional: a font without them passes.
        if (Table kern = table("kern", false); kern.present()) checkKern(kern);
        if (Table gpos = table("GPOS", false); gpos.present()) checkPairKerning(gpos);
    }

  private:
    // The first directory entry with the tag, as the rasteriser looks it up; an offset of 0
    // counts as absent there too.
    Table table(const char* tag, bool required) {
        for (uint32_t i = 0; i < numTables_; ++i) {
            uint64_t rec = 12 + 16ull * i;
            uint32_t t = b_.u32(rec, file_, "the table directory");
            // Packs the four letters big-endian, as u32() reads them: "head" becomes 0x68656164.
            uint32_t want = static_cast<uint32_t>(static_cast<uint8_t>(tag[0])) << 24 |
                            static_cast<uint32_t>(static_cast<uint8_t>(tag[1])) << 16 |
                            static_cast<uint32_t>(static_cast<uint8_t>(tag[2])) << 8 |
                            static_cast<uint8_t>(tag[3]);
            if (t != want) continue;
            uint64_t off = b_.u32(rec + 8, file_, "the table directory");
            uint64_t len = b_.u32(rec + 12, file_, "the table directory");
            // Stops instead of looking for a second entry with the same tag, which would not be
            // the one the rasteriser finds.
            if (off == 0) break;
            // The sum stays within the file because run() has already checked every entry.
            return {off, off + len};
        }
        if (required) throw Bad{std::string("no ") + tag + " table"};
        return {};
    }

    void checkMetrics(const Table& hhea, const Table& hmtx) {
        int ascent = b_.s16(hhea.begin + 4, hhea, "hhea");
        int descent = b_.s16(hhea.begin + 6, hhea, "hhea");
        // The rasteriser divides by this height to get its scale, so zero must not get through.
        if (ascent - descent <= 0) throw Bad{"the line height in hhea is not positive"};
        uint32_t longMetrics = b_.u16(hhea.begin + 34, hhea, "hhea");
        // Glyphs past the long entries share the last one's advance; with none, that lookup would
        // fall before the table.
        if (longMetrics == 0) throw Bad{"hhea lists no horizontal metrics"};
        // A long entry takes 4 bytes, and each glyph beyond them 2. With 200 glyphs and 150 long
        // entries that is 600 + 100 = 700 bytes. Long entries beyond the glyph count are not
        // needed.
        uint64_t bytes = longMetrics >= numGlyphs_
                             ? 4ull * numGlyphs_
                             : 4ull * longMetrics + 2ull * (numGlyphs_ - longMetrics);
        b_.need(hmtx.begin, bytes, hmtx, "hmtx");
    }

    void glyphIndex(uint64_t g) const {
        if (g >= numGlyphs_)
            throw Bad{str("the character map names glyph ", g, " of ", numGlyphs_)};
    }

    // The subtable the rasteriser picks: the last Unicode one.
    void checkCharacterMap(const Table& cmap) {
        uint32_t count = b_.u16(cmap.begin + 2, cmap, "cmap");
        b_.need(cmap.begin + 4, 8ull * count, cmap, "cmap");
        // Marks that none was found; a real subtable cannot be at 0, as the table itself starts
        // later.
        uint64_t sub = 0;
        for (uint32_t i = 0; i < count; ++i) {
            uint64_t rec = cmap.begin + 4 + 8ull * i;
            uint16_t platform = b_.u16(rec, cmap, "cmap");
            uint16_t encoding = b_.u16(rec + 2, cmap, "cmap");
            // There is no break, so a later match replaces an earlier one.
            if (platform == 0 || (platform == 3 && (encoding == 1 || encoding == 10)))
                sub = cmap.begin + b_.u32(rec + 4, cmap, "cmap");
        }
        if (sub == 0) throw Bad{"no Unicode character map"};
        const char* what = "the character map";
        // The subtable's offset was taken as it stood; this read is what refuses one outside the
        // table.
        uint16_t format = b_.u16(sub, cmap, what);
        if (format == 0) {
            uint32_t bytes = b_.u16(sub + 2, cmap, what);
            // The length includes a 6-byte header, and one-byte glyph numbers follow: a length of
            // 262 means 256 of them.
            for (uint64_t i = 6; i < bytes; ++i) glyphIndex(b_.u8(sub + i, cmap, what));
        } else if (format == 6) {
            // The glyph numbers form a plain array, so all are checked and the first code point it
            // stands for does not matter.
            uint32_t entries = b_.u16(sub + 8, cmap, what);
            for (uint32_t i = 0; i < entries; ++i)
                glyphIndex(b_.u16(sub + 10 + 2ull * i, cmap, what));
        } else if (format == 4) {
            // Looking up every code point the way the rasteriser does visits every place its
            // binary search can reach with the header values this file gives it.
            for (uint32_t cp = 0; cp <= 0xffff; ++cp) glyphIndex(segmentLookup(sub, cp, cmap));
        } else if (format == 12 || format == 13) {
            uint64_t groups = b_.u32(sub + 12, cmap, what);
            // Comes before the loop so that a false count of up to four billion groups is refused
            // by the table's size instead of being walked.
            b_.need(sub + 16, 12 * groups, cmap, what);
            for (uint64_t i = 0; i < groups; ++i) {
                uint64_t first = b_.u32(sub + 16 + 12 * i, cmap, what);
                uint64_t last = b_.u32(sub + 20 + 12 * i, cmap, what);
                uint64_t glyph = b_.u32(sub + 24 + 12 * i, cmap, what);
                if (first > last) continue;  // matches no code point
                // In format 12 glyph numbers rise with the code points, so the last one is the
                // highest: 65 to 90 starting at glyph 36 ends at 61. In format 13 the whole group
                // shares one glyph.
                glyphIndex(format == 12 ? glyph + (last - first) : glyph);
            }
        } else {
            throw Bad{str("character map format ", format, " is not supported")};
        }
    }

    // Returns the glyph for `cp`, or 0 if no segment holds it. The segments' ends, starts, deltas
    // and range offsets are four parallel arrays, with 2 spare bytes after the ends. For ends
    // 0x7e, 0xff, 0xffff with range 2, selector 1 and shift 1, cp 0xc0 stays below the second end,
    // then passes 0x7e in the loop and lands on item 1, the segment ending at 0xff.
    uint32_t segmentLookup(uint64_t map, uint32_t cp, const Table& cmap) const {
        const char* what = "the character map";
        // The file stores these values doubled, as byte distances; halving gives counts of
        // entries.
        uint32_t segs = b_.u16(map + 6, cmap, what) >> 1;
        uint32_t range = b_.u16(map + 8, cmap, what) >> 1;
        uint32_t selector = b_.u16(map + 10, cmap, what);
        uint32_t shift = b_.u16(map + 12, cmap, what) >> 1;
        uint64_t endCount = map + 14;
        uint64_t search = endCount;
        if (cp >= b_.u16(search + shift * 2ull, cmap, what)) search += shift * 2ull;
        // Steps back one entry, so the search rests on the last end known to lie below `cp`; the
        // step forward after the loop then reaches the candidate segment.
        search -= 2;
        // Once the step is 0 the remaining rounds reread one checked place and move nothing.
        for (bool zero = false; selector && !zero; --selector) {
            range >>= 1;
            if (cp > b_.u16(search + range * 2ull, cmap, what)) search += range * 2ull;
            zero = range == 0;
        }
        search += 2;
        // Cut to 16 bits before it is used as an index, because the header values decide how far
        // the search moved.
        uint16_t item = static_cast<uint16_t>((search - endCount) >> 1);
        uint32_t start = b_.u16(map + 14 + segs * 2ull + 2 + 2ull * item, cmap, what);
        uint32_t last = b_.u16(endCount + 2ull * item, cmap, what);
        // The search finds only a candidate: `cp` may lie in a gap before it.
        if (cp < start || cp > last) return 0;
        uint64_t offsetAt = map + 14 + segs * 6ull + 2 + 2ull * item;
        uint32_t offset = b_.u16(offsetAt, cmap, what);
        if (offset == 0) {
            int delta = b_.s16(map + 14 + segs * 4ull + 2 + 2ull * item, cmap, what);
            // The sum wraps at 65536, so a negative delta works: cp 65 with delta -29 gives glyph
            // 36.
            return static_cast<uint16_t>(cp + delta);
        }
        // The offset counts from its own place in the array, so `offsetAt` is added, then 2 bytes
        // for each code point after the segment's start.
        return b_.u16(offsetAt + offset + (cp - start) * 2ull, cmap, what);
    }

    // Reads every outline first and follows composites afterwards, because a part may have a
    // higher number than the glyph that uses it.
    void checkGlyphs(const Table& loca, const Table& glyf) {
        const uint64_t entry = locaLong_ ? 4 : 2;
        // One entry more than there are glyphs, since each glyph ends where the next begins.
        b_.need(loca.begin, entry * (numGlyphs_ + 1ull), loca, "loca");
        auto at = [&](uint32_t g) -> uint64_t {
            uint64_t p = loca.begin + entry * g;
            // Short entries store half the offset: 150 means byte 300.
            return locaLong_ ? b_.u32(p, loca, "loca") : 2ull * b_.u16(p, loca, "loca");
        };
        glyphs_.assign(numGlyphs_, {});
        empty_.assign(numGlyphs_, true);
        uint64_t from = at(0);
        for (uint32_t g = 0; g < numGlyphs_; ++g) {
            uint64_t to = at(g + 1);
            // With this test at each step, both ends of every glyph lie inside the table.
            if (from > to || to > glyf.end - glyf.begin)
                throw Bad{str("glyph ", g, " lies outside the glyph table")};
            // Equal offsets mean a glyph without an outline, such as a space; it stays marked
            // empty.
            if (from < to) {
                empty_[g] = false;
                // Each glyph is confined to its own bytes, so it cannot read on into its
                // neighbour.
                glyphs_[g] = glyph(g, {glyf.begin + from, glyf.begin + to});
            }
            from = to;
        }
        std::vector<uint8_t> state(numGlyphs_, 0);  // 0 unseen, 1 on the path, 2 done
        std::vector<uint32_t> points(numGlyphs_, 0);
        // Every glyph is a starting point, as any of them may be drawn on its own; finished totals
        // are reused through `state` and `points`.
        for (uint32_t g = 0; g < numGlyphs_; ++g) visit(g, 0, state, points);
    }

    // Reads one outline within `in`. A positive contour count means a simple glyph, a negative one
    // a composite, and 0 leaves the result without points or parts.
    Glyph glyph(uint32_t g, const Table& in) const {
        const char* what = "a glyph";
        Glyph out;
        int contours = b_.s16(in.begin, in, what);
        b_.need(in.begin, 10, in, what);
        // The bitmap a glyph is drawn into is sized from this box, and drawing clips to it only
        // as far as a sound font needs: its points must lie inside.
        int xMin = b_.s16(in.begin + 2, in, what), yMin = b_.s16(in.begin + 4, in, what);
        int xMax = b_.s16(in.begin + 6, in, what), yMax = b_.s16(in.begin + 8, in, what);
        if (xMin > xMax || yMin > yMax) throw Bad{str("glyph ", g, " has an inside-out box")};
        if (contours > 0) {
            // After the 10-byte header come the contours' last point numbers, the instruction
            // length, the instructions, the flags, all x values and all y values. `p` moves
            // through them without going back.
            uint64_t ends = in.begin + 10;
            uint32_t instructions = b_.u16(ends + 2ull * contours, in, what);
            uint64_t p = ends + 2ull * contours + 2 + instructions;
            // The last contour's end is the highest point number: ends of 3 and 7 make 8 points.
            uint32_t n = 1u + b_.u16(ends + 2ull * contours - 2, in, what);
            std::vector<uint8_t> flags(n);
            uint8_t flag = 0, repeat = 0;
            for (uint32_t i = 0; i < n; ++i) {
                if (repeat == 0) {
                    flag = b_.u8(p++, in, what);
                    // Bit 8 says that a repeat count follows: a count of 3 makes this flag serve 4
                    // points in all.
                    if (flag & 8) repeat = b_.u8(p++, in, what);
                } else {
                    --repeat;
                }
                flags[i] = flag;
            }
            // Coordinates are deltas, summed in 32 bits and kept as 16, as the rasteriser does.
            auto coordinates = [&](uint8_t shortBit, uint8_t sameBit, int lo, int hi) {
                int32_t v = 0;
                for (uint32_t i = 0; i < n; ++i) {
                    // A short delta is one unsigned byte, and `sameBit` gives its sign: from 100,
                    // a byte of 20 leads to 120 with the bit and 80 without. A long delta is a
                    // signed 16-bit number, and there `sameBit` means no change and no bytes
                    // stored.
                    if (flags[i] & shortBit) {
                        int d = b_.u8(p++, in, what);
                        v += (flags[i] & sameBit) ? d : -d;
                    } else if (!(flags[i] & sameBit)) {
                        v += b_.s16(p, in, what);
                        p += 2;
                    }
                    int16_t at = static_cast<int16_t>(v);
                    if (at < lo || at > hi)
                        throw Bad{str("glyph ", g, " has a point outside its box")};
                }
            };
            // x must be read before y, because both calls advance the same `p`.
            coordinates(2, 16, xMin, xMax);
            coordinates(4, 32, yMin, yMax);
            // A contour that starts off the curve reads the point after it.
            uint32_t nextMove = 0, contour = 0;
            for (uint32_t i = 0; i < n; ++i) {
                // Only a contour's first point matters here; `nextMove` is the index where the
                // next contour begins.
                if (nextMove != i) continue;
                if (!(flags[i] & 1)) {
                    if (i + 1 >= n)
                        throw Bad{str("glyph ", g, " ends with a contour of one off-curve point")};
                    // An on-curve second point serves as the contour's start and is used up with
                    // the first.
                    if (flags[i + 1] & 1) ++i;
                }
                // Tested before `contour` is used to look up an end, so the lookup stays within
                // the declared ends.
                if (contour >= static_cast<uint32_t>(contours))
                    throw Bad{str("glyph ", g, " has more contours than it declares")};
                // An end before the current point gives an index already passed, so no further
                // contour starts.
                nextMove = 1u + b_.u16(ends + 2ull * contour++, in, what);
            }
            // Leaves room for two extra vertices per contour: 8 points in 2 contours count as 12.
            out.points = n + 2u * contours;
            if (out.points > FontValidator::kMaxGlyphPoints)
                throw Bad{str("glyph ", g, " has too many points")};
        } else if (contours < 0) {
            out.composite = true;
            uint64_t p = in.begin + 10;
            // Each part is a flag word, a glyph number, an offset pair and perhaps a transform.
            // Flags of 43 (1 + 2 + 8 + 32) mean 4 + 4 + 2 = 10 bytes with another part to follow.
            for (bool more = true; more;) {
                uint16_t flags = b_.u16(p, in, what);
                // The number is not checked here; visit() counts one beyond the last glyph as
                // drawing nothing.
                out.parts.push_back(b_.u16(p + 2, in, what));
                p += 4;
                if (!(flags & 2))
                    throw Bad{str("composite glyph ", g, " places a part by matching points")};
                p += (flags & 1) ? 4 : 2;
                // One scale takes 2 bytes, separate x and y scales 4, and a full 2 by 2 matrix 8;
                // the first bit set in this order decides.
                p += (flags & 8) ? 2 : (flags & 64) ? 4 : (flags & 128) ? 8 : 0;
                // The offsets and transform were skipped unread, so this confirms that they end
                // inside the glyph.
                b_.need(p, 0, in, what);
                more = flags & 32;
            }
        }
        return out;
    }

    // Composite glyphs draw their parts by recursion: no cycles, a bounded depth and a bounded
    // total, so a small file cannot ask for an endless or exponential amount of work.
    uint32_t visit(uint32_t g, int depth, std::vector<uint8_t>& state,
                   std::vector<uint32_t>& points) const {
        if (g >= numGlyphs_ || empty_[g]) return 0;
        if (state[g] == 2) return points[g];
        // Meeting a glyph still on the current path means that it leads back to itself.
        if (state[g] == 1) throw Bad{str("composite glyph ", g, " contains itself")};
        if (depth > FontValidator::kMaxCompositeDepth)
            throw Bad{str("composite glyph ", g, " nests its parts too deep")};
        state[g] = 1;
        uint64_t total = glyphs_[g].points;
        for (uint16_t part : glyphs_[g].parts) {
            // A part counts each time it is used: three uses of a 100-point part add 300. The
            // limit is tested after each part, so the sum stays small.
            total += visit(part, depth + 1, state, points);
            if (total > FontValidator::kMaxGlyphPoints)
                throw Bad{str("glyph ", g, " has too many points")};
        }
        // Set only after all parts are counted, as from here on the stored total is returned
        // without another walk.
        state[g] = 2;
        points[g] = static_cast<uint32_t>(total);
        return points[g];
    }

    void checkKern(const Table& kern) const {
        if (b_.u16(kern.begin + 2, kern, "kern") < 1) return;
        // Only a first subtable with this header value is examined further; for another one the
        // pair list is left unread.
        if (b_.u16(kern.begin + 8, kern, "kern") != 1) return;
        uint64_t pairs = b_.u16(kern.begin + 10, kern, "kern");
        // Pairs start 18 bytes in and take 6 bytes each: two glyph numbers and a value.
        b_.need(kern.begin + 18, 6 * pairs, kern, "kern");
    }

    // Pair adjustments (lookup type 2) are the only part of GPOS the rasteriser reads.
    void checkPairKerning(const Table& gpos) const {
        const char* what = "GPOS";
        // A version other than 1.0 is passed over without a fault.
        if (b_.u16(gpos.begin, gpos, what) != 1 || b_.u16(gpos.begin + 2, gpos, what) != 0) return;
        uint64_t list = gpos.begin + b_.u16(gpos.begin + 8, gpos, what);
        uint32_t lookups = b_.u16(list, gpos, what);
        for (uint32_t i = 0; i < lookups; ++i) {
            // Offsets nest: lookups count from the list, and subtables from their lookup.
            uint64_t lookup = list + b_.u16(list + 2 + 2ull * i, gpos, what);
            uint16_t type = b_.u16(lookup, gpos, what);
            uint32_t subtables = b_.u16(lookup + 4, gpos, what);
            if (type != 2) continue;
            for (uint32_t s = 0; s < subtables; ++s)
                pairSubtable(lookup + b_.u16(lookup + 6 + 2ull * s, gpos, what), gpos);
        }
    }

    // Checks the parts of a pair subtable that a covered glyph can lead to. Offsets count from
    // `table`, and kinds that carry no plain advance are passed over.
    void pairSubtable(uint64_t table, const Table& gpos) const {
        const char* what = "GPOS";
        uint16_t format = b_.u16(table, gpos, what);
        uint64_t coverage = table + b_.u16(table + 2, gpos, what);
        // Which coverage indices a glyph can map to; none: the subtable is never read further.
        // reach[] holds +1 where a run of indices starts and -1 one past its end.
        std::vector<int32_t> reach;
        auto run = [&](uint32_t first, uint32_t count) {
            // The slot one past the run must exist as well: indices 2 to 4 put +1 at 2 and -1 at
            // 5, which needs 6 slots. Marking only the ends keeps many long, overlapping ranges
            // cheap.
            if (reach.size() < first + count + 1ull) reach.resize(first + count + 1ull, 0);
            ++reach[first];
            --reach[first + count];
        };
        uint16_t coverageFormat = b_.u16(coverage, gpos, what);
        if (coverageFormat == 1) {
            uint32_t count = b_.u16(coverage + 2, gpos, what);
            b_.need(coverage + 4, 2ull * count, gpos, what);
            // In a plain list the n-th glyph has index n, so the indices form one run from 0.
            if (count > 0) run(0, count);
        } else if (coverageFormat == 2) {
            uint32_t count = b_.u16(coverage + 2, gpos, what);
            b_.need(coverage + 4, 6ull * count, gpos, what);
            for (uint32_t r = 0; r < count; ++r) {
                uint32_t first = b_.u16(coverage + 4 + 6ull * r, gpos, what);
                uint32_t last = b_.u16(coverage + 6 + 6ull * r, gpos, what);
                uint32_t index = b_.u16(coverage + 8 + 6ull * r, gpos, what);
                // A reversed range covers no glyph, and its length would wrap round if it were
                // computed.
                if (first <= last) run(index, last - first + 1);
            }
        }
        // An unknown coverage format also leaves `reach` empty and ends here.
        if (reach.empty() || (format != 1 && format != 2)) return;
        uint16_t value1 = b_.u16(table + 4, gpos, what), value2 = b_.u16(table + 6, gpos, what);
        // Goes on only if the left glyph has just an x advance and the right glyph has no value,
        // so each value takes 2 bytes.
        if (value1 != 4 || value2 != 0) return;
        if (format == 1) {
            uint32_t sets = b_.u16(table + 8, gpos, what);
            int32_t open = 0;
            // `open` is the number of runs covering `ci`. The last slot can only hold the end of a
            // run, so the loop stops before it.
            for (uint32_t ci = 0; ci + 1 < reach.size(); ++ci) {
                open += reach[ci];
                if (open <= 0) continue;
                uint64_t pairs = table + b_.u16(table + 10 + 2ull * ci, gpos, what);
                uint64_t values = b_.u16(pairs, gpos, what);
                // The set's offset and count are read for each covered index, but its pairs matter
                // only below the set count. A pair is 4 bytes: the right glyph and the advance.
                if (ci < sets) b_.need(pairs + 2, 4 * values, gpos, what);
            }
        } else {
            classDef(table + b_.u16(table + 8, gpos, what), gpos);
            classDef(table + b_.u16(table + 10, gpos, what), gpos);
            // Held in 64 bits because two counts of 65535 would overflow 32. The values form a
            // grid of left by right classes: 10 by 20 takes 400 bytes.
            uint64_t classes1 = b_.u16(table + 12, gpos, what);
            uint64_t classes2 = b_.u16(table + 14, gpos, what);
            b_.need(table + 16, 2 * classes1 * classes2, gpos, what);
        }
    }

    // Checks only that the class list fits. Format 1 has 2 bytes per glyph from byte 6, format 2
    // has 6 bytes per range from byte 4, and another format has no list to measure.
    void classDef(uint64_t at, const Table& gpos) const {
        const char* what = "GPOS";
        uint16_t format = b_.u16(at, gpos, what);
        if (format == 1) {
            b_.need(at + 6, 2ull * b_.u16(at + 4, gpos, what), gpos, what);
        } else if (format == 2) {
            b_.need(at + 4, 6ull * b_.u16(at + 2, gpos, what), gpos, what);
        }
    }

    Bytes b_;
    Table file_;
    uint32_t numTables_ = 0;
    uint32_t numGlyphs_ = 0;
    uint32_t locaLong_ = 0;
    // Filled for all glyphs before the first visit(), which looks parts up here by number.
    std::vector<Glyph> glyphs_;
    std::vector<bool> empty_;
};

}  // namespace

// The data is only borrowed during the call. Just Bad becomes a message; another exception, such
// as running out of memory, passes on to the caller.
std::string FontValidator::check(const uint8_t* data, size_t size) {
    try {
        Checker(data, size).run();
        return {};
    } catch (const Bad& b) {
        return b.why;
    }
}

}  // namespace nitro
