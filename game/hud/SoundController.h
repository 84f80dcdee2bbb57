#pragma once
// One-shot sound effects of a scene, on two alternating sources, plus the background sounds'
// holder and the boost source.

#include <memory>
#include <vector>

#include "scene/Component.h"
#include "scene/Ref.h"

namespace nitro {

class AudioSource;
class AudioClip;
template <class T>
class Describe;

class SoundController : public Behaviour {
  public:
    static inline Ref<SoundController> Static;
    static void resetStatics() { Static = nullptr; }

    std::vector<Ref<AudioSource>> audioSources;  // at least 2
    Ref<AudioSource> boostAudioControl;
    Ref<GameObject> BgSoundsObj;
    std::shared_ptr<AudioClip> clickSound, BIKECrashSound, coinHitSound, pickUpSound, BrakeSound,
        Slider;

    static void describe(Describe<SoundController>& d);

    void start() override;

    void swithAudioSources(const std::shared_ptr<AudioClip>& clip);
    void PlayClickSound();
    void PlayBIKECrashSound();
    void PlayPowerPickUp();
    void playCoinHit();
    void PlayVehicleSound(const std::shared_ptr<AudioClip>& _obj);
    void playBrakeSound();
    void PlaySlider();

  private:
    AudioSource* ownSource() const;
};

}  // namespace nitro
