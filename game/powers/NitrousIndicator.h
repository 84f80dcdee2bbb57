#pragma once
// The nitrous meter: owns the run's nitrous stock, burns it while the control is held (speed
// factor 1.8) and shows it as a three-digit count.

#include "core/Event.h"
#include "scene/Component.h"
#include "scene/Ref.h"

namespace nitro {

class TextMesh;
template <class T>
class Describe;

class NitrousIndicator : public Behaviour {
  public:
    static inline float NitrousCount = 0;
    static inline Ref<NitrousIndicator> Static;
    static void resetStatics();

    bool isNitrousOn = false;
    float nitrousDecrementSpeed = 10;  // stock units per second
    Ref<TextMesh> countDown;
    Ref<GameObject> scaler;

    static void describe(Describe<NitrousIndicator>& d);

    void awake() override;
    void update() override;

    void UpdateNitrousDisplay();
    void ChangeTextValue(float countNumber);
    void timerDone();
    void destroyTimer(const void* sender, const EventArgs& e);
};

}  // namespace nitro
