#pragma once
// The golf ball (the object tagged "Player": a 2D rigid body, a circle collider, a trail) and
// its shot input. Press anywhere, drag, release: while the pointer is down an arrow stretches
// from the press point towards the pointer, coloured by whether a shot is allowed; the release
// pushes the ball along the drag, harder the longer the drag, if the ball rests, strokes are
// left and shooting is allowed. The wind pushes it while it is in the air; out of strokes and
// at rest it raises PlayerDied once.
//
// Mouse, touch and automation scripts alike drive it through the primary pointer ("Fire1").
// A release ends a drag where the pointer is then (also when it moved in that frame); a drag
// shorter than a few pixels is a tap and shoots nothing; a press on the screen interface
// (its buttons) never reaches the ball.

#include "core/Event.h"
#include "core/Math.h"
#include "scene/Component.h"
#include "scene/LayerMask.h"
#include "scene/Ref.h"
#include "scene/Routine.h"

namespace nitro {

class CircleCollider2D;
class Rigidbody2D;
class TrailRenderer;
template <class T>
class Describe;

class PlayerController : public Behaviour {
  public:
    // Raised once when the ball is out of strokes and at rest.
    static inline Event<> PlayerDied;
    static void resetStatics() { PlayerDied.clear(); }

    // Screen pixels the pointer must travel between press and release for a shot.
    static constexpr float kMinDragPixels = 8.0f;
    // A ball that moved less than this far (world units) between two rest tests is at rest.
    static constexpr float kRestDistance = 0.0008f;

    Vec3 lastPosition;  // world point under the pointer when it was pressed
    Vec3 newPosition;   // world point under the pointer in the latest dragging frame
    bool trackMouse = false;
    float force = 200;
    Ref<GameObject> invisibleArrow, arrow;
    Ref<Rigidbody2D> myRB;
    Ref<GameObject> targetInArrow, targetArrow;
    bool canDrag = true;  // at rest with the camera still: it may be shot
    int hitcount = 0;     // strokes left
    Color isNotMoving, isMoving;
    float checkRate = 0.2f;
    float startTime = 0;
    Vec3 currentPlayerPosition;
    Ref<Transform> checkGround;
    float checkGroundRadius = 0.1f;
    LayerMask layer;
    bool isGrounded = false;
    Ref<CircleCollider2D> cCollider;
    bool checkTwo = false;
    bool canHit = true;
    bool isHoldingMouse = false;
    Ref<TrailRenderer> trailRender;
    float timeTrail = 0;

    static void describe(Describe<PlayerController>& d);

    void onEnable() override;
    void onDisable() override;
    void start() override;
    void update() override;

    void Die();
    Routine CheckHitCount();
    void CheckObjectMoving();
    void MouseInput();
    void DisableTrail();
    Routine DisableTrail_IEnum();

  private:
    // Turns the arrows to the pointer and stretches the visible one (a dragging frame).
    void aim(Vec2 pointer);
    // A shot is allowed now (the arrow's colour).
    bool shotAllowed() const { return canDrag && hitcount >= 1 && canHit; }
    Vec2 pressedAt_;  // screen point of the press
};

}  // namespace nitro
