#pragma once
// A general follow camera: while the game is being played it follows `playerTransform` with a
// critically damped spring (time constant smoothTime), keeping the offset it had at set-up;
// it can shake for a moment and switch its camera's blur on and off. In the golf scene it
// drives the hole camera, a small picture that follows the flag from cup to cup.
//
// EnableBlur, DisableBlur, FixPosition and ShakeCamera are for the scene to bind (buttons,
// timed calls by name).

#include "core/Math.h"
#include "scene/Component.h"
#include "scene/Ref.h"
#include "scene/Routine.h"

namespace nitro {

class BlurEffect;
template <class T>
class Describe;

class CameraController : public Behaviour {
  public:
    Ref<Transform> playerTransform;
    Vec3 velocity;  // the spring's state
    Vec3 originalDistance;
    float smoothTime = 0.1f;
    float shakeDuration = 0.1f;
    float shakeAmount = 0.2f;
    float decreaseFactor = 0.3f;
    Vec3 originalPos;
    Ref<BlurEffect> blurComp;
    float currentShakeDuration = 0;
    float currentDistance = 0;

    static void describe(Describe<CameraController>& d);

    void start() override;
    void update() override;

    void EnableBlur();
    void DisableBlur();
    void FixPosition();
    void ShakeCamera();
    Routine Shake();
};

}  // namespace nitro
