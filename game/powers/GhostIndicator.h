#pragma once
// The ghost power's countdown on the heads-up display: seconds left, three digits.

#include "scene/Component.h"
#include "scene/Ref.h"

namespace nitro {

class TextMesh;
template <class T>
class Describe;

class GhostIndicator : public Behaviour {
  public:
    static inline float GhostCount = 0;
    static inline Ref<GhostIndicator> Static;
    static inline float startTime = 0;       // scaled game time the power began
    static inline float countDownTime = 10;  // also the power's base duration
    static inline float elapsedTime = 0;     // seconds left, as last computed
    static void resetStatics();

    bool isGhostOn = false;
    Ref<TextMesh> countDown;

    static void describe(Describe<GhostIndicator>& d);

    void awake() override;
    void update() override;
    void StartTimer();
    void refreshDisplay();
};

}  // namespace nitro
