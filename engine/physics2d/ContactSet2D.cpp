/*
 * Collects the collider pairs reported during one step and turns them into enter and exit events
 * by comparing them with the pairs of the step before. Reports pile up in raw_; endStep sorts
 * them, folds them into one Pair per key and walks that list against previous_. beginStep empties
 * raw_, so the sample indices in an event hold only until the next step begins.
 */
#include "physics2d/ContactSet2D.h"

#include <algorithm>

namespace nitro {

namespace {
template <class A, class B>
bool keyLess(const A& a, const B& b) {
    return a.lo != b.lo ? a.lo < b.lo : a.hi < b.hi;
}
template <class A, class B>
bool sameKey(const A& a, const B& b) {
    return a.lo == b.lo && a.hi == b.hi;
}
}  // namespace

void ContactSet2D::add(uint32_t serialA, uint32_t slotA, uint32_t serialB, uint32_t slotB,
                       bool trigger, const ContactSample2D* sample) {
    Raw r;
    r.seq = static_cast<uint32_t>(raw_.size());
    r.trigger = trigger;
    r.hasSample = sample != nullptr;
    if (sample) r.sample = *sample;
    // The side with the lower serial becomes lo, so (7, 3) and (3, 7) give the same key. The
    // normal arrives pointing towards a; when a ends up as hi it is negated to point towards lo.
    if (serialA < serialB) {
        r.lo = serialA, r.slotLo = slotA, r.hi = serialB, r.slotHi = slotB;
    } else {
        r.lo = serialB, r.slotLo = slotB, r.hi = serialA, r.slotHi = slotA;
        r.sample.normal = -r.sample.normal;
    }
    raw_.push_back(r);
}

ContactSet2D::Event ContactSet2D::eventOf(Change change, const Pair& p) {
    Event e;
    e.change = change;
    e.trigger = p.trigger;
    e.lo = p.lo, e.hi = p.hi, e.slotLo = p.slotLo, e.slotHi = p.slotHi;
    e.first = change == Change::Enter ? p.first : 0;
    e.count = change == Change::Enter ? p.count : 0;
    return e;
}

void ContactSet2D::endStep() {
    // Samples first within each pair, so that a pair's samples are one run of raw_.
    std::sort(raw_.begin(), raw_.end(), [](const Raw& a, const Raw& b) {
        if (!sameKey(a, b)) return keyLess(a, b);
        if (a.hasSample != b.hasSample) return a.hasSample;
        return a.seq < b.seq;
    });
    current_.clear();
    for (uint32_t i = 0; i < raw_.size(); ++i) {
        const Raw& r = raw_[i];
        // Entries of one key are neighbours after the sort. With samples at 4 and 5 and a report
        // without one at 6, the pair gets first 4 and count 2.
        if (!current_.empty() && sameKey(current_.back(), r)) {
            if (r.hasSample) ++current_.back().count;
            continue;
        }
        current_.push_back(
            Pair{r.lo, r.hi, r.slotLo, r.slotHi, r.trigger, i, r.hasSample ? 1u : 0u});
    }

    events_.clear();
    size_t i = 0, j = 0;
    while (i < previous_.size()) {
        if (j == current_.size() || keyLess(previous_[i], current_[j])) {
            events_.push_back(eventOf(Change::Exit, previous_[i++]));
        } else if (keyLess(current_[j], previous_[i])) {
            ++j;
        } else {
            if (previous_[i].trigger != current_[j].trigger)
                events_.push_back(eventOf(Change::Exit, previous_[i]));
            ++i, ++j;
        }
    }
    i = 0, j = 0;
    while (j < current_.size()) {
        if (i == previous_.size() || keyLess(current_[j], previous_[i])) {
            events_.push_back(eventOf(Change::Enter, current_[j++]));
        } else if (keyLess(previous_[i], current_[j])) {
            ++i;
        } else {
            if (previous_[i].trigger != current_[j].trigger)
                events_.push_back(eventOf(Change::Enter, current_[j]));
            ++i, ++j;
        }
    }
    previous_.swap(current_);
}

void ContactSet2D::clear() {
    raw_.clear();
    current_.clear();
    // With previous_ gone, the next endStep reports no exits, and pairs that still touch enter
    // again.
    previous_.clear();
    events_.clear();
}

}  // namespace nitro
