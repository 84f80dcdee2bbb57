#pragma once
// A trigger volume that plays a vehicle sound when the bike passes through it.

#include <memory>

#include "scene/Component.h"

namespace nitro {

class AudioClip;
template <class T>
class Describe;

class TrggerVehicleSound : public Behaviour {
  public:
    std::shared_ptr<AudioClip> _aClip;
    static void describe(Describe<TrggerVehicleSound>& d);
    void onTriggerEnter(Collider& other) override;
};

}  // namespace nitro
