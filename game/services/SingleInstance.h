#pragma once
// The template services' one-per-process rule: the first instance survives scene loads and a
// later copy removes its object (at the end of the frame, or at once where a service asks).

#include "scene/Engine.h"
#include "scene/GameObject.h"
#include "scene/Ref.h"

namespace Tolvo {

enum class DuplicateGoes { AtEndOfFrame, AtOnce };

// Call from awake. Returns whether `self` is (now) the instance.
template <class T>
bool keepFirstInstance(nitro::Ref<T>& instance, T& self,
                       DuplicateGoes when = DuplicateGoes::AtEndOfFrame) {
    if (instance && instance.get() != &self) {
        if (when == DuplicateGoes::AtOnce)
            nitro::destroyImmediate(self.gameObject());
        else
            nitro::destroy(self.gameObject());
        return false;
    }
    instance = &self;
    nitro::dontDestroyOnLoad(self.gameObject());
    return true;
}

}  // namespace Tolvo
