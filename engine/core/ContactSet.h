#pragma once
// For the physics modules (3D and 2D alike): which pairs of colliders touch, step by step, and what
// changed since the step before.
//
// Each step the world reports every touching pair it sees (touch); pairs it did not report
// are gone unless the caller's keep test says they merely were not looked at (sleeping
// bodies). Pairs are keyed by the colliders' registration serials, and the changes come out
// sorted by key, exits first, then enters, so their order is the order in which the
// colliders went live, whatever the order inside the physics library. Storage is reused from
// step to step: nothing is allocated once it has grown to the largest number of pairs.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace nitro {

class ContactSet {
  public:
    enum class Change : uint8_t { Enter, Exit };
    // Where the library keeps a touching pair's points (a manifold, a contact), and whether
    // its first side is the pair's hi collider.
    struct Source {
        const void* where;
        bool swapped;
    };
    struct Event {
        Change change;
        bool trigger;
        uint32_t lo, hi;          // serials, lo < hi
        uint32_t slotLo, slotHi;  // where the two colliders were registered
        uint32_t first, count;    // the pair's sources this step (none for exits)
    };
    struct Pair {
        uint32_t lo, hi, slotLo, slotHi;
    };
    // Whether a pair that was not reported this step still touches; null: none does.
    using KeepFn = bool (*)(void* context, const Pair& pair);

    // Room for `pairs` touching pairs (and a step's changes among them) before anything grows.
    explicit ContactSet(size_t pairs = 32);

    void beginStep();
    // The pair (a, b), given in either order, touches at `where` (a on its first side).
    void touch(uint32_t serialA, uint32_t slotA, uint32_t serialB, uint32_t slotB, bool trigger,
               const void* where);
    // Ends the step and lists the changes. A pair that turned from trigger to solid (or back)
    // exits as one kind and enters as the other.
    void endStep(KeepFn keep = nullptr, void* context = nullptr);

    const std::vector<Event>& events() const { return events_; }
    Source source(uint32_t i) const { return sources_[i]; }
    size_t pairCount() const { return count_; }
    void clear();

  private:
    struct Slot {
        uint64_t key = 0;  // lo << 32 | hi; 0 = empty (serials start at 1)
        uint32_t slotLo = 0, slotHi = 0;
        uint32_t seen = 0;   // the step that last reported it
        int32_t event = -1;  // its enter event of this step, or -1
        bool trigger = false;
    };
    struct Pending {
        Event event;
        uint32_t id;  // order of creation, to find its extra sources after sorting
        Source primary;
    };
    struct Extra {
        uint32_t id;
        Source source;
    };

    size_t find(uint64_t key) const;
    void grow();
    void erase(size_t at);
    void addEvent(Change change, const Slot& s, Source primary);

    std::vector<Slot> table_;
    size_t count_ = 0;
    uint32_t step_ = 0;
    std::vector<Pending> pending_;
    std::vector<Extra> extras_;
    std::vector<uint64_t> gone_;
    std::vector<Event> events_;
    std::vector<Source> sources_;
};

}  // namespace nitro
