/*
 * Turns the raw 32-bit output of one shared PCG32 state into integers, floats and points. Each
 * draw advances gRng, so an extra or missing call shifts what later callers get. The state has no
 * lock, so callers must not draw from two threads at once.
 */
#include "core/Random.h"

namespace nitro {

namespace {
// PCG32 (O'Neill): small, fast and the same on every platform.
struct Pcg32 {
    uint64_t state = 0x853c49e6748fea9bULL;
    uint64_t inc = 0xda3e39cb94b95bdbULL;
    uint32_t next() {
        uint64_t old = state;
        state = old * 6364136223846793005ULL + inc;
        uint32_t xorshifted = static_cast<uint32_t>(((old >> 18u) ^ old) >> 27u);
        uint32_t rot = static_cast<uint32_t>(old >> 59u);
        // When rot is 0 the left shift would be 32, which is undefined; the mask makes it 0.
        return (xorshifted >> rot) | (xorshifted << ((32 - rot) & 31));
    }
    void seed(uint64_t s) {
        state = 0;
        inc = (0x14057b7ef767814fULL << 1u) | 1u;
        next();
        state += s;
        next();
    }
};
Pcg32 gRng;
}  // namespace

void Random::seed(uint64_t s) { gRng.seed(s); }

uint32_t Random::nextU32() { return gRng.next(); }

int Random::range(int a, int b) {
    if (b <= a) return a;
    // Subtracting in 64 bits keeps the widest range, INT_MIN to INT_MAX, from overflowing int.
    uint32_t span = static_cast<uint32_t>(static_cast<int64_t>(b) - a);
    // Lemire's unbiased bounded draw.
    uint64_t m = static_cast<uint64_t>(gRng.next()) * span;
    uint32_t low = static_cast<uint32_t>(m);
    if (low < span) {
        // For span 6 the threshold is 2^32 mod 6 = 4, so a low of 0 to 3 is drawn again.
        uint32_t threshold = (0u - span) % span;
        while (low < threshold) {
            m = static_cast<uint64_t>(gRng.next()) * span;
            low = static_cast<uint32_t>(m);
        }
    }
    return static_cast<int>(static_cast<int64_t>(a) + static_cast<int64_t>(m >> 32));
}

float Random::value() {
    // 24 bits spread over [0, 1] with both ends reachable.
    uint32_t bits = gRng.next() >> 8;
    return static_cast<float>(bits) / static_cast<float>((1u << 24) - 1);
}

float Random::range(float a, float b) {
    float t = value();
    float r = a + (b - a) * t;
    // Rounding in a + (b - a) can miss b, so the top draw returns it exactly.
    if (t >= 1.0f) r = b;
    return r;
}

Vec3 Random::insideUnitSphere() {
    // Points of the cube outside the sphere are redrawn, so the count of numbers used varies.
    for (;;) {
        Vec3 p{range(-1.0f, 1.0f), range(-1.0f, 1.0f), range(-1.0f, 1.0f)};
        if (p.sqrLength() <= 1.0f) return p;
    }
}

Vec2 Random::insideUnitCircle() {
    for (;;) {
        Vec2 p{range(-1.0f, 1.0f), range(-1.0f, 1.0f)};
        if (p.sqrLength() <= 1.0f) return p;
    }
}

}  // namespace nitro
