/*
 * Remembers which pairs touch from one step to the next and turns the differences into enter and
 * exit events. A step is beginStep, a touch for each contact, then endStep, which finds the pairs
 * not touched and builds the sorted event list with its contact sources. Pairs live in an
 * open-addressed hash table, and the step number stored in a slot tells whether it was seen.
 */
#include "core/ContactSet.h"

#include <algorithm>
#include <bit>

namespace nitro {

namespace {
// The table index uses only the low bits, so the high serial has to be folded into them.
size_t hashOf(uint64_t key) {
    key ^= key >> 33;
    key *= 0xff51afd7ed558ccdull;
    key ^= key >> 33;
    return static_cast<size_t>(key);
}
}  // namespace

// The table is kept at most half full (and its size a power of two, for the probe mask).
ContactSet::ContactSet(size_t pairs) : table_(std::bit_ceil(std::max<size_t>(pairs, 32) * 2)) {
    pending_.reserve(pairs);
    extras_.reserve(pairs);
    gone_.reserve(pairs);
    events_.reserve(pairs);
    sources_.reserve(pairs);
}

// Returns the slot holding the key, or the empty one where it belongs. Key 0 marks an empty slot,
// so a pair's serials must not both be 0. The search ends because the table always has empty
// slots.
size_t ContactSet::find(uint64_t key) const {
    size_t mask = table_.size() - 1;
    for (size_t i = hashOf(key) & mask;; i = (i + 1) & mask)
        if (table_[i].key == key || table_[i].key == 0) return i;
}

// Doubling changes the mask, so each entry is placed anew. Slot references and indices are invalid
// afterwards.
void ContactSet::grow() {
    std::vector<Slot> old(table_.size() * 2);
    old.swap(table_);
    for (const Slot& s : old)
        if (s.key) table_[find(s.key)] = s;
}

// Linear probing without tombstones: later entries of the run move back into the hole.
void ContactSet::erase(size_t at) {
    size_t mask = table_.size() - 1;
    table_[at] = Slot{};
    for (size_t i = (at + 1) & mask; table_[i].key; i = (i + 1) & mask) {
        size_t home = hashOf(table_[i].key) & mask;
        // Move the entry if its home does not lie in the cyclic range (at, i].
        bool between = at <= i ? (home > at && home <= i) : (home > at || home <= i);
        // With the hole at 5, an entry at 6 whose home is 5 moves back, or find would stop at the
        // hole and miss it; one whose home is 6 stays.
        if (!between) {
            table_[at] = table_[i];
            table_[i] = Slot{};
            at = i;
        }
    }
    --count_;
}

// Advancing the step makes all slots count as unseen without visiting them. The previous events
// stay readable until endStep.
void ContactSet::beginStep() {
    ++step_;
    pending_.clear();
    extras_.clear();
}

void ContactSet::addEvent(Change change, const Slot& s, Source primary) {
    Pending p;
    p.event.change = change;
    p.event.trigger = s.trigger;
    p.event.lo = static_cast<uint32_t>(s.key >> 32), p.event.hi = static_cast<uint32_t>(s.key);
    p.event.slotLo = s.slotLo, p.event.slotHi = s.slotHi;
    p.event.first = p.event.count = 0;
    // The id is the position before sorting, which is how extra contacts find their event later.
    p.id = static_cast<uint32_t>(pending_.size());
    p.primary = primary;
    pending_.push_back(p);
}

void ContactSet::touch(uint32_t serialA, uint32_t slotA, uint32_t serialB, uint32_t slotB,
                       bool trigger, const void* where) {
    // The lower serial goes in the high half, so (7, 3) and (3, 7) share one key; the source
    // records the swap.
    bool swapped = serialA > serialB;
    uint64_t key =
        swapped ? (uint64_t{serialB} << 32 | serialA) : (uint64_t{serialA} << 32 | serialB);
    Source src{where, swapped};
    size_t i = find(key);
    Slot& s = table_[i];
    if (s.key) {
        if (s.seen == step_) {
            // Another contact of a pair already reported: its points belong to the same enter.
            if (s.event >= 0) extras_.push_back({static_cast<uint32_t>(s.event), src});
            return;
        }
        s.seen = step_;
        s.event = -1;
        if (s.trigger != trigger) {
            // The exit must be queued before the flag changes, because addEvent copies it from the
            // slot.
            addEvent(Change::Exit, s, {});
            s.trigger = trigger;
            s.event = static_cast<int32_t>(pending_.size());
            addEvent(Change::Enter, s, src);
        }
        return;
    }
    s.key = key;
    s.slotLo = swapped ? slotB : slotA;
    s.slotHi = swapped ? slotA : slotB;
    s.seen = step_;
    s.trigger = trigger;
    s.event = static_cast<int32_t>(pending_.size());
    addEvent(Change::Enter, s, src);
    // Growing comes last since it invalidates s. With 64 slots, the 33rd pair triggers it.
    if (++count_ * 2 > table_.size()) grow();
}

void ContactSet::endStep(KeepFn keep, void* context) {
    gone_.clear();
    for (Slot& s : table_) {
        if (!s.key || s.seen == step_) continue;
        Pair p{static_cast<uint32_t>(s.key >> 32), static_cast<uint32_t>(s.key), s.slotLo,
               s.slotHi};
        // A kept pair is marked as seen, so it continues without an event. Without a callback, all
        // untouched pairs exit.
        if (keep && keep(context, p)) {
            s.seen = step_;
            s.event = -1;
            continue;
        }
        addEvent(Change::Exit, s, {});
        gone_.push_back(s.key);
    }
    // Erasing waits until the scan is over because it shifts entries; for the same reason keys are
    // stored, not indices.
    for (uint64_t key : gone_) erase(find(key));

    // Exits come first, then order by serials, so the result does not depend on hash placement or
    // touch order.
    std::sort(pending_.begin(), pending_.end(), [](const Pending& a, const Pending& b) {
        if (a.event.change != b.event.change) return a.event.change == Change::Exit;
        if (a.event.lo != b.event.lo) return a.event.lo < b.event.lo;
        return a.event.hi < b.event.hi;
    });
    std::sort(extras_.begin(), extras_.end(),
              [](const Extra& a, const Extra& b) { return a.id < b.id; });
    events_.clear();
    sources_.clear();
    for (Pending& p : pending_) {
        Event e = p.event;
        if (e.change == Change::Enter) {
            // Each enter owns a run of sources_, primary first: three contacts give a count of 3.
            // Exits keep 0 and 0.
            e.first = static_cast<uint32_t>(sources_.size());
            sources_.push_back(p.primary);
            auto it = std::lower_bound(extras_.begin(), extras_.end(), p.id,
                                       [](const Extra& x, uint32_t id) { return x.id < id; });
            for (; it != extras_.end() && it->id == p.id; ++it) sources_.push_back(it->source);
            e.count = static_cast<uint32_t>(sources_.size()) - e.first;
        }
        events_.push_back(e);
    }
}

// Forgets all pairs without reporting exits; the table keeps its size.
void ContactSet::clear() {
    std::fill(table_.begin(), table_.end(), Slot{});
    count_ = 0;
    pending_.clear();
    extras_.clear();
    events_.clear();
    sources_.clear();
}

}  // namespace nitro
