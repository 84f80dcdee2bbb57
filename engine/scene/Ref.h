#pragma once
// A handle to an engine object that knows when its target died: a destroyed target tests
// false, and dereferencing it is a checked error, never a dangling pointer.

#include <cstddef>
#include <type_traits>

#include "core/Assert.h"
#include "scene/Object.h"

namespace nitro {

template <class T>
class Ref {
  public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* p) : ptr_(p) {
        if (p) handle_ = static_cast<const Object*>(p)->handle();
    }
    template <class U>
    requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& o) : Ref(o.get()) {}

    T* get() const { return ptr_ && ObjectTable::alive(handle_) ? ptr_ : nullptr; }
    explicit operator bool() const { return get() != nullptr; }
    T* operator->() const {
        T* p = get();
        NITRO_ASSERT(p, "use of a destroyed or empty object reference");
        return p;
    }
    T& operator*() const { return *operator->(); }
    bool operator==(const Ref& o) const { return get() == o.get(); }
    bool operator==(std::nullptr_t) const { return get() == nullptr; }
    bool operator==(const T* p) const { return get() == p; }
    void reset() { ptr_ = nullptr; }

  private:
    T* ptr_ = nullptr;
    ObjectTable::Handle handle_{};
};

// The engine-object validity test.
template <class T>
bool isAlive(const Ref<T>& r) {
    return static_cast<bool>(r);
}

}  // namespace nitro
