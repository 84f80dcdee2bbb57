#pragma once
// Internal to the 2D physics module: which pairs of colliders touch after each step, and what
// changed since the step before. Pairs are keyed by the colliders' registration serials, so
// events come in the order in which the colliders went live. Storage is reused from step to
// step: no allocation once it has grown.

#include <cstdint>
#include <vector>

#include "core/Math.h"

namespace nitro {

// One touching point; the normal points towards the collider with the lower serial.
struct ContactSample2D {
    Vec2 point;
    Vec2 normal;
    float separation = 0;
};

class ContactSet2D {
  public:
    enum class Change : uint8_t { Enter, Exit };
    struct Event {
        Change change;
        bool trigger;
        uint32_t lo, hi;          // serials, lo < hi
        uint32_t slotLo, slotHi;  // where the two colliders were registered
        uint32_t first, count;    // this step's samples of the pair (none for exits)
    };

    void beginStep() { raw_.clear(); }
    // The pair (a, b) touches, given in either order; with a sample (normal towards a) or
    // without one (sensors).
    void add(uint32_t serialA, uint32_t slotA, uint32_t serialB, uint32_t slotB, bool trigger,
             const ContactSample2D* sample);
    // Lists the changes since the last step: exits first, then enters, each in key order. A
    // pair that turned from trigger to solid (or back) exits as one kind and enters as the other.
    void endStep();

    const std::vector<Event>& events() const { return events_; }
    const ContactSample2D& sample(uint32_t i) const { return raw_[i].sample; }
    size_t pairCount() const { return previous_.size(); }
    void clear();

  private:
    struct Raw {
        uint32_t lo, hi, slotLo, slotHi, seq;
        bool trigger, hasSample;
        ContactSample2D sample;
    };
    struct Pair {
        uint32_t lo, hi, slotLo, slotHi;
        bool trigger;
        uint32_t first, count;
    };
    static Event eventOf(Change change, const Pair& p);

    std::vector<Raw> raw_;
    std::vector<Pair> current_, previous_;
    std::vector<Event> events_;
};

}  // namespace nitro
