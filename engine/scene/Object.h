#pragma once
// Base of everything a handle can point at (game objects and components).
//
// Every live Object owns a slot in a process-wide table; the slot's generation changes when
// the object dies, so a handle (Ref) to a dead object tests false instead of dangling.

#include <cstddef>
#include <cstdint>

namespace nitro {

class ObjectTable {
  public:
    struct Handle {
        uint32_t slot = 0;
        uint32_t generation = 0;
    };
    static Handle acquire(void* object);
    static void release(Handle h);
    static bool alive(Handle h);
    static size_t liveCount();
};

class Object {
  public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    ObjectTable::Handle handle() const { return handle_; }
    // True once destruction has been requested (it completes at the end of the frame).
    bool isDestroyRequested() const { return destroyRequested_; }

  protected:
    friend class Scene;
    friend class ObjectPool;
    bool destroyRequested_ = false;
    // For objects kept for reuse: handles to it die now, as if it had been deleted, and a
    // reused object gets a new handle, as if it had been made.
    void retireHandle();
    void renewHandle();

  private:
    ObjectTable::Handle handle_;
};

}  // namespace nitro
