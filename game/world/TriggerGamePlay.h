#pragma once
// A trigger volume in the world that plays a sound when the bike passes.

#include <memory>

#include "scene/Component.h"

namespace nitro {

class AudioClip;
template <class T>
class Describe;

class TriggerGamePlay : public Behaviour {
  public:
    std::shared_ptr<AudioClip> _aClip;
    static void describe(Describe<TriggerGamePlay>& d);
    void onTriggerEnter(Collider& other) override;
};

}  // namespace nitro
