#pragma once
// The player's bike: publishes its position, reads brake and tilt, spins the wheels, sets the
// rigid body's velocity every frame, leans and yaws with the sideways speed, shows the nitrous
// look, handles pick-ups and the crash, and plays the fall after it.

#include <vector>

#include "core/Event.h"
#include "core/Math.h"
#include "scene/Component.h"
#include "scene/Ref.h"

namespace nitro {

class BIKECamera;
class Ghost;
class Rigidbody;
class Collider;
template <class T>
class Describe;

class playerBIKEControl : public Behaviour {
  public:
    enum class playerstates : int { playerLive = 0, Playerdead = 1 };

    // ---- shared statics (one bike exists at a time) ----
    static inline Vec3 thisPosition{};
    static inline float isDoubleSpeed = 1.0f;  // forward speed factor; exactly 1: no nitrous look
    static inline bool _gFlag = false;         // ghost power on
    static inline EventHandler gameEnded;
    static inline EventHandler switchOnMagnetPower;
    static inline EventHandler switchOFFMagnetPower;
    static void resetStatics();

    // ---- designer data ----
    float turnSpeed = 1;
    float carSpeed = 20;
    float tilt = 10;
    std::vector<float> limits{-5, 5};
    Ref<Transform> carBody;
    std::vector<Ref<Transform>> wheelObjs;
    float wheelSpeed = 720;
    Ref<Transform> backAnchor;
    Quat Back_RotationTarget{};
    float magnetPowerTime = 3;

    // ---- run time ----
    Quat back_currentRotation{};
    Ref<Transform> thisTrans;
    Ref<GameObject> particleParent;
    Ref<BIKECamera> bikeScript;
    playerstates currentState = playerstates::playerLive;
    bool isbikefalldown = true;
    float rotateDir = 1;
    bool isUsingNitrous = false;
    float brakeSpeed = 1;

    static void describe(Describe<playerBIKEControl>& d);

    void onEnable() override;
    void update() override;
    void onTriggerEnter(Collider& other) override;
    void onCollisionEnter(Collision& collision) override;

    void LiveUpdate();
    void playerIFixedUpdate();
    void showNitrousParticle();
    void hideNitrousParticle();
    void bringBikeToGround();
    void EndMagnetPower();
    void switchoffmagnet();
    void EndGhostPower();

  private:
    // The enabled Ghost behaviours on active objects of the bike's hierarchy, in a list this
    // behaviour keeps (valid until the next call).
    const std::vector<Ghost*>& activeGhosts() const;
    void fallStep();
    Collider* ownCollider() const;
    Rigidbody* body() const;
    mutable std::vector<Ghost*> ghosts_;
};

}  // namespace nitro
