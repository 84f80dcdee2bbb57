/*
 * Hands out and checks the handles that refer to objects. The Object constructor takes a slot and
 * the destructor gives it back; a freed slot is reused under a higher generation, so old handles
 * to it no longer match. The slots, the free list and the live count are shared by the whole
 * process.
 */
#include "scene/Object.h"

#include <vector>

namespace nitro {

namespace {
struct Slot {
    void* object = nullptr;
    uint32_t generation = 1;
};
std::vector<Slot>& slots() {
    static std::vector<Slot> s(1);  // slot 0 is never used, so a zero handle is always dead
    return s;
}
std::vector<uint32_t>& freeSlots() {
    static std::vector<uint32_t> f;
    return f;
}
size_t gLive = 0;
}  // namespace

ObjectTable::Handle ObjectTable::acquire(void* object) {
    auto& s = slots();
    uint32_t index;
    if (!freeSlots().empty()) {
        index = freeSlots().back();
        freeSlots().pop_back();
    } else {
        index = static_cast<uint32_t>(s.size());
        s.push_back({});
    }
    s[index].object = object;
    ++gLive;
    return {index, s[index].generation};
}

void ObjectTable::release(Handle h) {
    auto& s = slots();
    // A zero or outdated handle is ignored, so an object whose handle was retired earlier can
    // still be destroyed without its slot being freed twice.
    if (h.slot == 0 || h.slot >= s.size() || s[h.slot].generation != h.generation) return;
    s[h.slot].object = nullptr;
    ++s[h.slot].generation;
    freeSlots().push_back(h.slot);
    --gLive;
}

bool ObjectTable::alive(Handle h) {
    auto& s = slots();
    return h.slot != 0 && h.slot < s.size() && s[h.slot].generation == h.generation;
}

size_t ObjectTable::liveCount() { return gLive; }

Object::Object() : handle_(ObjectTable::acquire(this)) {}
Object::~Object() { ObjectTable::release(handle_); }

void Object::retireHandle() {
    ObjectTable::release(handle_);
    handle_ = {};
}

void Object::renewHandle() { handle_ = ObjectTable::acquire(this); }

}  // namespace nitro
