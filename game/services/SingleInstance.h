#pragma once
// The template services' one-per-process rule: the first instance survives scene loads and a
// later copy removes its object. The copy goes at the end of the frame (an object cannot be
// taken apart while its scene is bringing it to life) and does nothing until then: services
// check that they are the instance before they act.

#include "scene/Engine.h"
#include "scene/GameObject.h"
#include "scene/Ref.h"

namespace Tolvo {

// Call from awake. Returns whether `self` is (now) the instance.
template <class T>
bool keepFirstInstance(nitro::Ref<T>& instance, T& self) {
    if (instance && instance.get() != &self) {
        nitro::destroy(self.gameObject());
        return false;
    }
    instance = &self;
    nitro::dontDestroyOnLoad(self.gameObject());
    return true;
}

}  // namespace Tolvo
